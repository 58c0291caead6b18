/*
 * Points an arrow at the level's destination, using a target looked up on activation and followed
 * on each frame.
 */
#include "level/ArrowLookAt.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "state/GameConstant.h"

namespace game {

engine::Published<ArrowLookAt> ArrowLookAt::instance;

namespace {
const engine::Registration<ArrowLookAt> registration("ArrowLookAt", [](auto& t) {
  t.field("destination", &ArrowLookAt::destination);
});
}  // namespace

void ArrowLookAt::on_enable() {
  instance = this;
  if (auto* animator = game_object().get<engine::Animator>()) animator->set_enabled(true);
  // A destination that appears later is not noticed until the next activation.
  destination = world().find_with_tag("Destination");
}

void ArrowLookAt::on_update() {
  // A missing preference reads as 0, which keeps the arrow shown.
  if (world().prefs().get_int(GameConstant::ModePref, 0) != 0) game_object().set_active(false);
  if (engine::GameObject* d = destination.get()) transform().look_at(d->transform());
}

}  // namespace game
