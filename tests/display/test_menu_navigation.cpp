// The keyboard's and controller's highlight on the menus, without a window: where each step
// leads among buttons laid out in a grid, which buttons it can reach (not those that cannot be
// pressed, nor those under a dialog), and that a highlight whose button went is dropped.
#include <gtest/gtest.h>

#include "display/MenuNavigation.h"
#include "display/UiLayout.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using display::NavStep;
using display::PixelRect;

namespace {

// A 2 x 3 grid read row by row (0 1 2 / 3 4 5), then a wide button alone below (6).
const std::vector<PixelRect> kGrid = {
    {0, 0, 100, 40},    {120, 0, 220, 40},   {240, 0, 340, 40},    {0, 60, 100, 100},
    {120, 62, 220, 98}, {240, 60, 340, 100}, {100, 130, 260, 170},
};

TEST(MenuNavigation, StepsLeadWhereTheArrowsPoint) {
  struct Case {
    int from;
    NavStep step;
    int to;
  };
  const Case cases[] = {
      {-1, NavStep::Next, 0}, {-1, NavStep::Down, 0}, {-1, NavStep::Left, 0},     // from none: the first
      {0, NavStep::Next, 1},  {6, NavStep::Next, 0},  {0, NavStep::Previous, 6},  // Tab wraps round
      {0, NavStep::Right, 1}, {1, NavStep::Down, 4},  {4, NavStep::Up, 1},
      {4, NavStep::Left, 3},  {3, NavStep::Right, 4}, {4, NavStep::Down, 6},
      {6, NavStep::Up, 4},    {2, NavStep::Right, 2}, {0, NavStep::Up, 0},  // nothing that way: stays
      {3, NavStep::Down, 6},  {7, NavStep::Next, 0},                        // a highlight no longer there starts over
  };
  for (const Case& c : cases)
    EXPECT_EQ(display::navigate(kGrid, c.from, c.step), c.to)
        << "from " << c.from << " step " << static_cast<int>(c.step);
  EXPECT_EQ(display::navigate({}, -1, NavStep::Next), -1);
  EXPECT_EQ(display::navigate({{0, 0, 10, 10}}, 0, NavStep::Next), 0);
}

class MenuButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = &world.create("Canvas");
    canvas->add<Canvas>();
    for (const auto& [name, x, y] : {std::tuple{"Play", -60.0f, 40.0f}, std::tuple{"Garage", 60.0f, 40.0f},
                                     std::tuple{"Settings", -60.0f, -40.0f}, std::tuple{"Quit", 60.0f, -40.0f}}) {
      GameObject& o = button(name, x, y);
      buttons[name] = &o;
    }
  }
  GameObject& button(const char* name, float x, float y) {
    GameObject& o = world.create(name, canvas);
    auto& rt = o.add<RectTransform>();
    rt.anchored_position = {x, y};
    rt.size = {80, 40};
    o.add<Image>();
    o.add<Button>().on_click.add([this, name] { pressed.push_back(name); });
    return o;
  }
  std::vector<display::UiElement> ui() { return display::layout_ui(world, {320, 240}); }
  std::vector<std::string> names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (GameObject* o : objects) out.push_back(o->name());
    return out;
  }

  World world;
  GameObject* canvas = nullptr;
  std::map<std::string, GameObject*> buttons;
  std::vector<std::string> pressed;
};

TEST_F(MenuButtons, OnlyButtonsThatCanBePressedNowAreReached) {
  using V = std::vector<std::string>;
  EXPECT_EQ(names(display::pressable_buttons(ui())), (V{"Play", "Garage", "Settings", "Quit"}));
  buttons["Garage"]->get<Button>()->interactable = false;
  buttons["Quit"]->set_active(false);
  EXPECT_EQ(names(display::pressable_buttons(ui())), (V{"Play", "Settings"}));

  // A dialog in front of the upper row: its own button is reached, those it covers are not.
  GameObject& dialog = world.create("Dialog", canvas);
  auto& rt = dialog.add<RectTransform>();
  rt.anchored_position = {0, 40};
  rt.size = {320, 60};
  dialog.add<Image>();
  GameObject& ok = world.create("OK", &dialog);
  ok.add<RectTransform>().size = {40, 30};
  ok.add<Image>();
  ok.add<Button>();
  EXPECT_EQ(names(display::pressable_buttons(ui())), (V{"OK", "Settings"}));
}

TEST_F(MenuButtons, HighlightFollowsTheStepsAndIsDroppedWhenItsButtonGoes) {
  display::MenuNavigation nav;
  EXPECT_EQ(nav.highlighted(ui()), nullptr);
  nav.step(ui(), NavStep::Right);
  EXPECT_EQ(nav.highlighted(ui()), buttons["Play"]);
  nav.step(ui(), NavStep::Right);
  EXPECT_EQ(nav.highlighted(ui()), buttons["Garage"]);
  nav.step(ui(), NavStep::Down);
  EXPECT_EQ(nav.highlighted(ui()), buttons["Quit"]);
  nav.step(ui(), NavStep::Next);
  EXPECT_EQ(nav.highlighted(ui()), buttons["Play"]);
  // Its button hidden: no highlight, and the next step starts from the first again.
  buttons["Play"]->set_active(false);
  EXPECT_EQ(nav.highlighted(ui()), nullptr);
  nav.step(ui(), NavStep::Down);
  EXPECT_EQ(nav.highlighted(ui()), buttons["Garage"]);
}

}  // namespace
