/*
 * Gives an already built menu tree its positions, colours and captions, choosing the treatment of
 * each object by its name and components. lay_out_menu_canvas walks the canvas's children as
 * screens, colours each one, and passes it to arrange, which places the buttons through place and
 * finishes them through dress. The home screen's other parts are placed last. Renaming an object
 * can therefore change where it lands.
 */
#include "content/MenuLayout.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Vector2 kDesign{1280.0f, 720.0f};
constexpr Vector2 kButton{260.0f, 72.0f};
constexpr Vector2 kLevelButton{200.0f, 90.0f};
constexpr Vector2 kPanel{760.0f, 460.0f};
// Four 260-wide buttons with gaps of 20 span 1100, and five 200-wide ones with gaps of 24 span
// 1096, both within 1280. The centring offsets 1.5 and 2.0 in arrange are (columns - 1) / 2 and
// must follow these counts.
constexpr int kColumns = 4;
constexpr int kLevelColumns = 5;

const Color kBackdrop{0.08f, 0.10f, 0.16f, 1.0f};
const Color kPanelColour{0.14f, 0.17f, 0.26f, 0.97f};
const Color kButtonColour{0.90f, 0.55f, 0.12f, 1.0f};
const Color kLevelColour{0.25f, 0.55f, 0.85f, 1.0f};
const Color kBackColour{0.55f, 0.58f, 0.65f, 1.0f};

engine::RectTransform& rect(GameObject& o) {
  if (auto* r = o.get<engine::RectTransform>()) return *r;
  return o.add<engine::RectTransform>();
}

// Both anchors share one point, by default the parent's centre, and `at` is the offset from it.
// The pivot is left as it was.
void place(GameObject& o, Vector2 at, Vector2 size, Vector2 anchor = {0.5f, 0.5f}) {
  engine::RectTransform& r = rect(o);
  r.anchor_min = r.anchor_max = anchor;
  r.anchored_position = at;
  r.size = size;
}

// Case matters: either spelling of "back" counts anywhere in the name, "Close" only at its start.
bool is_back(std::string_view name) {
  return name.find("back") != std::string_view::npos || name.find("Back") != std::string_view::npos ||
         name.starts_with("Close");
}

// The mode cards, dealt from above the screen onto one row (their anchored y ends at -50).
constexpr std::string_view kCards[] = {"arenaMod", "whirlpoolMod", "stuntMod", "raceMod", "freeMod"};
// Beyond the canvas's top edge, which lies 360 above the centre.
constexpr float kCardsAbove = 560.0f;

// The index is also the card's place in the row, left to right. A new card needs the loop bound
// here and the centring in arrange changed too.
int card_index(std::string_view name) {
  for (int i = 0; i < 5; ++i)
    if (kCards[i] == name) return i;
  return -1;
}

// A button's face and a caption (`caption`, else its name) unless it carries a text of its own;
// an empty text of its own (a lockable button's label) gets the caption.
void dress(engine::World& w, GameObject& button, const Color& colour, std::string caption = {}) {
  // An image the button already has keeps its colour.
  if (!button.get<engine::Image>()) button.add<engine::Image>().color = colour;
  if (caption.empty()) caption = button.name();
  for (GameObject* child : button.children())
    if (auto* t = child->get<engine::Text>()) {
      // The first child with a text is taken as the label, and returning here prevents a second
      // caption on top of it.
      if (t->text.empty()) t->text = caption;
      t->alignment = engine::Text::Alignment::MiddleCenter;
      return;
    }
  auto& label = w.create("Caption", &button).add<engine::Text>();
  label.text = caption;
  label.font_size = 20;
  label.alignment = engine::Text::Alignment::MiddleCenter;
}

