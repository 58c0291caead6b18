#include "display/PointerInput.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHolds.h"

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

void drag(const std::vector<UiElement>& ui, engine::GameObject& o, float x) {
  auto* slider = o.get<engine::Slider>();
  const UiElement* e = element_of(ui, &o);
  if (!slider || !slider->interactable || !e || e->rect.width() <= 0) return;
  const float t = std::clamp((x - e->rect.x0) / e->rect.width(), 0.0f, 1.0f);
  slider->set_value(slider->min_value + t * (slider->max_value - slider->min_value));
}

}  // namespace

engine::GameObject* control_at(const std::vector<UiElement>& ui, float x, float y) {
  for (auto it = ui.rbegin(); it != ui.rend(); ++it) {
    engine::GameObject* o = it->object.get();
    if (!o || !it->blocks || !it->rect.contains(x, y)) continue;
    if (!is_control(*o) && !has_graphic(*o)) continue;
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

void PointerInput::down(const std::vector<UiElement>& ui, float x, float y) {
  engine::GameObject* o = control_at(ui, x, y);
  if (engine::GameObject* before = held_.get()) engine::PointerHolds::of(before->world()).release(*before);
  held_ = engine::Ref<engine::GameObject>(o);
  hovered_ = held_;
  if (o) {
    engine::PointerHolds::of(o->world()).hold(*o);
    drag(ui, *o, x);
  }
}

void PointerInput::move(const std::vector<UiElement>& ui, float x, float y) {
  hovered_ = engine::Ref<engine::GameObject>(control_at(ui, x, y));
  if (engine::GameObject* o = held_.get()) drag(ui, *o, x);
}

void PointerInput::up(const std::vector<UiElement>& ui, float x, float y) {
  engine::GameObject* o = held_.get();
  held_ = {};
  if (o) engine::PointerHolds::of(o->world()).release(*o);
  hovered_ = engine::Ref<engine::GameObject>(control_at(ui, x, y));
  if (!o || control_at(ui, x, y) != o) return;
  if (auto* button = o->get<engine::Button>()) button->press();
  if (auto* toggle = o->get<engine::Toggle>(); toggle && toggle->interactable) toggle->set_on(!toggle->is_on());
}

}  // namespace display
