#pragma once
#include <memory>
#include <vector>

#include "display/GlSurface.h"
#include "display/UiLayout.h"

struct ImGuiContext;

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace display {

// Draws the laid-out UI and the world's overlay over the 3D through Dear ImGui's draw lists
// and fonts (its widgets are not used: the controls are the engine's). Images are filled
// rectangles in their colour (sprites carry no pixels), cut to their fill amount in their fill
// direction; texts in their size, colour and alignment, scaled with the canvas and wrapped
// between words to their rectangle's width; each element moved, turned, scaled and clipped as
// laid out; a button tints
// its image as pressed, hovered or disabled; sliders and toggles without child graphics of
// their own are drawn with a plain track, fill and handle or box and tick. Needs the GL
// context current; draws into the bound framebuffer.
class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // `held`: the controls some pointer holds down; `highlighted`: the keyboard's button, framed.
  void draw(engine::World& world, const std::vector<UiElement>& ui, Size screen, const engine::GameObject* hovered,
            const std::vector<engine::GameObject*>& held, const engine::GameObject* highlighted = nullptr);
  // Quads and glyph runs issued by the last draw (for tests).
  int shapes_drawn() const { return shapes_; }

 private:
  ImGuiContext* context_ = nullptr;
  void* font_ = nullptr;
  int shapes_ = 0;
};

}  // namespace display
