#pragma once
// Where the main menu's interface sits on screen, for a window to draw and a pointer to press:
// a 1280 × 720 design canvas; every screen a backdrop, each dialog a centred panel; buttons in a
// grid under their screen's title row with a label of their name, back and close buttons in the
// top-left corner; level buttons in rows of five. Objects keep their names and child order.
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

void lay_out_menu_canvas(engine::World& w, engine::GameObject& canvas);

}  // namespace content
