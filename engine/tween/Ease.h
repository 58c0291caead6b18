#pragma once
#include <cstdint>

namespace engine {

// Shapes of a tween's progress over its duration. OutQuad is what a tween gets unless told
// otherwise.
enum class Ease : std::uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Eased progress for t in 0..1 (clamped). Every curve gives exactly 0 at 0 and 1 at 1; back and
// elastic overshoot in between.
float ease(Ease e, float t);

}  // namespace engine
