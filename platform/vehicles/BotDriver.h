#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "platform/vehicles/InputSource.h"

namespace platform {

// A bot that steers a vehicle (or walks a character) to a destination on the ground: throttle
// and steering for vehicles, the same on "Vertical" and "Horizontal" for characters. It brakes
// and lets go once within `arrive_radius`.
class BotDriver final : public InputSource {
 public:
  engine::Ref<engine::GameObject> vehicle;
  engine::Vector3 destination{0.0f};
  float arrive_radius = 2.0f;
  float cruise_throttle = 1.0f;
  // Heading error (degrees) that gives full steering.
  float full_steer_angle = 30.0f;

  bool arrived() const { return arrived_; }
  void poll(engine::World& world, InputFrame& out) override;

 private:
  bool arrived_ = false;
};

}  // namespace platform
