/*
 * Carries out input directly on the engine: presses reach the button, holds and releases the
 * world's pointer holds, and back the device.
 */
#include "display/InputActions.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Controls.h"
#include "engine/ui/PointerHolds.h"

namespace display {

void InputActions::press(engine::GameObject& button) {
  // A control without a Button is ignored.
  if (auto* b = button.get<engine::Button>()) b->press();
}

void InputActions::hold(engine::GameObject& control) { engine::PointerHolds::of(control.world()).hold(control); }

void InputActions::release(engine::GameObject& control) { engine::PointerHolds::of(control.world()).release(control); }

void InputActions::back(engine::World& world) { world.device().press_back(); }

void InputActions::focus(engine::World&, bool) {}

InputActions& direct_actions() {
  // Built on the first call and shared by all callers.
  static InputActions direct;
  return direct;
}

}  // namespace display
