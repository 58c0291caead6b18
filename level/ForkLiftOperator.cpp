/*
 * Button operations only set or clear flags, and the update turns those flags into carriage
 * movement between the two limits. Raising the fork also marks the box as picked on the running
 * gameplay controller, which is how other level objects learn of it.
 */
#include "level/ForkLiftOperator.h"

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "gameplay/Gameplay_Script_Handler.h"
#include "level/LevelObjects.h"
#include "level/LevelReports.h"

namespace game {

namespace {
const engine::Registration<ForkLiftOperator> registration("ForkLiftOperator", [](auto& t) {
  t.field("liftedUp", &ForkLiftOperator::liftedUp)
      .field("liftedDown", &ForkLiftOperator::liftedDown)
      .field("PlayerTriger", &ForkLiftOperator::PlayerTriger)
      .field("speed", &ForkLiftOperator::speed)
      .field("upperLimit", &ForkLiftOperator::upperLimit)
      .field("lowerLimit", &ForkLiftOperator::lowerLimit)
      .field("UpDownButtons", &ForkLiftOperator::UpDownButtons)
      .field("slider", &ForkLiftOperator::slider)
      .op("lifterUpPressed", &ForkLiftOperator::lifterUpPressed)
      .op("lifterUpReleased", &ForkLiftOperator::lifterUpReleased)
      .op("lifterDownPressed", &ForkLiftOperator::lifterDownPressed)
      .op("lifterDownReleased", &ForkLiftOperator::lifterDownReleased)
      .op("LifterClicked", &ForkLiftOperator::LifterClicked);
});
}  // namespace

void ForkLiftOperator::lifterUpPressed() {
  liftedUp = true;
  // Releasing the button does not hide this object again.
  set_active_field(*this, PlayerTriger, "PlayerTriger", true);
}
void ForkLiftOperator::lifterUpReleased() { liftedUp = false; }
void ForkLiftOperator::lifterDownPressed() { liftedDown = true; }
void ForkLiftOperator::lifterDownReleased() { liftedDown = false; }
// Only hides the buttons; the lift flags keep their values.
void ForkLiftOperator::LifterClicked() { set_active_field(*this, UpDownButtons, "UpDownButtons", false); }

void ForkLiftOperator::on_update() {
  engine::GameObject* carriage = slider.get();
  // Without a carriage neither movement nor the picked mark happens.
  if (!carriage) return;
  const float h = carriage->transform().local_position().y;
  const float y0 = transform().local_position().y;
  const float step = speed * world().time().delta();
  // The limit is tested before the move. With y0 at 0, speed 1 and a 0.02 s frame, a carriage at
  // 2.99 goes to 3.01, and the next frame fails h < 3.
  if (liftedUp && h < upperLimit) {
    carriage->transform().translate({0.0f, y0 + step, 0.0f}, engine::Space::Self);
    // This compares the limit, not the present height, so the flag is set on the first rising
    // frame: the default 3.0 passes, a limit of 2.0 does not. Nothing here clears it.
    if (upperLimit > kPickHeight)
      if (Gameplay_Script_Handler* g = running_controller(*this)) g->isBoxPicked = true;
  } else if (liftedDown && h > lowerLimit) {
    carriage->transform().translate({0.0f, y0 - step, 0.0f}, engine::Space::Self);
  }
}

}  // namespace game
