#pragma once
// The look of a vehicle following its physics: each drawn wheel under its "Model" turns as the
// nearest physics wheel rolls and steers with it, and a motorbike's model leans as its
// controller leans. Added to every kit vehicle; the physics itself never reads it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace content {

class WheelLook : public engine::Behaviour<WheelLook> {
 public:
  void on_late_update() override;

 private:
  struct Drawn {
    engine::Ref<engine::GameObject> wheel;
    engine::Quaternion rest;  // its own rotation as built (the axle along x)
    std::size_t physics = 0;  // the physics wheel it shows
  };
  void match();

  bool matched_ = false;
  std::vector<Drawn> drawn_;
  engine::Ref<engine::GameObject> model_;
};

}  // namespace content
