#pragma once

namespace game::Vovedo {

// One axis of a tween's start and end: a chosen axis takes the scene's start and end values;
// one not chosen keeps the value the target has, so it does not move.
inline void choose_axis(bool chosen, float from, float to, float& start, float& end) {
  if (!chosen) return;
  start = from;
  end = to;
}

}  // namespace game::Vovedo
