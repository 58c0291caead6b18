/*
 * Handles a collision that costs the player the level. Entry switches off the car camera, and for
 * the player it also stops this vehicle if it is traffic, vibrates the device and reports the
 * failure. Exit schedules the traffic vehicle to drive on after a real-time delay, with set_moving
 * keeping the wheels' spin in step with the mover.
 */
#include "level/LevelFailTrigger.h"

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "gameplay/Gameplay_Script_Handler.h"
#include "level/LevelObjects.h"
#include "level/LevelReports.h"
#include "platform/vehicles/CarCamera.h"
#include "platform/vehicles/ConstantRotation.h"
#include "platform/vehicles/WaypointMover.h"

namespace game {

namespace {
const engine::Registration<LevelFailTrigger> registration("LevelFailTrigger", [](auto& t) {
  t.field("traffic", &LevelFailTrigger::traffic)
      .field("wheel1", &LevelFailTrigger::wheel1)
      .field("wheel2", &LevelFailTrigger::wheel2)
      .field("wheel3", &LevelFailTrigger::wheel3)
      .field("wheel4", &LevelFailTrigger::wheel4);
});
}  // namespace

void LevelFailTrigger::on_trigger_enter(engine::Collider& other) {
  Gameplay_Script_Handler* g = Gameplay_Script_Handler::gsh.get();
  engine::GameObject* camera = g ? g->RCamera.get() : nullptr;
  // This comes before the player test, so any collider entering switches the camera off. The
  // message in the other branch covers a missing controller, a missing camera object and one
  // without a CarCamera.
  if (camera && camera->get<platform::CarCamera>())
    camera->set_active(false);
  else
    world().log().info("ERROR Handled", log_context());
  world().log().info("collided", log_context());
  if (!is_player(other)) return;
  if (traffic) {
    if (auto* mover = game_object().get<platform::WaypointMover>())
      mover->pause(0.0f);
    else
      world().log().warning("Traffic vehicle '" + game_object().name() + "' has no waypoint mover", log_context());
    // The wheels stop even when no mover was found.
    set_moving(false);
  }
  world().device().vibrate();
  fail_level(*this);
}

void LevelFailTrigger::on_trigger_exit(engine::Collider&) {
  if (!traffic) return;
  // The vehicle may be destroyed during the delay, so the callback looks it up again through a
  // reference and gives up if it is gone.
  const engine::Ref<LevelFailTrigger> self(this);
  // Real time keeps the delay running when game time is slowed or stopped.
  world().after_real(
      kResumeRealSeconds,
      [self] {
        LevelFailTrigger* t = self.get();
        if (!t) return;
        if (auto* mover = t->game_object().get<platform::WaypointMover>()) mover->resume();
        t->set_moving(true);
      },
      this);
}

void LevelFailTrigger::set_moving(bool on) {
  // Unassigned wheels and wheels without a rotation component are skipped, so a vehicle may use
  // fewer than four.
  for (const ObjectRef* wheel : {&wheel1, &wheel2, &wheel3, &wheel4}) {
    engine::GameObject* w = wheel->get();
    if (auto* spin = w ? w->get<platform::ConstantRotation>() : nullptr) spin->set_enabled(on);
  }
}

}  // namespace game
