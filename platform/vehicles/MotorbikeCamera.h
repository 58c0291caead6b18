#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace platform {

// The motorbike package's camera: behind and above its target after every frame; without a
// target it stays where it is. It looks through `camera`, the engine camera on its child
// object, which moves with it.
class MotorbikeCamera : public engine::Behaviour<MotorbikeCamera> {
 public:
  engine::Ref<engine::GameObject> target;
  float distance = 5.0f;
  float height = 2.0f;
  // The inner camera; filled by make(), else found below the rig when it is created.
  engine::Ref<engine::Camera> camera;

  static MotorbikeCamera& make(engine::World& world, std::string name = "bikeCamera",
                               engine::GameObject* parent = nullptr);

  void on_cloned(const engine::CloneMap& map) override {
    target = map.remap(target);
    camera = map.remap(camera);
  }
  void on_create() override;
  void on_late_update() override;

 private:
  void place();
};

}  // namespace platform
