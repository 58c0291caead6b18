/*
 * Turns four flags into at most one animator trigger, fired once at creation, so flags changed
 * afterwards have no effect here.
 */
#include "level/CutSceneHandler.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"

namespace game {

namespace {
using C = CutSceneHandler;
const engine::Registration<C> registration("CutSceneHandler", [](auto& t) {
  t.field("CutScene1", &C::CutScene1)
      .field("CutScene2", &C::CutScene2)
      .field("CutScene3", &C::CutScene3)
      .field("CutScene4", &C::CutScene4);
});
}  // namespace

// The order of the tests is the priority: with CutScene2 and CutScene4 both set, the result is
// "CutScene2". The returned pointer is a string literal, so the caller must not free it.
const char* CutSceneHandler::chosen_trigger() const {
  if (CutScene1) return "CutScene1";
  if (CutScene2) return "CutScene2";
  if (CutScene3) return "CutScene3";
  if (CutScene4) return "CutScene4";
  return nullptr;
}

void CutSceneHandler::on_create() {
  const char* trigger = chosen_trigger();
  // Having no flag set is a valid choice and passes silently, unlike a missing Animator.
  if (!trigger) return;
  auto* animator = game_object().get<engine::Animator>();
  if (!animator) {
    world().log().warning("CutSceneHandler on '" + game_object().name() + "' has no Animator for " + trigger,
                          log_context());
    return;
  }
  animator->set_trigger(trigger);
}

}  // namespace game
