// What the window makes of an interface object's transform (local position, rotation, scale),
// of a canvas inside another (a viewport that clips) and of long texts; and several fingers on
// the UI at once.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/display/DisplayFixture.h"
#include "display/PointerInput.h"
#include "display/UiLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using display_test::DisplayTest;

namespace {

RectTransform& element(World& w, const char* name, GameObject* parent, const Vector2& at, const Vector2& size) {
  GameObject& o = w.create(name, parent);
  auto& rt = o.add<RectTransform>();
  rt.anchored_position = at;
  rt.size = size;
  return rt;
}

const display::UiElement& find(const std::vector<display::UiElement>& ui, const char* name) {
  for (const auto& e : ui)
    if (e.object && e.object->name() == name) return e;
  throw std::runtime_error(std::string("no element ") + name);
}

struct Box {
  float x0, y0, x1, y1;
};

// A 200 x 100 window, one canvas unit a pixel; a 40 x 20 panel in the middle with a 10 x 10
// child in its top right corner.
struct Motion : ::testing::Test {
  World w;
  GameObject& canvas = w.create("Canvas");
  GameObject* panel = nullptr;
  void SetUp() override {
    canvas.add<Canvas>();
    panel = &element(w, "Panel", &canvas, {0, 0}, {40, 20}).game_object();
    auto& corner = element(w, "Corner", panel, {0, 0}, {10, 10});
    corner.anchor_min = corner.anchor_max = corner.pivot = {1, 1};
  }
  Box bounds(const char* name) {
    const auto b = find(display::layout_ui(w, {200, 100}), name).bounds();
    return {b.x0, b.y0, b.x1, b.y1};
  }
};

TEST_F(Motion, LocalPositionScaleAndRotationMoveTheElementAndItsChildren) {
  struct Case {
    const char* what;
    Vector3 position, scale, euler;
    Box panel, corner;
  };
  const Case cases[] = {
      {"as placed", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {80, 40, 120, 60}, {110, 40, 120, 50}},
      // y up in the canvas is up in the window.
      {"moved", {30, 10, 5}, {1, 1, 1}, {0, 0, 0}, {110, 30, 150, 50}, {140, 30, 150, 40}},
      // About the pivot, the middle: the corner comes in with the panel.
      {"half size", {0, 0, 0}, {0.5f, 0.5f, 1}, {0, 0, 0}, {90, 45, 110, 55}, {105, 45, 110, 50}},
      {"nothing", {0, 0, 0}, {0, 0, 1}, {0, 0, 0}, {100, 50, 100, 50}, {100, 50, 100, 50}},
      // A quarter turn about z (anticlockwise on screen): 20 wide, 40 high; the top right
      // corner goes to the top left.
      {"turned", {0, 0, 0}, {1, 1, 1}, {0, 0, 90}, {90, 30, 110, 70}, {90, 30, 100, 40}},
      // Turned edge-on about y it is a line.
      {"edge-on", {0, 0, 0}, {1, 1, 1}, {0, 90, 0}, {100, 40, 100, 60}, {100, 40, 100, 50}},
  };
  for (const Case& c : cases) {
    panel->transform().set_local_position(c.position);
    panel->transform().set_local_scale(c.scale);
    panel->transform().set_local_euler_angles(c.euler);
    for (const auto& [name, want] : {std::pair{"Panel", c.panel}, std::pair{"Corner", c.corner}}) {
      const Box got = bounds(name);
      EXPECT_NEAR(got.x0, want.x0, 0.01f) << c.what << " " << name;
      EXPECT_NEAR(got.y0, want.y0, 0.01f) << c.what << " " << name;
      EXPECT_NEAR(got.x1, want.x1, 0.01f) << c.what << " " << name;
      EXPECT_NEAR(got.y1, want.y1, 0.01f) << c.what << " " << name;
    }
  }
}

TEST_F(Motion, HitsFollowTheElementAsDrawn) {
  panel->add<Image>();
  auto& button = panel->add<Button>();
  panel->transform().set_local_euler_angles({0, 0, 90});  // now x 90..110, y 30..70
  const auto ui = display::layout_ui(w, {200, 100});
  EXPECT_EQ(display::control_at(ui, 100, 35), &button.game_object());
  EXPECT_EQ(display::control_at(ui, 85, 50), nullptr) << "where it lay before it turned";
  EXPECT_EQ(display::control_at(ui, 115, 50), nullptr);
}

TEST_F(Motion, ACanvasInsideAnotherClipsWhatItHolds) {
  GameObject& port = element(w, "Viewport", &canvas, {0, 0}, {100, 40}).game_object();  // x 50..150
  port.add<Canvas>();
  GameObject& row = element(w, "Row", &port, {0, 0}, {100, 40}).game_object();
  GameObject& item = element(w, "Item", &row, {0, 0}, {20, 20}).game_object();
  item.add<Image>();
  auto& b = item.add<Button>();
  row.transform().set_local_position({-80, 0, 0});  // the item now at x 60..80 ... and beyond
  auto ui = display::layout_ui(w, {200, 100});
  const auto& e = find(ui, "Item");
  ASSERT_TRUE(e.clipped);
  EXPECT_FLOAT_EQ(e.clip.x0, 50);
  EXPECT_FLOAT_EQ(e.clip.x1, 150);
  EXPECT_EQ(display::control_at(ui, 25, 50), nullptr);  // 10..30: outside the viewport
  row.transform().set_local_position({-40, 0, 0});      // 50..70: half inside
  ui = display::layout_ui(w, {200, 100});
  EXPECT_EQ(display::control_at(ui, 45, 50), nullptr);
  EXPECT_EQ(display::control_at(ui, 55, 50), &b.game_object());
  EXPECT_FALSE(find(ui, "Viewport").clipped) << "a viewport is not cut by itself";
}

// Drawn: a red element turned and shrunk, a green one clipped by its viewport, a long text
// wrapped inside its rectangle.
class MotionDrawn : public DisplayTest {};

TEST_F(MotionDrawn, MovedClippedAndWrappedElementsAreDrawnWhereTheyAreLaidOut) {
  if (!display) return;
  GameObject& canvas = world.create("Canvas");
  canvas.add<Canvas>();
  // A 100 x 20 bar turned upright: 20 wide, 100 high, in the middle of the 320 x 240 picture.
  GameObject& bar = element(world, "Bar", &canvas, {0, 0}, {100, 20}).game_object();
  bar.add<Image>().color = {1, 0, 0, 1};
  bar.transform().set_local_euler_angles({0, 0, 90});
  // A green square half out of a viewport at the left: x 20..60 shows, 0..20 does not.
  auto& port = element(world, "Viewport", &canvas, {-120, 0}, {40, 40});  // x 20..60
  port.game_object().add<Canvas>();
  GameObject& square = element(world, "Square", &port.game_object(), {-20, 0}, {40, 40}).game_object();  // 0..40
  square.add<Image>().color = {0, 1, 0, 1};
  // A text of many words in a box 100 wide at the right: it must go down, not across.
  auto& box = element(world, "Words", &canvas, {100, 0}, {100, 200});  // x 210..310
  auto& words = box.game_object().add<Text>();
  words.text = "many words that would run far past the right side of the picture";
  words.font_size = 16;
  frame();
  EXPECT_GT(at(160, 80).r, 200) << "the upright bar's top";
  EXPECT_LT(at(200, 120).r, 100) << "where the bar lay before it turned";
  EXPECT_GT(at(30, 120).g, 200) << "inside the viewport";
  EXPECT_LT(at(10, 120).g, 100) << "outside the viewport";
  // Wrapped: white pixels on several lines inside the box, none right of it.
  int lines_with_ink = 0, ink_outside = 0;
  for (int y = 20; y < 220; y += 4) {
    bool ink = false;
    for (int x = 210; x < 310; ++x) ink = ink || at(x, y).r > 150;
    lines_with_ink += ink ? 1 : 0;
  }
  for (int y = 0; y < kHeight; ++y)
    for (int x = 312; x < kWidth; ++x) ink_outside += at(x, y).r > 150 ? 1 : 0;
  EXPECT_GE(lines_with_ink, 8);
  EXPECT_EQ(ink_outside, 0);
}

// A radial fill sweeps clockwise from the top within its rectangle, and turns with it.
TEST_F(MotionDrawn, ARadialFillStaysInItsRectangleAndTurnsWithIt) {
  if (!display) return;
  GameObject& canvas = world.create("Canvas");
  canvas.add<Canvas>();
  GameObject& dial = element(world, "Dial", &canvas, {0, 0}, {100, 100}).game_object();  // x 110..210, y 70..170
  auto& img = dial.add<Image>();
  img.color = {1, 1, 0, 1};
  img.fill_direction = Image::FillDirection::Radial;
  img.set_fill_amount(0.25f);
  frame();
  EXPECT_GT(at(195, 100).r, 200) << "the top right quarter";
  EXPECT_LT(at(130, 90).r, 100) << "not the top left";
  EXPECT_LT(at(190, 150).r, 100) << "not the bottom right";
  EXPECT_LT(at(215, 90).r, 100) << "nothing outside the rectangle";
  // A quarter turn clockwise on screen (-90 about z): the filled quarter is now the bottom right.
  dial.transform().set_local_euler_angles({0, 0, -90});
  frame();
  EXPECT_GT(at(195, 140).r, 200);
  EXPECT_LT(at(195, 100).r, 100);
}

// Two fingers: one holds the gas while the other presses and lets go of a button; the mouse is
// a pointer of its own.
class Fingers : public DisplayTest {};

TEST_F(Fingers, EachFingerHoldsAndPressesOnItsOwn) {
  if (!display) return;
  GameObject& canvas = world.create("Canvas");
  canvas.add<Canvas>();
  GameObject& gas = element(world, "gas", &canvas, {100, 0}, {60, 60}).game_object();  // x 230..290
  gas.add<Image>();
  gas.add<Button>();
  GameObject& left = element(world, "left", &canvas, {-100, 0}, {60, 60}).game_object();  // x 30..90
  left.add<Image>();
  int left_presses = 0;
  left.add<Button>().on_click.add([&] { ++left_presses; });
  frame();
  auto& p = display->pointer();
  p.down(display->ui(), 260, 120, 7);
  p.down(display->ui(), 60, 120, 9);
  EXPECT_TRUE(p.is_held(&gas));
  EXPECT_TRUE(p.is_held(&left));
  EXPECT_EQ(p.pointers_down(), 2u);
  EXPECT_EQ(p.held(), nullptr) << "the mouse holds nothing";
  p.move(display->ui(), 62, 118, 9);
  p.up(display->ui(), 62, 118, 9);
  EXPECT_EQ(left_presses, 1);
  EXPECT_TRUE(p.is_held(&gas)) << "the first finger still holds the gas";
  EXPECT_FALSE(p.is_held(&left));
  // The mouse presses beside the held gas; the finger's hold is untouched.
  display->click(60, 120);
  EXPECT_EQ(left_presses, 2);
  EXPECT_EQ(p.all_held(), std::vector<GameObject*>{&gas});
  p.up(display->ui(), 400, 400, 7);  // lifted off the gas: no press, nothing held
  EXPECT_TRUE(p.all_held().empty());
  p.up(display->ui(), 60, 120, 9);  // a finger already lifted: nothing
  EXPECT_EQ(left_presses, 2);
}

}  // namespace
