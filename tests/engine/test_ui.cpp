/*
 * Checks the engine's UI parts through their public calls: images, buttons, sliders, toggles, the
 * immediate-mode overlay, canvases and rect transforms. Each test builds its own World or Overlay,
 * so no state passes from one to the next. Listener tests capture local counters or vectors by
 * reference and compare what was heard. Overlay tests feed a control value in, draw again and read
 * what the control returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

TEST(Ui, FillAmountIsClampedSoAdditionsLandOnOne) {
  World world;
  Image& img = world.create("Gauge").add<Image>();
  img.set_fill_amount(0.9999993f);
  // The sum is about 1.01, so the clamp brings it to exactly 1, which lets callers compare a full
  // gauge with ==.
  img.set_fill_amount(img.fill_amount() + 0.01f);
  EXPECT_EQ(img.fill_amount(), 1.0f);
  img.set_fill_amount(-0.5f);
  EXPECT_EQ(img.fill_amount(), 0.0f);

  // A refill of 0.06 a step reads 0.96 after 16 steps and exactly 1 on the 17th.
  img.set_fill_amount(0);
  int steps = 0;
  // Seventeen steps of 0.06 would make 1.02, and the clamp turns that into 1. The limit of 100
  // ends the loop if the exact comparison never succeeds.
  while (img.fill_amount() != 1.0f && steps < 100) {
    img.set_fill_amount(img.fill_amount() + 0.06f);
    ++steps;
    if (steps == 16) {
      EXPECT_NEAR(img.fill_amount(), 0.96f, 1e-5);
    }
  }
  EXPECT_EQ(steps, 17);
}

TEST(Ui, PressReachesListenersOnlyOnALiveInteractableButton) {
  struct Case {
    const char* what;
    bool interactable, component_enabled, object_active, parent_active;
    bool pressed;
  };
  const std::vector<Case> cases = {
      {"live", true, true, true, true, true},
      {"not interactable", false, true, true, true, false},
      {"component disabled", true, false, true, true, false},
      {"object inactive", true, true, false, true, false},
      {"parent inactive", true, true, true, false, false},
  };
  // Each case starts from a live button and switches off at most one condition. A refused press
  // must both return false and leave the listener uncalled.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    GameObject& panel = world.create("Panel");
    GameObject& obj = world.create("Button", &panel);
    Button& b = obj.add<Button>();
    int clicks = 0;
    b.on_click.add([&] { ++clicks; });
    b.interactable = c.interactable;
    b.set_enabled(c.component_enabled);
    obj.set_active(c.object_active);
    panel.set_active(c.parent_active);
    EXPECT_EQ(b.press(), c.pressed);
    EXPECT_EQ(clicks, c.pressed ? 1 : 0);
  }
}

TEST(Ui, ListenersCanBeRemovedAndAddedWhileFiring) {
  World world;
  Button& b = world.create("Button").add<Button>();
  std::vector<std::string> heard;
  const int first = b.on_click.add([&] { heard.push_back("first"); });
  b.on_click.add([&] {
    heard.push_back("second");
    // Each run of this listener adds another one. The second press therefore hears one "late",
    // from the first press, while the one it adds itself stays silent.
    b.on_click.add([&] { heard.push_back("late"); });  // waits for the next press
  });
  b.press();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
  b.on_click.remove(first);
  heard.clear();
  b.press();
  EXPECT_EQ(heard, (std::vector<std::string>{"second", "late"}));
  b.on_click.remove_all();
  heard.clear();
  b.press();
  EXPECT_TRUE(heard.empty());
}

TEST(Ui, SliderClampsAndNotifiesChangesOnly) {
  World world;
  Slider& s = world.create("Slider").add<Slider>();
  s.min_value = 0;
  s.max_value = 5;
  std::vector<float> heard;
  s.on_value_changed.add([&](float v) { heard.push_back(v); });
  // With a range of 0 to 5, 7 is stored and reported as 5, the repeated 5 is silent, and -1 is
  // reported as 0. The silent set then changes the value without adding to the list.
  s.set_value(7);
  s.set_value(5);  // no change
  s.set_value(-1);
  s.set_value_silently(2.5f);
  EXPECT_EQ(heard, (std::vector<float>{5, 0}));
  EXPECT_EQ(s.value(), 2.5f);
  EXPECT_EQ(s.normalized_value(), 0.5f);
  s.whole_numbers = true;
  s.set_value(3.4f);
  EXPECT_EQ(s.value(), 3.0f);

  Toggle& t = world.create("Toggle").add<Toggle>();
  std::vector<bool> flips;
  t.on_value_changed.add([&](bool on) { flips.push_back(on); });
  // A new toggle is off, so the first call counts as a change and the repeat does not.
  t.set_on(true);
  t.set_on(true);
  t.set_on(false);
  EXPECT_EQ(flips, (std::vector<bool>{true, false}));
}

TEST(Ui, OverlayRecordsCallsAndFeedsBackPlayerInput) {
  Overlay o;
  auto draw = [&](float& red, bool& mirror) {
    o.begin_frame();
    o.label({10, 10, 200, 30}, "light red");
    red = o.horizontal_scrollbar({10, 40, 200, 20}, red, 0.1f, 0, 1);
    mirror = o.toggle({10, 70, 200, 30}, mirror, "Mirror reflection");
  };
  float red = 0.3f;
  bool mirror = true;
  draw(red, mirror);
  ASSERT_EQ(o.calls().size(), 3u);
  EXPECT_EQ(o.calls()[0].kind, Overlay::Kind::Label);
  EXPECT_EQ(o.calls()[1].value, 0.3f);
  EXPECT_EQ(o.calls()[1].size, 0.1f);
  EXPECT_EQ(o.calls()[1].max, 1.0f);
  EXPECT_EQ(o.calls()[2].text, "Mirror reflection");

  // Input is addressed by control, not by call: the label takes no index, so the scroll bar is
  // control 0 although it is calls()[1].
  o.set_control_value(0, 0.8f);  // the scroll bar
  o.set_control_value(1, 0.0f);  // the toggle
  draw(red, mirror);
  EXPECT_EQ(red, 0.8f);
  EXPECT_FALSE(mirror);
  draw(red, mirror);
  EXPECT_EQ(red, 0.8f) << "input is used once; the panel keeps the value";
  EXPECT_EQ(o.calls().size(), 3u) << "each frame starts a fresh record";
}

}  // namespace

namespace {

// Redraws its controls on every update and stores the returned value, because the overlay hands
// player input back only once.
struct TuningPanel : Behaviour<TuningPanel> {
  float intensity = 0.3f;
  void on_update() override {
    Overlay& o = Overlay::of(world());
    o.label({10, 10, 200, 30}, "frame:", OverlayStyle{25, Color::white()});
    intensity = o.horizontal_scrollbar({10, 40, 200, 20}, intensity, 0.1f, 0, 1);
  }
};

TEST(Ui, TheWorldsOverlayHoldsWhatTheLastFrameDrew) {
  World world;
  TuningPanel& panel = world.create("FrameCount").add<TuningPanel>();
  world.run_frames(3);
  Overlay& o = Overlay::of(world);
  // Three frames of two calls would leave six if the record were not emptied. The panel never
  // calls begin_frame itself.
  ASSERT_EQ(o.calls().size(), 2u) << "emptied at the start of every frame";
  EXPECT_EQ(o.calls()[0].style.font_size, 25);
  EXPECT_EQ(o.calls()[1].style.font_size, 0);
  o.set_control_value(0, 0.7f);
  world.step();
  EXPECT_EQ(panel.intensity, 0.7f);
  // A disabled panel gets no update, yet the record is still emptied, so nothing stale remains on
  // show.
  panel.set_enabled(false);
  world.step();
  EXPECT_TRUE(o.calls().empty());
}

TEST(Ui, CanvasSnapsPointsToWholePixelsAtItsScale) {
  World world;
  GameObject& root = world.create("Canvas");
  Canvas& canvas = root.add<Canvas>();
  GameObject& coin = world.create("Coin", &world.create("Panel", &root));
  // The canvas is found from a grandchild, past a panel that has none.
  ASSERT_EQ(Canvas::of(coin), &canvas);
  EXPECT_EQ(Canvas::of(world.create("Elsewhere")), nullptr);

  struct Case {
    float scale;
    Vector2 in, out;
  };
  // Points are scaled, rounded and scaled back. At scale 2, 10.4 becomes 20.8, then 21, then 10.5;
  // -3.6 becomes -7.2, then -7, then -3.5.
  const Case cases[] = {
      {1.0f, {10.4f, -3.6f}, {10.0f, -4.0f}},
      {2.0f, {10.4f, -3.6f}, {10.5f, -3.5f}},  // half units are whole pixels at twice the size
      {0.0f, {10.4f, -3.6f}, {10.4f, -3.6f}},  // no scale to snap to
  };
  for (const Case& c : cases) {
    canvas.scale_factor = c.scale;
    const Vector2 p = canvas.pixel_adjust_point(c.in);
    EXPECT_FLOAT_EQ(p.x, c.out.x) << c.scale;
    EXPECT_FLOAT_EQ(p.y, c.out.y) << c.scale;
  }
}

TEST(Ui, AnchoredPositionIn3DCarriesTheLocalDepth) {
  World world;
  GameObject& card = world.create("Card");
  card.transform().set_local_position({7, 8, 5});
  RectTransform& rect = card.add<RectTransform>();
  rect.anchored_position = {-375, -50};
  EXPECT_EQ(rect.anchored_position_3d(), Vector3(-375, -50, 5));
  // The depth goes to the transform, turning its z from 5 to 0, while x and y go only to
  // anchored_position.
  rect.set_anchored_position_3d({25, 10, 0});
  EXPECT_EQ(rect.anchored_position, Vector2(25, 10));
  EXPECT_EQ(card.transform().local_position(), Vector3(7, 8, 0)) << "x and y of the layout are the rect's own";
}

}  // namespace
