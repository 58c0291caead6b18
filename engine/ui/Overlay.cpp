/*
 * Records each drawing call as data and merges in player input. Every scroll bar or toggle takes
 * the next index, and input stored under that index replaces the value passed in.
 */
#include "engine/ui/Overlay.h"

#include "engine/core/World.h"

namespace engine {

Overlay& Overlay::of(World& world) { return world.extension<Overlay>(); }

Overlay::Pending& Overlay::pending(std::size_t control) {
  // Grows on demand, so input may be set for a control that has not been drawn yet.
  if (pending_.size() <= control) pending_.resize(control + 1);
  return pending_[control];
}

void Overlay::label(const Vector4& rect, std::string text, OverlayStyle style) {
  calls_.push_back(Call{Kind::Label, rect, std::move(text), 0, 0, 0, 0, false, style});
}

float Overlay::horizontal_scrollbar(const Vector4& rect, float value, float size, float left, float right) {
  Pending& p = pending(next_control_++);
  if (p.set) {
    value = p.value;
    // Input is used once; the caller must keep the returned value and pass it to the next draw.
    p.set = false;
  }
  calls_.push_back(Call{Kind::HorizontalScrollbar, rect, {}, value, size, left, right, false, {}});
  return value;
}

bool Overlay::toggle(const Vector4& rect, bool on, std::string text) {
  Pending& p = pending(next_control_++);
  if (p.set) {
    on = p.value != 0.0f;
    p.set = false;
  }
  calls_.push_back(Call{Kind::Toggle, rect, std::move(text), 0, 0, 0, 0, on, {}});
  return on;
}

}  // namespace engine
