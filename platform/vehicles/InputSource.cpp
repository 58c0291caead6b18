/*
 * Brings driver input into range and keeps one value per axis name set through set_axis().
 */
#include "platform/vehicles/InputSource.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// std::clamp would let NaN through, hence the test first; infinity becomes 0, not the limit.
float clamp_or_zero(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f; }
}  // namespace

CarInput CarInput::clamped() const {
  return {clamp_or_zero(throttle, 0.0f, 1.0f), clamp_or_zero(brake, 0.0f, 1.0f), clamp_or_zero(steer, -1.0f, 1.0f),
          handbrake};
}

void InputFrame::set_axis(const std::string& name, float value) {
  for (auto& a : axes)
    if (a.first == name) {
      a.second = value;
      return;
    }
  axes.emplace_back(name, value);
}

}  // namespace platform
