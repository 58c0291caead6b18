#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "platform/vehicles/CameraLens.h"

namespace platform {

// The motorbike package's camera: behind and above its target after every frame; without a
// target it stays where it is.
class MotorbikeCamera : public engine::Behaviour<MotorbikeCamera> {
 public:
  engine::Ref<engine::GameObject> target;
  float distance = 5.0f;
  float height = 2.0f;
  CameraLens camera;

  void on_cloned(const engine::CloneMap& map) override { target = map.remap(target); }
  void on_late_update() override;
};

}  // namespace platform
