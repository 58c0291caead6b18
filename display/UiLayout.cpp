/*
 * Flattens the object tree of each root canvas into a list of elements in drawing order, and
 * answers where those elements lie in the window. layout_ui() settles a canvas's scale, then
 * Walker goes down depth first, handing rectangle, map, alpha, flags and clip from parent to
 * child. Placement is worked out in canvas units with y up and turned into window pixels with y
 * down as each element is written. Moves, turns and scales stay apart in the element's map, so
 * hit() takes the pointer back through it while bounds() takes the corners forward.
 */
#include "display/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"

namespace display {

// The right-hand map acts first: a shift by 10 times a doubling takes x = 3 to 16, the other order
// takes it to 26.
Affine Affine::operator*(const Affine& f) const {
  return {a * f.a + c * f.b, b * f.a + d * f.b, a * f.c + c * f.d, b * f.c + d * f.d, a * f.tx + c * f.ty + tx,
          b * f.tx + d * f.ty + ty};
}

bool Affine::invert(Affine& out) const {
  const float det = a * d - b * c;
  if (!std::isfinite(det) || std::abs(det) < 1e-12f) {
    out = {};
    return false;
  }
  const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The shift is undone after the inverse turn and scale: doubling plus 10 inverts to halving
  // minus 5, so 16 goes back to 3.
  out = {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  return true;
}

void UiElement::to_local(float x, float y, float& lx, float& ly) const {
  Affine inv;
  if (!to_window.invert(inv)) {
    // NaN fails each comparison in contains(), so a flattened element cannot be hit.
    lx = ly = NAN;
    return;
  }
  lx = inv.x(x, y);
  ly = inv.y(x, y);
}

bool UiElement::hit(float x, float y) const {
  // The clip is in window pixels, so it is tested before the point is mapped back.
  if (clipped && !clip.contains(x, y)) return false;
  float lx = 0, ly = 0;
  to_local(x, y, lx, ly);
  return rect.contains(lx, ly);
}

PixelRect UiElement::bounds() const {
  const float xs[] = {rect.x0, rect.x1, rect.x1, rect.x0};
  const float ys[] = {rect.y0, rect.y0, rect.y1, rect.y1};
  PixelRect b{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (int i = 0; i < 4; ++i) {
    const float x = to_window.x(xs[i], ys[i]), y = to_window.y(xs[i], ys[i]);
    b.x0 = std::min(b.x0, x);
    b.y0 = std::min(b.y0, y);
    b.x1 = std::max(b.x1, x);
    b.y1 = std::max(b.y1, y);
  }
  return b;
}

namespace {

// Canvas units, y up, origin at the canvas's bottom left.
struct UnitRect {
  engine::Vector2 min, max;
};

// Example on one axis: parent 0 to 800, anchors 0.25 and 0.75, size -20, pivot 0.5, position 10.
// The size is 400 - 20 = 380, the pivot lands at 400 + 10 = 410, and the result runs from 220 to
// 600.
UnitRect place(const engine::RectTransform& rt, const UnitRect& parent) {
  const engine::Vector2 span = parent.max - parent.min;
  const engine::Vector2 a0 = parent.min + span * rt.anchor_min;
  const engine::Vector2 a1 = parent.min + span * rt.anchor_max;
  UnitRect r;
  for (int axis = 0; axis < 2; ++axis) {
    // Equal anchors: a point, and `size` is the size; apart: a span that `size` widens.
    const float size = (a1[axis] - a0[axis]) + rt.size[axis];
    const float anchor = a0[axis] + (a1[axis] - a0[axis]) * rt.pivot[axis];
    const float pivot_at = anchor + rt.anchored_position[axis];
    r.min[axis] = pivot_at - size * rt.pivot[axis];
    r.max[axis] = r.min[axis] + size;
  }
  return r;
}

// Rectangles that do not meet give an empty one, not an inverted one: 0 to 10 with 20 to 30 gives
// 20 to 20.
PixelRect intersect(const PixelRect& a, const PixelRect& b) {
  PixelRect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
  r.x1 = std::max(r.x1, r.x0);
  r.y1 = std::max(r.y1, r.y0);
  return r;
}

struct Walker {
  std::vector<UiElement>& out;
  float scale;
  float screen_height;

  PixelRect pixels(const UnitRect& r) const {
    // Flipping y swaps the edges: at scale 2 in a window 600 high, y from 0 to 50 becomes 500 to
    // 600.
    return {r.min.x * scale, screen_height - r.max.y * scale, r.max.x * scale, screen_height - r.min.y * scale};
  }

  // The object's own move, turn and scale in window pixels, about its pivot `p` (pixels).
  Affine own(const engine::GameObject& o, float px, float py) const {
    const engine::Transform& t = o.transform();
    const engine::Vector3 pos = t.local_position();
    const engine::Vector3 s = t.local_scale();
    const engine::Quaternion q = t.local_rotation();
    // An untouched transform gives the exact identity, which the painter tests for to skip
    // remapping.
    if (pos.x == 0 && pos.y == 0 && s.x == 1 && s.y == 1 && q == engine::Quaternion(1, 0, 0, 0)) return {};
    // The turned and scaled x and y axes seen from the front, in canvas units (y up) ...
    const engine::Vector3 ax = q * engine::Vector3(s.x, 0, 0);
    const engine::Vector3 ay = q * engine::Vector3(0, s.y, 0);
    // ... and in window pixels (y down).
    Affine m{ax.x, -ax.y, -ay.x, ay.y, 0, 0};
    // The shift is chosen so that the pivot lands on itself plus the local move. Doubling about px
    // = 100 without a move gives tx = -100: 100 stays and 110 goes to 120.
    m.tx = px + pos.x * scale - (m.a * px + m.c * py);
    m.ty = py - pos.y * scale - (m.b * px + m.d * py);
    return m;
  }

  // The root canvas covers the window whatever its own rectangle says.
  void walk(engine::GameObject& o, const UnitRect& parent_rect, const Affine& parent_map, float alpha,
            bool interactable, bool blocks, bool clipped, const PixelRect& clip, bool root = false) {
    if (!o.active_in_hierarchy()) return;
    UnitRect rect = parent_rect;
    engine::Vector2 pivot{0.5f, 0.5f};
    if (auto* rt = o.get<engine::RectTransform>(); rt && !root) {
      rect = place(*rt, parent_rect);
      pivot = rt->pivot;
    }
    // Groups can only switch the flags off for what lies below, not back on.
    if (auto* group = o.get<engine::CanvasGroup>(); group && group->enabled()) {
      alpha *= group->alpha;
      interactable = interactable && group->interactable;
      blocks = blocks && group->blocks_raycasts;
    }
    UiElement e;
    e.object = engine::Ref<engine::GameObject>(&o);
    e.rect = pixels(rect);
    const float px = e.rect.x0 + e.rect.width() * pivot.x;
    // Pivots count from the bottom, which is y1 in window pixels.
    const float py = e.rect.y1 - e.rect.height() * pivot.y;
    e.to_window = root ? parent_map : parent_map * own(o, px, py);
    e.alpha = alpha;
    e.interactable = interactable;
    e.blocks = blocks;
    e.scale = scale;
    e.clipped = clipped;
    e.clip = clip;
    out.push_back(e);
    // A canvas inside this one is a viewport: its children show only within it.
    bool child_clipped = clipped;
    PixelRect child_clip = clip;
    if (auto* c = o.get<engine::Canvas>(); c && c->enabled() && !root) {
      // The inner canvas itself keeps the clip from above. A turned one clips its children to its
      // upright bounding box.
      child_clip = clipped ? intersect(clip, e.bounds()) : e.bounds();
      child_clipped = true;
    }
    const Affine map = e.to_window;
    for (engine::GameObject* child : o.children())
      walk(*child, rect, map, alpha, interactable, blocks, child_clipped, child_clip);
  }
};

// Disabled canvases do not count, so an enabled canvas below one is laid out as a root.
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
    if (!canvas->enabled() || under_another_canvas(o)) continue;
    // A reference of 800 x 600 in a 1920 x 1080 window gives min(2.4, 1.8) = 1.8, and the canvas
    // is then about 1067 x 600 units.
    if (auto* rt = o.get<engine::RectTransform>(); rt && rt->size.x > 0 && rt->size.y > 0)
      canvas->scale_factor = std::min(w / rt->size.x, h / rt->size.y);
    // Guards the divisions below against a scale of zero or less.
    const float scale = canvas->scale_factor > 0 ? canvas->scale_factor : 1.0f;
    const UnitRect whole{{0, 0}, {w / scale, h / scale}};
    Walker walker{out, scale, h};
    walker.walk(o, whole, {}, 1.0f, true, true, false, {}, true);
  }
  return out;
}

}  // namespace display
