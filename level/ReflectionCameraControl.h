#pragma once
#include "engine/core/Component.h"
#include "engine/core/Listeners.h"
#include "engine/render/Camera.h"

namespace game {

// Rides on a water surface's hidden reflection camera: a mirrored view turns every triangle's
// winding round, so front and back faces swap for culling while that camera renders. After it
// has rendered it draws into the shared reflection texture from then on. Culling is set back to
// normal after each render and when this component goes.
class ReflectionCameraControl : public engine::Behaviour<ReflectionCameraControl> {
 public:
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  engine::Listeners<engine::Camera&>::Id before_ = 0;
  engine::Listeners<engine::Camera&>::Id after_ = 0;
};

}  // namespace game
