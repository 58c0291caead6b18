/*
 * Runs a named operation when a collider enters the trigger. Target and call are looked up at each
 * accepted entry, so both may be changed while the scene runs.
 */
#include "content/TriggerCall.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/registry/BoundCall.h"
#include "engine/registry/Registry.h"
#include "gameplay/Gameplay_Script_Handler.h"

namespace content {

namespace {
const engine::Registration<TriggerCall> registration("TriggerCall", [](auto& t) {
  t.field("target", &TriggerCall::target)
      .field("call", &TriggerCall::call)
      .field("once", &TriggerCall::once)
      .field("anyBody", &TriggerCall::anyBody);
});
}  // namespace

void TriggerCall::on_trigger_enter(engine::Collider& other) {
  if (done_ && once) return;
  if (!anyBody && !other.game_object().compare_tag("Player")) return;
  engine::GameObject* t = target.get();
  // Without a target of its own, the call goes to the gameplay handler's object, if there is one.
  if (!t)
    if (game::Gameplay_Script_Handler* g = game::Gameplay_Script_Handler::gsh.get()) t = &g->game_object();
  if (!t) {
    world().log().warning("TriggerCall: no target for '" + call + "'", log_context());
    return;
  }
  std::string error;
  const auto bound = engine::BoundCall::resolve(*t, call, error);
  if (!bound) {
    world().log().warning("TriggerCall: " + error, log_context());
    return;
  }
  // Set only once the call has resolved, so a failed entry does not use up `once`.
  done_ = true;
  bound->invoke();
}

}  // namespace content
