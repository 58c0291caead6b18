/*
 * Snaps canvas points to whole screen pixels by scaling up, rounding and scaling back.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

Vector2 Canvas::pixel_adjust_point(const Vector2& point) const {
  // Written as a negated test so that a NaN scale also returns the point unchanged.
  if (!(scale_factor > 0.0f)) return point;
  return {std::round(point.x * scale_factor) / scale_factor, std::round(point.y * scale_factor) / scale_factor};
}

Canvas* Canvas::of(const GameObject& element) { return element.get_in_parent<Canvas>(); }

}  // namespace engine
