#pragma once
#include <string>

#include "platform/vehicles/InputSource.h"

namespace platform {

// Input held at the values last set: what a session script's "drive" lines and the terminal
// keyboard write. Values stay until changed or released.
class ScriptedInput final : public InputSource {
 public:
  void set_car(const CarInput& input) { frame_.car = input; }
  void set_throttle(float v) { frame_.car.throttle = v; }
  void set_brake(float v) { frame_.car.brake = v; }
  void set_steer(float v) { frame_.car.steer = v; }
  void set_handbrake(bool on) { frame_.car.handbrake = on; }
  void set_axis(const std::string& name, float value) { frame_.set_axis(name, value); }
  // Everything back to rest.
  void release() { frame_ = {}; }

  const InputFrame& frame() const { return frame_; }
  void poll(engine::World& world, InputFrame& out) override;

 private:
  InputFrame frame_;
};

}  // namespace platform
