/*
 * Press, clamping and change notification for the controls. Both slider setters pass through
 * refused and then clamp, and a control stores its new state before its listeners run.
 */
#include "engine/ui/Controls.h"

#include <cmath>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

bool Button::can_press() const {
  return alive() && interactable && is_active_and_enabled();
}

bool Button::press() {
  if (!can_press()) return false;
  on_click.invoke();
  return true;
}

float Slider::clamp(float v) const {
  // Rounding comes before the bounds, so a fractional bound wins: with a maximum of 2.5, 2.6
  // rounds to 3 and returns 2.5.
  if (whole_numbers) v = std::round(v);
  return v < min_value ? min_value : (v > max_value ? max_value : v);
}

bool Slider::refused(float v) const {
  if (std::isfinite(v)) return false;
  world().log().warning("Slider.value: " + std::to_string(v) + " is not a finite number; keeping " +
                            std::to_string(value_),
                        log_context());
  return true;
}

void Slider::set_value(float v) {
  if (refused(v)) return;
  const float c = clamp(v);
  // Compared after clamping: a slider already at its maximum of 1 stays silent when set to 5.
  if (c == value_) return;
  value_ = c;
  on_value_changed.invoke(value_);
}

void Slider::set_value_silently(float v) {
  if (!refused(v)) value_ = clamp(v);
}

float Slider::normalized_value() const {
  // An empty or reversed range gives 0 instead of dividing by zero.
  return max_value > min_value ? (value_ - min_value) / (max_value - min_value) : 0.0f;
}

void Toggle::set_on(bool on) {
  if (on == on_) return;
  on_ = on;
  on_value_changed.invoke(on_);
}

}  // namespace engine
