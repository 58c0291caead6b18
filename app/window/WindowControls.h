#pragma once
#include <memory>
#include <string_view>

#include "platform/vehicles/InputSource.h"

namespace display {
class Display;
}
namespace engine {
class Button;
class World;
}  // namespace engine
namespace platform {
class ScriptedInput;
}

namespace app {

// What the keys and the game controller hold now: the arrows or WASD throttle, brake and
// steer, space is the handbrake; a controller's stick and triggers add to them.
platform::CarInput car_input(const display::Display& display);
// The names of the gameplay HUD's camera and reset buttons (the demo's go by the same), which
// C and R press.
inline constexpr std::string_view kCameraButton = "CameraButton";
inline constexpr std::string_view kResetButton = "ResetButton";

// The scene's button of that name, if one is shown.
engine::Button* shown_button(engine::World& world, std::string_view name);
// C or the controller's Y asks for the camera button, R or X for the reset button, this pass.
bool camera_asked(const display::Display& display);
bool reset_asked(const display::Display& display);

// What a person at the window does to the game, once a frame before the world's step: the
// driving keys through the world's driver input; C presses the scene's shown "CameraButton" (or,
// with none shown, steps the car touch panel's camera) and R its "ResetButton" (or resets every
// car). Touch-panel controls held with the mouse reach the panel through the pointer's holds
// (engine::PointerHolds), the mouse and every finger alike, several at once; Esc is the device's
// back key (the window does that).
class WindowControls {
 public:
  explicit WindowControls(engine::World& world);
  void apply(display::Display& display);
  // What C and R do.
  void change_camera();
  void reset();

 private:
  engine::World& world_;
  std::shared_ptr<platform::ScriptedInput> input_;
};

}  // namespace app
