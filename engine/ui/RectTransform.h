#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

// Layout of a UI element: anchored position, size and pivot, in canvas units.
class RectTransform : public Behaviour<RectTransform> {
 public:
  Vector2 anchored_position{0.0f, 0.0f};
  Vector2 size{100.0f, 100.0f};
  Vector2 pivot{0.5f, 0.5f};
};

}  // namespace engine
