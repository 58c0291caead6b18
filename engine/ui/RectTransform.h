#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace engine {

// Layout of a UI element, in canvas units with y up. The anchors are fractions of the
// parent's rectangle (0, 0 its bottom left); the element's pivot sits at the anchor point plus
// the anchored position. Along an axis where the two anchors differ the element stretches
// between them and `size` is added to that span (0 fills it exactly), so it follows a
// resized window.
class RectTransform : public Behaviour<RectTransform> {
 public:
  Vector2 anchored_position{0.0f, 0.0f};
  Vector2 size{100.0f, 100.0f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchor_min{0.5f, 0.5f};
  Vector2 anchor_max{0.5f, 0.5f};

  // The anchored position with the element's depth: x and y as anchored, z the object's
  // local z, as a 3D tween of an element moves all three together.
  Vector3 anchored_position_3d() const {
    return {anchored_position.x, anchored_position.y, transform().local_position().z};
  }
  void set_anchored_position_3d(const Vector3& p) {
    anchored_position = {p.x, p.y};
    Vector3 local = transform().local_position();
    local.z = p.z;
    transform().set_local_position(local);
  }
};

}  // namespace engine
