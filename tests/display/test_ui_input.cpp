/*
 * Checks where interface elements land in the window and which control a pointer reaches. The
 * UiLayout tests build a bare World, lay it out for a window size and compare pixel rectangles.
 * The Clicks tests put controls on a canvas, run a frame through render(), then send pointer
 * positions and look at the press count or the control's value. Element offsets have y up, while
 * rectangles and pointer positions have y down.
 */
#include <gtest/gtest.h>

#include "display/PointerInput.h"
#include "display/UiLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/display/DisplayFixture.h"

using namespace engine;
using display_test::DisplayTest;

namespace {

// Anchors and pivot keep their defaults, which centre the element: at is the offset of its centre
// from the parent's. {-60, 0} in a 320 x 240 picture puts the centre at pixel 100, 120.
RectTransform& element(World& w, const char* name, GameObject* parent, const Vector2& at, const Vector2& size) {
  GameObject& o = w.create(name, parent);
  auto& rt = o.add<RectTransform>();
  rt.anchored_position = at;
  rt.size = size;
  return rt;
}

// Gives the first element of that name as a reference into the vector, so the vector must outlive
// it. A missing name throws, which fails the test.
const display::UiElement& find(const std::vector<display::UiElement>& ui, const char* name) {
  for (const auto& e : ui)
    if (e.object && e.object->name() == name) return e;
  throw std::runtime_error(std::string("no element ") + name);
}

// Layout needs no GL: anchors, stretching, and a canvas scaled from its reference size.
TEST(UiLayout, AnchorsStretchAndReferenceScale) {
  World w;
  GameObject& canvas = w.create("Canvas");
  canvas.add<Canvas>();
  canvas.add<RectTransform>().size = {640, 360};  // designed at 640 x 360
  auto& corner = element(w, "Corner", &canvas, {10, -10}, {100, 50});
  corner.anchor_min = corner.anchor_max = {0, 1};
  corner.pivot = {0, 1};
  auto& strip = element(w, "Strip", &canvas, {0, 0}, {-20, 40});
  // The anchors lie apart in x, so size.x is added to the span between them: 640 - 20 = 620 units,
  // from 10 to 630, or pixels 20 to 1260.
  strip.anchor_min = {0, 0};
  strip.anchor_max = {1, 0};
  strip.pivot = {0.5f, 0};
  element(w, "Middle", &canvas, {0, 0}, {100, 100});

  const auto ui = display::layout_ui(w, {1280, 720});
  EXPECT_FLOAT_EQ(canvas.get<Canvas>()->scale_factor, 2.0f);
  const auto& c = find(ui, "Corner").rect;
  EXPECT_FLOAT_EQ(c.x0, 20);
  EXPECT_FLOAT_EQ(c.y0, 20);
  EXPECT_FLOAT_EQ(c.x1, 220);
  EXPECT_FLOAT_EQ(c.y1, 120);
  const auto& s = find(ui, "Strip").rect;
  EXPECT_FLOAT_EQ(s.x0, 20);
  EXPECT_FLOAT_EQ(s.x1, 1260);
  EXPECT_FLOAT_EQ(s.y1, 720);
  EXPECT_FLOAT_EQ(s.height(), 80);
  const auto& m = find(ui, "Middle").rect;
  EXPECT_FLOAT_EQ(m.x0, 540);
  EXPECT_FLOAT_EQ(m.y0, 260);

  // A wider window: the scale follows the height, the corner stays in its corner and the
  // strip stretches with the width.
  const auto wide = display::layout_ui(w, {1920, 720});
  // The width alone would give 1920 / 640 = 3; the height gives 720 / 360 = 2.
  EXPECT_FLOAT_EQ(canvas.get<Canvas>()->scale_factor, 2.0f);
  EXPECT_FLOAT_EQ(find(wide, "Corner").rect.x0, 20);
  // The canvas is now 1920 / 2 = 960 units wide; the strip ends 10 short of that, at 950 x 2 =
  // 1900.
  EXPECT_FLOAT_EQ(find(wide, "Strip").rect.x1, 1900);
  EXPECT_FLOAT_EQ(find(wide, "Middle").rect.x0, 860);
}

TEST(UiLayout, InactiveObjectsAndTheirChildrenAreLeftOut) {
  World w;
  GameObject& canvas = w.create("Canvas");
  canvas.add<Canvas>();
  GameObject& panel = element(w, "Panel", &canvas, {0, 0}, {100, 100}).game_object();
  element(w, "Inside", &panel, {0, 0}, {10, 10});
  panel.set_active(false);
  const auto ui = display::layout_ui(w, {100, 100});
  ASSERT_EQ(ui.size(), 1u);
  EXPECT_EQ(ui[0].object->name(), "Canvas");
}

// Clicks at a button's place, on its label, beside it, over a panel in front of it, on a
// button that cannot be pressed, and inside a group that is not interactable.
class Clicks : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    if (!display) return;
    canvas = &world.create("Canvas");
    canvas->add<Canvas>();
    GameObject& b = element(world, "Play", canvas, {-60, 0}, {80, 40}).game_object();
    b.add<Image>();
    button = &b.add<Button>();
    button->on_click.add([this] { ++presses; });
    element(world, "Label", &b, {0, 0}, {60, 20}).game_object().add<Text>().text = "Play";
  }
  void render() {
    world.step();
    display->render();
  }
  GameObject* canvas = nullptr;
  Button* button = nullptr;
  int presses = 0;
  // Button centre: 60 left of the middle of a 320 x 240 picture.
  static constexpr float kX = 100, kY = 120;
};

