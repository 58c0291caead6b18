/*
 * Keeps an image's fill amount finite and within its range.
 */
#include "engine/ui/Graphic.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"

namespace engine {

void Image::set_fill_amount(float v) {
  // NaN fails both comparisons of the clamp below and would be stored.
  if (!std::isfinite(v)) {
    world().log().warning("Image.fillAmount: " + std::to_string(v) + " is not a finite number; keeping " +
                              std::to_string(fill_amount_),
                          log_context());
    return;
  }
  fill_amount_ = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

}  // namespace engine
