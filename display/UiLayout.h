#pragma once
#include <vector>

#include "display/GlSurface.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace display {

// A rectangle in window pixels, y down from the top left.
struct PixelRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool contains(float x, float y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
};

// A 2D affine map of window pixels: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  float x(float px, float py) const { return a * px + c * py + tx; }
  float y(float px, float py) const { return b * px + d * py + ty; }
  bool identity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
  // This map after `first`.
  Affine operator*(const Affine& first) const;
  // The inverse map; false (and the identity) when the map flattens the plane.
  bool invert(Affine& out) const;
};

// One UI object as the window shows it, in drawing order (parents before children, children
// in their order, so a later element lies on top).
struct UiElement {
  engine::Ref<engine::GameObject> object;
  // The element's rectangle in its own frame: where it would lie in the window if neither it
  // nor its parents were moved, turned or scaled by their transforms.
  PixelRect rect;
  // From that frame to window pixels: the local positions, rotations and scales of the element
  // and its parents.
  Affine to_window;
  // The rectangle of the nearest clipping element above (a canvas inside another canvas, as a
  // scroll view's viewport is), in window pixels; nothing outside it is drawn or hit.
  bool clipped = false;
  PixelRect clip;
  float alpha = 1.0f;         // product of the canvas groups above and on it
  bool interactable = true;   // no canvas group above or on it forbids interaction
  bool blocks = true;         // it can be hit by the pointer
  float scale = 1.0f;         // window pixels per canvas unit

  // Whether the window pixel (x, y) lies on the element as drawn.
  bool hit(float x, float y) const;
  // The point (x, y) of the window in the element's own frame.
  void to_local(float x, float y, float& lx, float& ly) const;
  // The smallest window rectangle holding the element as drawn (before clipping).
  PixelRect bounds() const;
};

// Lays out every canvas of a world in a window of `screen` pixels. A root canvas (one on an
// active object with no canvas above it) covers the window. When its object has a
// RectTransform, that size is the canvas's reference resolution: the canvas is scaled to fit
// it in the window (the smaller of the two ratios, so nothing designed falls outside) and the
// scale is written to its scale_factor; otherwise scale_factor is taken as it is. Below it,
// each element is placed by its RectTransform (anchors, anchored position, size, pivot), then
// moved by its transform's local position and turned and scaled about its pivot by the local
// rotation and scale (seen from the front, so a turn about x or y narrows it), and its children
// move with it. A canvas inside another one clips what lies below it to its rectangle. Inactive
// objects and everything below them are left out.
std::vector<UiElement> layout_ui(engine::World& world, Size screen);

}  // namespace display
