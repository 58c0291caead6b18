/*
 * Finds the buttons that can be pressed now, puts them in reading order and moves a highlight
 * among them. MenuNavigation::step rebuilds that list from the layout on each call and lets
 * navigate pick an index in it, so only the highlighted object is kept between calls. highlighted
 * tests that object again, because the UI may have changed since the last step.
 */
#include "display/MenuNavigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "display/PointerInput.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Controls.h"

namespace display {

namespace {

float cx(const PixelRect& r) { return (r.x0 + r.x1) * 0.5f; }
float cy(const PixelRect& r) { return (r.y0 + r.y1) * 0.5f; }

// Centres closer than this in height are one row.
constexpr float kSameRow = 4.0f;

// Heights 100 and 103 count as one row, so x decides; 100 and 105 do not, and the smaller y comes
// first.
bool reads_before(const PixelRect& a, const PixelRect& b) {
  if (std::abs(cy(a) - cy(b)) > kSameRow) return cy(a) < cy(b);
  return cx(a) < cx(b);
}

const UiElement* element_of(const std::vector<UiElement>& ui, const engine::GameObject* o) {
  for (const UiElement& e : ui)
    if (e.object.get() == o) return &e;
  return nullptr;
}

bool pressable(const std::vector<UiElement>& ui, const UiElement& e) {
  engine::GameObject* o = e.object.get();
  if (!o || !e.interactable || !o->active_in_hierarchy()) return false;
  const auto* b = o->get<engine::Button>();
  if (!b || !b->can_press()) return false;
  const PixelRect r = e.bounds();
  // A label on the button still leads to the button here; another control or a graphic over its
  // centre does not.
  return control_at(ui, cx(r), cy(r)) == o;
}

}  // namespace

int navigate(const std::vector<PixelRect>& targets, int current, NavStep step) {
  const int n = static_cast<int>(targets.size());
  if (n == 0) return -1;
  if (current < 0 || current >= n) return 0;
  switch (step) {
    case NavStep::Next: return (current + 1) % n;
    // Adding n keeps the remainder from going negative: from 0 of 3, (0 + 3 - 1) % 3 gives 2.
    case NavStep::Previous: return (current + n - 1) % n;
    default: break;
  }
  const PixelRect& from = targets[static_cast<std::size_t>(current)];
  int best = current;
  float best_score = std::numeric_limits<float>::max();
  for (int i = 0; i < n; ++i) {
    if (i == current) continue;
    const PixelRect& to = targets[static_cast<std::size_t>(i)];
    const float dx = cx(to) - cx(from), dy = cy(to) - cy(from);
    // Along the arrow, and off it (which counts double, so a button straight ahead wins).
    float along = 0, across = 0;
    switch (step) {
      case NavStep::Right: along = dx, across = dy; break;
      case NavStep::Left: along = -dx, across = dy; break;
      case NavStep::Down: along = dy, across = dx; break;
      case NavStep::Up: along = -dy, across = dx; break;
      default: break;
    }
    // A target must lie more than 2 along the arrow, so buttons level with this one are no
    // candidates.
    if (along <= kSameRow * 0.5f) continue;
    const float score = along + 2.0f * std::abs(across);
    // 100 ahead and 0 aside scores 100 and beats 60 ahead and 30 aside, which scores 120. On a tie
    // the earlier in reading order stays.
    if (score < best_score) best_score = score, best = i;
  }
  return best;
}

std::vector<engine::GameObject*> pressable_buttons(const std::vector<UiElement>& ui) {
  std::vector<const UiElement*> found;
  for (const UiElement& e : ui)
    if (pressable(ui, e)) found.push_back(&e);
  std::stable_sort(found.begin(), found.end(),
                   [](const UiElement* a, const UiElement* b) { return reads_before(a->bounds(), b->bounds()); });
  std::vector<engine::GameObject*> out;
  for (const UiElement* e : found) out.push_back(e->object.get());
  return out;
}

void MenuNavigation::step(const std::vector<UiElement>& ui, NavStep s) {
  const std::vector<engine::GameObject*> buttons = pressable_buttons(ui);
  std::vector<PixelRect> rects;
  int current = -1;
  // rects keeps the order of buttons, so the index from navigate fits both. A highlight that is no
  // longer pressable leaves current at -1, and the step lands on the first button.
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    rects.push_back(element_of(ui, buttons[i])->bounds());
    if (buttons[i] == current_.get()) current = static_cast<int>(i);
  }
  const int to = navigate(rects, current, s);
  current_ = engine::Ref<engine::GameObject>(to < 0 ? nullptr : buttons[static_cast<std::size_t>(to)]);
}

engine::GameObject* MenuNavigation::highlighted(const std::vector<UiElement>& ui) const {
  engine::GameObject* o = current_.get();
  if (!o) return nullptr;
  const UiElement* e = element_of(ui, o);
  return e && pressable(ui, *e) ? o : nullptr;
}

}  // namespace display
