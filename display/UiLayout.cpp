/*
 * Turns the canvases of a world into a flat list of window rectangles in drawing order.
 * layout_ui() picks the root canvases and settles their scale, then Walker descends from each.
 * place() works in canvas units with y up, and only the emitted element is converted to window
 * pixels with y down. Alpha and the interaction flags are passed down by value, so a group affects
 * its own subtree and not its siblings.
 */
#include "display/UiLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"

namespace display {

namespace {

// Canvas units, y up, origin at the canvas's bottom left.
struct UnitRect {
  engine::Vector2 min, max;
};

UnitRect place(const engine::RectTransform& rt, const UnitRect& parent) {
  const engine::Vector2 span = parent.max - parent.min;
  const engine::Vector2 a0 = parent.min + span * rt.anchor_min;
  const engine::Vector2 a1 = parent.min + span * rt.anchor_max;
  UnitRect r;
  for (int axis = 0; axis < 2; ++axis) {
    // Equal anchors: a point, and `size` is the size; apart: a span that `size` widens.
    const float size = (a1[axis] - a0[axis]) + rt.size[axis];
    // The pivot is both the point between the anchors and the point of the rectangle that is
    // placed. In a parent from 0 to 100, with pivot 0.5: anchors 0.5, size 20 and position 10 give
    // 50 to 70; anchors 0 and 1, size -20 and position 0 give 10 to 90.
    const float anchor = a0[axis] + (a1[axis] - a0[axis]) * rt.pivot[axis];
    const float pivot_at = anchor + rt.anchored_position[axis];
    r.min[axis] = pivot_at - size * rt.pivot[axis];
    r.max[axis] = r.min[axis] + size;
  }
  return r;
}

struct Walker {
  std::vector<UiElement>& out;
  float scale;
  float screen_height;

  // The root canvas covers the window whatever its own rectangle says.
  void walk(engine::GameObject& o, const UnitRect& parent_rect, float alpha, bool interactable, bool blocks,
            bool root = false) {
    if (!o.active_in_hierarchy()) return;
    UnitRect rect = parent_rect;
    // An object without a RectTransform takes its parent's rectangle.
    if (auto* rt = o.get<engine::RectTransform>(); rt && !root) rect = place(*rt, parent_rect);
    if (auto* group = o.get<engine::CanvasGroup>(); group && group->enabled()) {
      alpha *= group->alpha;
      interactable = interactable && group->interactable;
      blocks = blocks && group->blocks_raycasts;
    }
    UiElement e;
    e.object = engine::Ref<engine::GameObject>(&o);
    // Flipping y swaps the edges: the canvas's upper edge becomes y0. In a window 600 high at
    // scale 2, max.y 100 gives y0 400.
    e.rect = {rect.min.x * scale, screen_height - rect.max.y * scale, rect.max.x * scale,
              screen_height - rect.min.y * scale};
    e.alpha = alpha;
    e.interactable = interactable;
    e.blocks = blocks;
    e.scale = scale;
    out.push_back(e);
    for (engine::GameObject* child : o.children()) walk(*child, rect, alpha, interactable, blocks);
  }
};

bool under_another_canvas(const engine::GameObject& o) {
  for (const engine::GameObject* p = o.parent(); p; p = p->parent())
    if (auto* c = p->get<engine::Canvas>(); c && c->enabled()) return true;
  return false;
}

}  // namespace

std::vector<UiElement> layout_ui(engine::World& world, Size screen) {
  std::vector<UiElement> out;
  const auto w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  for (engine::Canvas* canvas : world.find_components<engine::Canvas>()) {
    engine::GameObject& o = canvas->game_object();
    // A nested canvas is reached by the walk from the outer one; starting here too would list its
    // elements twice.
    if (!canvas->enabled() || under_another_canvas(o)) continue;
    if (auto* rt = o.get<engine::RectTransform>(); rt && rt->size.x > 0 && rt->size.y > 0)
      canvas->scale_factor = std::min(w / rt->size.x, h / rt->size.y);
    const float scale = canvas->scale_factor > 0 ? canvas->scale_factor : 1.0f;
    // The window in canvas units: a reference of 800 by 600 in 1600 by 900 gives scale 1.5 and a
    // height of 600.
    const UnitRect whole{{0, 0}, {w / scale, h / scale}};
    Walker walker{out, scale, h};
    walker.walk(o, whole, 1.0f, true, true, true);
  }
  return out;
}

}  // namespace display
