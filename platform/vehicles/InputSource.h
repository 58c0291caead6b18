#pragma once
#include <string>
#include <utility>
#include <vector>

namespace engine {
class World;
}

namespace platform {

// What a driver asks of a ground vehicle: throttle and brake 0..1, steer -1 (left) .. 1 (right).
struct CarInput {
  float throttle = 0.0f;
  float brake = 0.0f;
  float steer = 0.0f;
  bool handbrake = false;

  // Values out of range (or not numbers) brought back into range.
  CarInput clamped() const;
  friend bool operator==(const CarInput&, const CarInput&) = default;
};

// One reading of an input source: car input plus values for named virtual axes.
struct InputFrame {
  CarInput car;
  std::vector<std::pair<std::string, float>> axes;

  void set_axis(const std::string& name, float value);
};

// Whoever drives: a person at the keyboard, a session script or a bot. The world's driver
// input polls the source once per physics step and frame.
class InputSource {
 public:
  InputSource() = default;
  InputSource(const InputSource&) = delete;
  InputSource& operator=(const InputSource&) = delete;
  virtual ~InputSource() = default;
  virtual void poll(engine::World& world, InputFrame& out) = 0;
};

}  // namespace platform
