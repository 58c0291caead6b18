#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace game {

// A camera that keeps a fixed offset from a target, after every frame's movement: the offset
// is along the target's own axes (turned and scaled with it) or the world's, and the camera
// either looks at the target or copies its rotation. Without a target it logs
// "Missing target ref !" every frame and stays where it is.
class FollowCamera : public engine::Behaviour<FollowCamera> {
 public:
  engine::Ref<engine::GameObject> target;
  engine::Vector3 offsetPosition{0.0f};
  engine::Space offsetPositionSpace = engine::Space::Self;
  bool lookAt = true;

  void on_late_update() override;
  // Places and turns the camera once.
  void Refresh();
};

}  // namespace game
