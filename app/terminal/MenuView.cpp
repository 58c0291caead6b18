#include "app/terminal/MenuView.h"

#include <algorithm>
#include <set>

#include "app/play/PlaySession.h"
#include "engine/core/World.h"
#include "engine/registry/ButtonBinding.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "platform/vehicles/TouchAxisButton.h"

namespace app::terminal {

namespace {

// Texts are shown on one line each.
std::string one_line(std::string s) {
  for (char& c : s)
    if (c == '\n' || c == '\r' || c == '\t')
      c = ' ';
    else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
      c = '?';
  return s;
}

std::string cut(std::string s, int width) {
  if (width <= 0) return {};
  if (static_cast<int>(s.size()) > width) s.resize(static_cast<std::size_t>(width));
  return s;
}

void walk(engine::GameObject& o, MenuView& view, std::set<const engine::GameObject*>& seen) {
  if (!o.active_in_hierarchy() || o.destroy_requested() || !seen.insert(&o).second) return;
  // Pedals act while held, which a terminal's key presses cannot do: its driving keys drive.
  if (auto* b = o.get<engine::Button>(); b && b->can_press() && !platform::acts_while_held(o)) {
    MenuButton mb;
    mb.name = o.name();
    mb.bound = engine::bound_calls(*b);
    for (const std::string& call : mb.bound) mb.calls += (mb.calls.empty() ? "" : "; ") + call;
    mb.object = engine::Ref<engine::GameObject>(&o);
    view.buttons.push_back(std::move(mb));
  }
  if (auto* t = o.get<engine::Text>(); t && t->is_active_and_enabled() && !t->text.empty())
    view.texts.push_back({o.name(), one_line(t->text)});
  for (engine::GameObject* child : o.children()) walk(*child, view, seen);
}

}  // namespace

const std::string& button_keys() {
  // w a s d (driving), c r p t b f (camera, reset, pause, transform, boost, fire) and q stay free.
  static const std::string keys = "1234567890eghijklmnouvxyzABCDEFGHIJKLMNOPRSTUVWXYZ";
  return keys;
}

engine::GameObject* MenuView::button_for(int key) const {
  for (const MenuButton& b : buttons)
    if (b.key != 0 && b.key == key) return b.object.get();
  return nullptr;
}

MenuView read_menu(engine::World& world) {
  MenuView view;
  std::set<const engine::GameObject*> seen;
  for (engine::GameObject* o : play::active_objects(world)) {
    // A canvas component marks the UI; a root named as a canvas is one too (the gameplay
    // scene's HUD is built as plain objects under "GameplayCanvas").
    auto* canvas = o->get<engine::Canvas>();
    const bool named = !o->parent() && o->name().ends_with("Canvas");
    if ((!canvas || !canvas->is_active_and_enabled()) && !named) continue;
    walk(*o, view, seen);
  }
  const std::string& keys = button_keys();
  for (std::size_t i = 0; i < view.buttons.size() && i < keys.size(); ++i) view.buttons[i].key = keys[i];
  return view;
}

std::vector<std::string> menu_lines(const MenuView& view, int width, int height) {
  std::vector<std::string> lines;
  if (width <= 0 || height <= 0) return lines;
  // The buttons come first: they are what a key acts on. With room, one a line with the
  // operations each runs; else in columns by name.
  const int rows_for_buttons = std::max(1, height - 2);
  const auto entry = [](const MenuButton& b) { return std::string("[") + (b.key ? b.key : ' ') + "] " + b.name; };
  if (view.buttons.empty()) {
    lines.emplace_back("  (no buttons)");
  } else if (static_cast<int>(view.buttons.size()) <= rows_for_buttons) {
    for (const MenuButton& b : view.buttons)
      lines.push_back(cut(entry(b) + (b.calls.empty() ? "" : "  (" + b.calls + ")"), width));
  } else {
    std::size_t longest = 0;
    for (const MenuButton& b : view.buttons) longest = std::max(longest, entry(b).size());
    const int column = static_cast<int>(std::min<std::size_t>(longest + 2, 40));
    const int columns = std::max(1, width / column);
    const int rows = std::min(rows_for_buttons, (static_cast<int>(view.buttons.size()) + columns - 1) / columns);
    for (int r = 0; r < rows; ++r) {
      std::string line;
      for (int c = 0; c < columns; ++c) {
        const std::size_t i = static_cast<std::size_t>(c * rows + r);
        if (i >= view.buttons.size()) break;
        std::string e = cut(entry(view.buttons[i]), column - 1);
        e.resize(static_cast<std::size_t>(column), ' ');
        line += e;
      }
      lines.push_back(cut(line, width));
    }
  }
  // Then the texts, run together on the lines left.
  if (view.texts.empty()) return lines;
  lines.emplace_back();
  std::string line = "  ";
  for (const MenuText& t : view.texts) {
    const std::string item = t.text + "  ";
    if (line.size() + item.size() > static_cast<std::size_t>(width) && line.size() > 2) {
      lines.push_back(line);
      line = "  ";
    }
    line += item;
  }
  lines.push_back(cut(line, width));
  if (static_cast<int>(lines.size()) > height) lines.resize(static_cast<std::size_t>(height));
  return lines;
}

}  // namespace app::terminal
