#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class GameObject;

// The root of a piece of UI: how many screen pixels one canvas unit takes, and whether
// elements snap to whole pixels.
class Canvas : public Behaviour<Canvas> {
 public:
  float scale_factor = 1.0f;
  bool pixel_perfect = false;

  // `point` (canvas units) moved to the nearest whole screen pixel at this canvas's scale;
  // unchanged when the scale is not positive.
  Vector2 pixel_adjust_point(const Vector2& point) const;

  // The canvas an element belongs to: the nearest one on the object or its parents, or null.
  static Canvas* of(const GameObject& element);
};

}  // namespace engine