TEST_F(Clicks, ClickPressesTheButtonUnderThePointer) {
  render();
  display->click(kX, kY);
  EXPECT_EQ(presses, 1);
  display->click(kX + 5, kY + 3);  // on the label
  EXPECT_EQ(presses, 2);
  display->click(kX + 100, kY);  // beside it
  EXPECT_EQ(presses, 2);
}

TEST_F(Clicks, DownOnTheButtonUpElsewhereIsNoPress) {
  render();
  display->pointer().down(display->ui(), kX, kY);
  EXPECT_EQ(display->pointer().held(), &button->game_object());
  // The button spans x 60 to 140, so a release at 200 is off it and must not press, although the
  // button was held.
  display->pointer().up(display->ui(), kX + 100, kY);
  EXPECT_EQ(presses, 0);
}

TEST_F(Clicks, BlockedOrNotInteractableButtonsAreNotPressed) {
  button->interactable = false;
  render();
  display->click(kX, kY);
  EXPECT_EQ(presses, 0);

  button->interactable = true;
  auto& group = canvas->add<CanvasGroup>();
  // The button itself is interactable again, so only the group above it can stop this press.
  group.interactable = false;
  render();
  display->click(kX, kY);
  EXPECT_EQ(presses, 0);

  group.interactable = true;
  element(world, "Dialog", canvas, {0, 0}, {320, 240}).game_object().add<Image>();  // drawn after, on top
  render();
  display->click(kX, kY);
  EXPECT_EQ(presses, 0);
}

TEST_F(Clicks, SliderFollowsTheDragAndToggleFlips) {
  auto& s = element(world, "Volume", canvas, {0, -80}, {200, 20}).game_object().add<Slider>();
  float heard = -1;
  s.on_value_changed.add([&](float v) { heard = v; });
  auto& t = element(world, "Music", canvas, {100, 80}, {30, 30}).game_object().add<Toggle>();
  render();
  // The slider spans x 60..260 at y 200.
  display->pointer().down(display->ui(), 110, 200);
  // The pointer is (110 - 60) / 200 = 0.25 of the way along.
  EXPECT_NEAR(s.value(), 0.25f, 1e-4f);
  // 400 lies past the slider and past the picture: the held slider still follows and stops at its
  // end.
  display->pointer().move(display->ui(), 400, 200);
  EXPECT_FLOAT_EQ(s.value(), 1.0f);
  EXPECT_FLOAT_EQ(heard, 1.0f);
  display->pointer().up(display->ui(), 400, 200);
  display->click(260, 40);
  EXPECT_TRUE(t.is_on());
}

}  // namespace
