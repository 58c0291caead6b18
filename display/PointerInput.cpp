/*
 * Turns pointer positions into presses, holds and value changes on UI controls. down, move and up
 * each ask control_at what lies under the pointer and keep the answer in that pointer's own entry,
 * so pointers do not disturb each other. Holds, releases and button presses go out through
 * actions_, while sliders and toggles are changed directly. The caller passes the current layout
 * each time; only references to objects are kept between calls.
 */
#include "display/PointerInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

namespace display {

namespace {

bool is_control(const engine::GameObject& o) {
  return o.get<engine::Button>() || o.get<engine::Slider>() || o.get<engine::Toggle>();
}

bool has_graphic(const engine::GameObject& o) {
  for (auto* g : o.get_all<engine::Graphic>())
    if (g->enabled()) return true;
  return false;
}

const UiElement* element_of(const std::vector<UiElement>& ui, const engine::GameObject* o) {
  for (const UiElement& e : ui)
    if (e.object.get() == o) return &e;
  return nullptr;
}

void drag(const std::vector<UiElement>& ui, engine::GameObject& o, float x, float y) {
  auto* slider = o.get<engine::Slider>();
  const UiElement* e = element_of(ui, &o);
  // The width test also guards the division below.
  if (!slider || !slider->interactable || !e || e->rect.width() <= 0) return;
  float lx = 0, ly = 0;
  e->to_local(x, y, lx, ly);
  // std::clamp would let a NaN through, and it would end up as the slider's value.
  if (!std::isfinite(lx)) return;
  // With x0 10 and width 200, lx 60 gives t 0.25, which on a range of 0 to 8 sets 2. Past either
  // end the value stays at that end.
  const float t = std::clamp((lx - e->rect.x0) / e->rect.width(), 0.0f, 1.0f);
  slider->set_value(slider->min_value + t * (slider->max_value - slider->min_value));
}

}  // namespace

engine::GameObject* control_at(const std::vector<UiElement>& ui, float x, float y) {
  // Goes from the back because later elements lie on top of earlier ones.
  for (auto it = ui.rbegin(); it != ui.rend(); ++it) {
    engine::GameObject* o = it->object.get();
    if (!o || !it->blocks || !it->hit(x, y)) continue;
    // An element with neither a control nor an enabled graphic shows nothing, so the search goes
    // on below it.
    if (!is_control(*o) && !has_graphic(*o)) continue;
    // The nearest control up the parents decides alone: if it is not interactable the result is
    // null, not a control further out.
    for (engine::GameObject* p = o; p; p = p->parent()) {
      if (is_control(*p)) {
        const UiElement* pe = element_of(ui, p);
        return pe && pe->interactable ? p : nullptr;
      }
    }
    return nullptr;  // a picture in front of whatever lies below
  }
  return nullptr;
}

void PointerInput::down(const std::vector<UiElement>& ui, float x, float y, Id pointer) {
  engine::GameObject* o = control_at(ui, x, y);
  Pointer& p = pointers_[pointer];
  // A second down without an up between them would otherwise leave the first control held for
  // good.
  if (engine::GameObject* before = p.held.get()) actions_->release(*before);
  p.held = engine::Ref<engine::GameObject>(o);
  p.hovered = p.held;
  p.down = true;
  if (o) {
    // The holds are what acts while a control is down (a touch panel's pedals), for every pointer.
    actions_->hold(*o);
    drag(ui, *o, x, y);
  }
}

void PointerInput::move(const std::vector<UiElement>& ui, float x, float y, Id pointer) {
  // A finger that is not down has nothing to move; the mouse hovers without a button held.
  if (pointer != kMouse && !pointers_.contains(pointer)) return;
  Pointer& p = pointers_[pointer];
  p.hovered = engine::Ref<engine::GameObject>(control_at(ui, x, y));
  // The held control is dragged, not the one under the pointer, so a slider keeps following after
  // the pointer has left it.
  if (engine::GameObject* o = p.held.get()) drag(ui, *o, x, y);
}

void PointerInput::up(const std::vector<UiElement>& ui, float x, float y, Id pointer) {
  auto it = pointers_.find(pointer);
  if (it == pointers_.end()) return;
  // Read before the entry is reset or erased below, since the click test still needs it.
  engine::GameObject* o = it->second.held.get();
  if (o) actions_->release(*o);
  const bool was_down = it->second.down;
  engine::GameObject* under = control_at(ui, x, y);
  if (pointer == kMouse) {
    it->second.held = {};
    it->second.down = false;
    it->second.hovered = engine::Ref<engine::GameObject>(under);
  } else {
    pointers_.erase(it);  // a lifted finger is gone
  }
  // Letting go elsewhere has already released the control but does not click it.
  if (!was_down || !o || under != o) return;
  if (o->get<engine::Button>()) actions_->press(*o);
  if (auto* toggle = o->get<engine::Toggle>(); toggle && toggle->interactable) toggle->set_on(!toggle->is_on());
}

engine::GameObject* PointerInput::hovered() const {
  auto it = pointers_.find(kMouse);
  return it == pointers_.end() ? nullptr : it->second.hovered.get();
}

engine::GameObject* PointerInput::held_by(Id pointer) const {
  auto it = pointers_.find(pointer);
  return it == pointers_.end() ? nullptr : it->second.held.get();
}

std::vector<engine::GameObject*> PointerInput::all_held() const {
  std::vector<engine::GameObject*> out;
  // The mouse's id of -1 sorts before fingers with ids from 0 up. Two fingers on one control list
  // it once.
  for (const auto& [id, p] : pointers_)
    if (engine::GameObject* o = p.held.get(); o && std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
  return out;
}

bool PointerInput::is_held(const engine::GameObject* o) const {
  if (!o) return false;
  for (const auto& [id, p] : pointers_)
    if (p.held.get() == o) return true;
  return false;
}

std::size_t PointerInput::pointers_down() const {
  std::size_t n = 0;
  // Counts pointers that went down on nothing too, as down sets the flag with or without a
  // control.
  for (const auto& [id, p] : pointers_) n += p.down ? 1 : 0;
  return n;
}

}  // namespace display
