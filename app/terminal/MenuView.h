#pragma once
// What the terminal shows of the UI: every active canvas's pressable buttons (by object name
// and the operations they are bound to), each with a key, and its active texts.
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app::terminal {

struct MenuButton {
  char key = 0;  // 0: more buttons than keys
  std::string name;
  std::string calls;  // "Menus_Script_Handler.PlayLevel 4; ..." (or empty)
  engine::Ref<engine::GameObject> object;
};

struct MenuText {
  std::string name;
  std::string text;
};

struct MenuView {
  std::vector<MenuButton> buttons;
  std::vector<MenuText> texts;

  // The button a key stands for, or null.
  engine::GameObject* button_for(int key) const;
};

// The keys buttons get, in order: the digits, then the letters the driving keys leave free,
// then capitals.
const std::string& button_keys();

// Reads the active canvases of the world, in scene order.
MenuView read_menu(engine::World& world);

// The view as at most `height` lines of at most `width` characters: the buttons with their keys
// (in columns when they do not fit one a line), then the texts run together.
std::vector<std::string> menu_lines(const MenuView& view, int width, int height);

}  // namespace app::terminal
