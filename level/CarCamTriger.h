#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/vehicles/CarCamera.h"

namespace game {

// A close-up zone: while the player stays in it the car camera is pulled in to distance 6 and
// height 2.7; leaving sets 8 and 3.5, whatever the camera had before.
class CarCamTriger : public engine::Behaviour<CarCamTriger> {
 public:
  static constexpr float kCloseDistance = 6.0f, kCloseHeight = 2.7f;
  static constexpr float kFarDistance = 8.0f, kFarHeight = 3.5f;

  engine::Ref<platform::CarCamera> carcam;

  void on_trigger_stay(engine::Collider& other) override;
  void on_trigger_exit(engine::Collider& other) override;

 private:
  void set_camera(float distance, float height);
};

}  // namespace game
