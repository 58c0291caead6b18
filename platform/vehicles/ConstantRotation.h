#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace platform {

// Spins its object about an axis of its own at a steady rate of game time while enabled
// (traffic wheels, fans, signs).
class ConstantRotation : public engine::Behaviour<ConstantRotation> {
 public:
  engine::Vector3 axis{1.0f, 0.0f, 0.0f};
  float degrees_per_second = 360.0f;

  void on_update() override;
};

}  // namespace platform
