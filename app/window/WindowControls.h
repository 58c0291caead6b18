#pragma once
#include <memory>

namespace display {
class Display;
}
namespace engine {
class World;
}
namespace platform {
class ScriptedInput;
}

namespace app {

// What a person at the window does to the game, once a frame before the world's step: the
// arrows or WASD throttle, brake and steer and space is the handbrake (a game controller's
// sticks and triggers add to them) through the world's driver input; C presses the scene's
// "Camera" button (or steps the car camera) and R its "Reset" button (or resets every car).
// Touch-panel controls held with the mouse reach the panel through the pointer's holds
// (engine::PointerHolds), the mouse and every finger alike, several at once; Esc is the device's back key (the window does that).
class WindowControls {
 public:
  explicit WindowControls(engine::World& world);
  void apply(display::Display& display);

 private:
  engine::World& world_;
  std::shared_ptr<platform::ScriptedInput> input_;
};

}  // namespace app