// Buttons directly under `parent` in a grid from the top, back buttons in the corner; level
// containers' buttons in rows of five below the title row.
void arrange(engine::World& w, GameObject& parent) {
  int slot = 0, corner = 0;
  // Iterates over a copy because dress creates objects during the loop.
  for (GameObject* child : std::vector<GameObject*>(parent.children())) {
    if (child->get<engine::Button>()) {
      if (const int card = card_index(child->name()); card >= 0) {
        // Card 0 sits at x = -472, card 2 at 0 and card 4 at 472, with 20 between neighbours.
        place(*child, {(static_cast<float>(card) - 2.0f) * 236.0f, kCardsAbove}, {216.0f, 120.0f});
        dress(w, *child, kButtonColour);
      } else if (is_back(child->name())) {
        // The first corner button is at x = 110, the next at 280. They use no grid slot, so the
        // grid has no holes.
        place(*child, {110.0f + 170.0f * static_cast<float>(corner++), -50.0f}, {150.0f, 56.0f}, {0.0f, 1.0f});
        dress(w, *child, kBackColour);
      } else {
        const int col = slot % kColumns, row = slot / kColumns;
        ++slot;
        // The lower start keeps the grid clear of the cards once they rest at -50.
        const float top = parent.name() == "ModeSelectionScreen" ? -170.0f : 140.0f;
        // Slot 5 is column 1, row 1: x = -0.5 * 280 = -140, and y = 140 - 100 = 40.
        place(*child, {(static_cast<float>(col) - 1.5f) * (kButton.x + 20.0f), top - static_cast<float>(row) * 100.0f},
              kButton);
        dress(w, *child, kButtonColour);
      }
      continue;
    }
    if (child->name() == "levelParent" || child->name() == "transformationLevelsParent") {
      int k = 0;
      for (GameObject* level : child->children()) {
        const int col = k % kLevelColumns, row = k / kLevelColumns;
        ++k;
        place(*level, {(static_cast<float>(col) - 2.0f) * (kLevelButton.x + 24.0f), 170.0f - static_cast<float>(row) * 110.0f},
              kLevelButton);
        // k is already incremented, so captions count from 1: the seventh child is at column 1,
        // row 1 and reads "7".
        dress(w, *level, kLevelColour, std::to_string(k));
      }
    }
  }
}

bool is_panel(std::string_view name) {
  return name.ends_with("_Dialoug") || name == "store" || name.ends_with("Message") || name.ends_with("Unlocked");
}

}  // namespace

// Call once, after the tree is complete: objects added later get no place, and a second call would
// add another Canvas and another Title.
void lay_out_menu_canvas(engine::World& w, GameObject& canvas) {
  canvas.add<engine::Canvas>();
  place(canvas, {0.0f, 0.0f}, kDesign);
  for (GameObject* screen : canvas.children()) {
    auto& backdrop = screen->get<engine::Image>() ? *screen->get<engine::Image>() : screen->add<engine::Image>();
    if (is_panel(screen->name())) {
      place(*screen, {0.0f, 0.0f}, kPanel);
      backdrop.color = kPanelColour;
    } else {
      // A full screen gets only its colour here; its rectangle stays as it was.
      backdrop.color = kBackdrop;
    }
    arrange(w, *screen);
  }
  // Screens whose parts are not buttons: the balance and the lights of the home screen.
  if (GameObject* home = canvas.find_child("main_menu_screen")) {
    if (GameObject* coins = home->find_child("Coins")) {
      place(*coins, {-120.0f, -40.0f}, {200.0f, 50.0f}, {1.0f, 1.0f});
      coins->get<engine::Text>()->font_size = 28;
    }
    if (GameObject* logo = home->find_child("MMLogo")) {
      place(*logo, {0.0f, 260.0f}, {420.0f, 120.0f});
      logo->get<engine::Image>()->color = kLevelColour;
      auto& title = w.create("Title", logo).add<engine::Text>();
      title.text = "TORQUEBOUND";
      title.font_size = 48;
      title.alignment = engine::Text::Alignment::MiddleCenter;
    }
    float y = -120.0f;
    for (const char* light : {"MMButtonsLight", "PlayButtonLight", "LeftLight", "RightLight"})
      if (GameObject* o = home->find_child(light)) {
        place(*o, {0.0f, y}, {600.0f, 6.0f});
        // y moves only for lights that exist, so a missing one leaves no gap in the stack.
        y -= 14.0f;
      }
  }
}

}  // namespace content
