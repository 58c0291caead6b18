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

// One UI object as the window shows it, in drawing order (parents before children, children
// in their order, so a later element lies on top).
struct UiElement {
  engine::Ref<engine::GameObject> object;
  PixelRect rect;
  float alpha = 1.0f;         // product of the canvas groups above and on it
  bool interactable = true;   // no canvas group above or on it forbids interaction
  bool blocks = true;         // it can be hit by the pointer
  float scale = 1.0f;         // window pixels per canvas unit
};

// Lays out every canvas of a world in a window of `screen` pixels. A root canvas (one on an
// active object with no canvas above it) covers the window. When its object has a
// RectTransform, that size is the canvas's reference resolution: the canvas is scaled to fit
// it in the window (the smaller of the two ratios, so nothing designed falls outside) and the
// scale is written to its scale_factor; otherwise scale_factor is taken as it is. Inactive
// objects and everything below them are left out.
std::vector<UiElement> layout_ui(engine::World& world, Size screen);

}  // namespace display
