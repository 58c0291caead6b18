#pragma once
// The look of a vehicle following its physics: its "Model" gets its parts when the vehicle is
// first shown (`parts`); each drawn wheel there turns as the nearest physics wheel rolls and
// steers with it, a motorbike's model leans as its controller leans, and an aeroplane's
// propeller turns as fast as its throttle asks (standing with the engine off). Added to every
// kit vehicle; the physics itself never reads it.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class World;
}

namespace game {
class Rotate;
}

namespace content {

class WheelLook : public engine::Behaviour<WheelLook> {
 public:
  // Makes the model's parts under "Model"; run once, at the first activation.
  std::function<void(engine::World&, engine::GameObject& model)> parts;

  void on_enable() override;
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
  engine::Ref<game::Rotate> propeller_;
};

}  // namespace content
