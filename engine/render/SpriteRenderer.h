#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

// A flat picture drawn in the world (a ring's face, a marker), by sprite name and tint.
// Disable the component to hide it.
class SpriteRenderer : public Behaviour<SpriteRenderer> {
 public:
  std::string sprite;
  Color color = Color::white();
  bool flip_x = false;
  bool flip_y = false;
  int sorting_order = 0;
};

}  // namespace engine
