/*
 * Reports to the gameplay controller that the player has reached a spot. An intermediate spot
 * reports at once, while a final one runs park, which starts the tweens and leaves the report to a
 * delayed callback. In both cases the spot switches itself off last.
 */
#include "level/VehicleParking_Handler.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/registry/Registry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "gameplay/Gameplay_Script_Handler.h"
#include "level/LevelObjects.h"
#include "level/LevelReports.h"

namespace game {

namespace {
const engine::Registration<VehicleParking_Handler> registration("VehicleParking_Handler", [](auto& t) {
  t.field("isFinal", &VehicleParking_Handler::isFinal).field("arrows", &VehicleParking_Handler::arrows);
});
}  // namespace

void VehicleParking_Handler::on_trigger_enter(engine::Collider& other) {
  if (!is_player(other)) return;
  if (isFinal) {
    park(other.game_object());
    return;
  }
  if (Gameplay_Script_Handler* g = running_controller(*this)) g->VehicleParked(false);
  game_object().set_active(false);
}

void VehicleParking_Handler::park(engine::GameObject& vehicle) {
  // Kinematic before the tweens start, so that forces and gravity do not work against the
  // transform they drive.
  set_kinematic(*this, &vehicle, true);
  arrows = world().find_with_tag("Arrows");
  set_shown(arrows, false);
  if (engine::GameObject* c = game_object().child(1)) c->set_active(false);

  // A missing controller costs only the bar and the report: the vehicle is still moved and later
  // hidden.
  Gameplay_Script_Handler* g = running_controller(*this);
  engine::Tweens& tweens = world().tweens();
  engine::GameObject* filler = g ? g->parkingFiller.get() : nullptr;
  if (auto* bar = filler ? filler->get<engine::Image>() : nullptr)
    tweens.fill(*bar, 1.0f, kParkSeconds);
  else
    world().log().warning("The parking bar has no fill image", log_context());
  tweens.move(vehicle.transform(), transform().position(), kParkSeconds);
  tweens.rotate_to(vehicle.transform(), transform().rotation(), kParkSeconds);

  // The spot or the vehicle may be destroyed during the delay, so the callback holds Refs and
  // checks them.
  const engine::Ref<VehicleParking_Handler> self(this);
  const engine::Ref<engine::GameObject> parked(&vehicle);
  // This delay ignores the time scale while the tweens follow it: at a scale of 0.5 they have run
  // 1 of their 2 s when it ends.
  world().after_real(
      kParkSeconds,
      [self, parked] {
        VehicleParking_Handler* spot = self.get();
        if (!spot) return;
        if (Gameplay_Script_Handler* c = running_controller(*spot)) {
          set_shown(c->RCamera, false);
          c->VehicleParked(true);
        }
        set_shown(parked, false);
        spot->game_object().set_active(false);
      },
      this);
}

}  // namespace game
