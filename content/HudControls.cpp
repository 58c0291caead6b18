#include "content/HudControls.h"

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/ui/Controls.h"
#include "engine/ui/PointerHolds.h"

namespace content {

namespace {
using H = HudControls;
const engine::Registration<H> registration("HudControls", [](auto& t) {
  t.field("ResetButton", &H::ResetButton)
      .field("liftUp", &H::liftUp)
      .field("liftDown", &H::liftDown);
});

bool held(engine::World& world, const game::ObjectRef& control) {
  const engine::GameObject* o = control.get();
  return o && o->active_in_hierarchy() && engine::PointerHolds::of(world).held(*o);
}
}  // namespace

void HudControls::on_cloned(const engine::CloneMap& map) {
  ResetButton = map.remap(ResetButton);
  liftUp = map.remap(liftUp);
  liftDown = map.remap(liftDown);
}

void HudControls::on_late_update() {
  game::Gameplay_Script_Handler* g = game::Gameplay_Script_Handler::gsh.get();
  if (!g) return;
  const bool car = game::is_shown(g->carControls);
  const bool lifting = game::is_shown(g->forkLifterControls);
  const bool ground = car || lifting || game::is_shown(g->bikeControls) || game::is_shown(g->robotControls);
  game::set_shown(ResetButton, ground);

  // The running level is active from the first frame on; its forklift, if any, with it.
  if (!looked_for_fork_) {
    looked_for_fork_ = true;
    fork_ = world().find_component<game::ForkLiftOperator>();
  }
  if (engine::Toggle* toggle = g->ForklifterActiveButton.get()) {
    const bool shown = fork_ && (car || lifting);
    if (toggle->game_object().active_self() != shown) toggle->game_object().set_active(shown);
  }
  work_the_fork(held(world(), liftUp), held(world(), liftDown));
}

// Only a change of what the fingers hold reaches the fork, so what else works it (a script's
// call) is left alone while nothing is touched.
void HudControls::work_the_fork(bool up, bool down) {
  game::ForkLiftOperator* fork = fork_.get();
  if (fork && up != up_held_) up ? fork->lifterUpPressed() : fork->lifterUpReleased();
  if (fork && down != down_held_) down ? fork->lifterDownPressed() : fork->lifterDownReleased();
  up_held_ = up;
  down_held_ = down;
}

}  // namespace content
