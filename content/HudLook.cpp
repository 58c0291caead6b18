#include "content/HudLook.h"

#include <string>
#include <tuple>
#include <utility>

#include "content/SceneKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "platform/vehicles/TouchAxisButton.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// The menu's design size and colours.
constexpr Vector2 kDesign{1920.0f, 1080.0f};
constexpr Color kDialog{0.09f, 0.13f, 0.26f, 0.97f};
constexpr Color kPlay{1.0f, 0.55f, 0.10f};
constexpr Color kBlue{0.17f, 0.50f, 0.92f};
constexpr Color kGreen{0.28f, 0.72f, 0.30f};
constexpr Color kRed{0.86f, 0.26f, 0.24f};
constexpr Color kBadge{0.10f, 0.11f, 0.15f, 0.75f};
constexpr Color kGold{1.0f, 0.82f, 0.20f};

struct Hud {
  GameObject& root;

  // Hidden parts too: while the scene is built nothing of it is active yet.
  GameObject* find(const std::string& path) const { return root.find_child(path); }
  // A holder that only groups others covers the whole canvas.
  void cover(const std::string& path) const {
    if (GameObject* o = find(path)) kit::stretch(*o);
  }
  void button(const std::string& path, Vector2 anchor, Vector2 offset, Vector2 size, Color color,
              const std::string& caption, int text = 36) const {
    if (GameObject* o = find(path)) {
      kit::at(*o, anchor, offset, size);
      kit::face(*o, color, caption, text);
    }
  }
  void dialog(const std::string& path, Vector2 size) const {
    if (GameObject* o = find(path)) {
      kit::at(*o, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
      kit::paint(*o, kDialog);
    }
  }
  void counter(const std::string& path, Vector2 anchor, Vector2 offset, Vector2 size, int text) const {
    if (GameObject* o = find(path)) {
      kit::at(*o, anchor, offset, size);
      kit::label(*o, "", text, kGold);
    }
  }
  void badge(const std::string& path, Vector2 anchor, Vector2 offset, Vector2 size) const {
    if (GameObject* o = find(path)) {
      kit::at(*o, anchor, offset, size);
      kit::paint(*o, kBadge);
    }
  }
};

}  // namespace

void dress_gameplay_hud(GameObject& root) {
  if (!root.get<engine::Canvas>()) root.add<engine::Canvas>();
  if (!root.get<engine::RectTransform>()) root.add<engine::RectTransform>().size = kDesign;
  const Hud hud{root};
  constexpr Vector2 kSmall{150.0f, 90.0f};
  constexpr Vector2 kWide{320.0f, 100.0f};
  constexpr Vector2 kPad{200.0f, 200.0f};    // an arrow or a pedal
  constexpr Vector2 kPedal{200.0f, 300.0f};  // the gas, a thumb's long press
  constexpr Vector2 kKey{150.0f, 110.0f};    // a stick or rudder key

  // Always on in play: pause, reset and camera at the top right; the counters at the top left.
  for (const char* group : {"GamePlayButtons", "gp_1", "gp_2", "gp_3"}) hud.cover(group);
  hud.button("gp_1/PauseButton", {1.0f, 1.0f}, {-24.0f, -24.0f}, kSmall, kBlue, "Pause", 32);
  hud.button("gp_2/ResetButton", {1.0f, 1.0f}, {-190.0f, -24.0f}, kSmall, kPlay, "Reset", 32);
  hud.button("gp_3/CameraButton", {1.0f, 1.0f}, {-356.0f, -24.0f}, kSmall, kGreen, "Camera", 32);
  // Free mode's counters: what is counted on the left of the plate, the count on the right.
  for (const auto& [plate, count, y, caption] : {std::tuple{"CoinCountObj", "CoinCountObj/CoinCountText", -110.0f, "Coins"},
                                                 std::tuple{"RingCountObj", "RingCountObj/RingCountText", -196.0f, "Rings"}}) {
    hud.badge(plate, {0.0f, 1.0f}, {24.0f, y}, {270.0f, 70.0f});
    if (GameObject* o = hud.find(plate)) kit::label(*o, std::string("  ") + caption, 30, {1, 1, 1, 1}, engine::Text::Alignment::MiddleLeft);
    hud.counter(count, {1.0f, 0.5f}, {0.0f, 0.0f}, {130.0f, 60.0f}, 36);
    if (GameObject* o = hud.find(count)) o->get<engine::Text>()->alignment = engine::Text::Alignment::MiddleCenter;
  }
  // The wallet at the top left corner, free mode's counters under it; each plate says what it
  // counts on its left and shows the count on its right.
  hud.badge("coinText", {0.0f, 1.0f}, {164.0f, -24.0f}, {130.0f, 70.0f});
  if (GameObject* wallet = hud.find("coinText")) {
    kit::label(*wallet, "", 36, kGold, engine::Text::Alignment::MiddleCenter);
    // The caption is a plate of its own left of the number (the number is the controller's).
    GameObject& caption = root.world().create("coinTextCaption", wallet);
    kit::at(caption, {0.0f, 0.5f}, {0.0f, 0.0f}, {140.0f, 70.0f}).pivot = {1.0f, 0.5f};
    kit::paint(caption, kBadge);
    kit::label(caption, "  Wallet", 30, {1, 1, 1, 1}, engine::Text::Alignment::MiddleLeft);
  }
  if (GameObject* filler = hud.find("parkingFiller")) {
    kit::at(*filler, {0.5f, 1.0f}, {0.0f, -30.0f}, {600.0f, 24.0f});
    kit::paint(*filler, kGreen);
  }

  // Each vehicle's panel covers the screen; its controls sit where thumbs rest: steering at the
  // bottom left, pedals at the bottom right, switches under the top right row.
  for (const char* panel : {"carControls", "carControls/CarCanvas", "bikeControls", "bikeControls/bikePanel",
                            "robotControls", "planeControls", "planeControls/planeControls child 0",
                            "planeControls/planeControls child 1", "planeControls/planeControls child 2",
                            "forkLifterControls"})
    hud.cover(panel);
  for (const char* pedals : {"carControls/CarCanvas", "bikeControls/bikePanel"}) {
    const std::string p = pedals;
    hud.button(p + "/left", {0.0f, 0.0f}, {32.0f, 32.0f}, kPad, kBadge, "<", 80);
    hud.button(p + "/right", {0.0f, 0.0f}, {264.0f, 32.0f}, kPad, kBadge, ">", 80);
    hud.button(p + "/gas", {1.0f, 0.0f}, {-32.0f, 32.0f}, kPedal, kGreen, "Gas", 44);
    hud.button(p + "/brake", {1.0f, 0.0f}, {-264.0f, 32.0f}, kPad, kRed, "Brake", 40);
  }
  hud.button("carControls/CarCanvas/handbrake", {1.0f, 0.0f}, {-264.0f, 256.0f}, {200.0f, 110.0f}, kBadge,
             "Handbrake", 30);
  if (GameObject* wheel = hud.find("carControls/CarCanvas/wheel"))
    kit::at(*wheel, {0.0f, 0.0f}, {32.0f, 72.0f}, {432.0f, 120.0f});
  // The scheme button names the scheme it switches to.
  for (const auto& [name, caption] : {std::pair{"steeringButton", "Wheel"}, std::pair{"arrowButton", "Arrows"},
                                      std::pair{"tiltButton", "Tilt"}})
    hud.button(std::string("carControls/") + name, {0.0f, 0.0f}, {32.0f, 264.0f}, {200.0f, 90.0f}, kBlue,
               std::string("Steer: ") + caption, 28);
  hud.button("carControls/CameraButton", {1.0f, 1.0f}, {-356.0f, -24.0f}, kSmall, kGreen, "Camera", 32);

  // The robot walks forward and back on the right, turns on the left.
  hud.button("robotControls/turnLeft", {0.0f, 0.0f}, {32.0f, 32.0f}, kPad, kBadge, "<", 80);
  hud.button("robotControls/turnRight", {0.0f, 0.0f}, {264.0f, 32.0f}, kPad, kBadge, ">", 80);
  hud.button("robotControls/forward", {1.0f, 0.0f}, {-32.0f, 32.0f}, kPedal, kGreen, "Walk", 44);
  hud.button("robotControls/back", {1.0f, 0.0f}, {-264.0f, 32.0f}, kPad, kRed, "Back", 40);

  // The aeroplane: the stick as a cross at the bottom left, the rudder beside it, the throttle
  // bar and boost on the right, the view switch under the top right row.
  const std::string stick = "planeControls/planeControls child 0/";
  hud.button(stick + "noseDown", {0.0f, 0.0f}, {196.0f, 264.0f}, kKey, kBadge, "Dive", 30);
  hud.button(stick + "noseUp", {0.0f, 0.0f}, {196.0f, 32.0f}, kKey, kBadge, "Climb", 30);
  hud.button(stick + "rollLeft", {0.0f, 0.0f}, {32.0f, 148.0f}, kKey, kBadge, "<", 64);
  hud.button(stick + "rollRight", {0.0f, 0.0f}, {360.0f, 148.0f}, kKey, kBadge, ">", 64);
  const std::string rudder = "planeControls/planeControls child 1/";
  hud.button(rudder + "yawLeft", {0.0f, 0.0f}, {560.0f, 32.0f}, kKey, kBadge, "Yaw <", 28);
  hud.button(rudder + "yawRight", {0.0f, 0.0f}, {724.0f, 32.0f}, kKey, kBadge, "Yaw >", 28);
  if (GameObject* throttle = hud.find("planeControls/planeControls child 3"))
    kit::at(*throttle, {1.0f, 0.0f}, {-32.0f, 264.0f}, {420.0f, 60.0f});
  if (GameObject* caption = hud.find("planeControls/planeControls child 2/throttleCaption")) {
    kit::at(*caption, {1.0f, 0.0f}, {-32.0f, 330.0f}, {420.0f, 50.0f});
    kit::label(*caption, "Throttle", 30, {1, 1, 1, 1}, engine::Text::Alignment::MiddleRight);
  }
  hud.button("planeControls/planeControls child 2/boostButton", {1.0f, 0.0f}, {-32.0f, 32.0f}, {200.0f, 200.0f},
             kRed, "Boost", 40);
  if (GameObject* gauge = hud.find("planeControls/planeControls child 2/boostButton/boostGauge")) {
    kit::stretch(*gauge, {0.0f, 0.0f}, {1.0f, 1.0f}, 12.0f);
    kit::paint(*gauge, kGold);
  }
  if (GameObject* view = hud.find("planeControls/planeControls child 2/planeCamButton")) {
    kit::at(*view, {1.0f, 1.0f}, {-24.0f, -140.0f}, {320.0f, 80.0f});
    kit::paint(*view, kBadge);
    kit::label(*view, "Cockpit view  ", 30, {1, 1, 1, 1}, engine::Text::Alignment::MiddleRight);
  }

  // The forklift: the switch between driving and lifting, and the fork's up and down.
  if (GameObject* o = hud.find("ForklifterActiveButton")) {
    kit::at(*o, {1.0f, 1.0f}, {-24.0f, -140.0f}, {320.0f, 80.0f});
    kit::paint(*o, kBadge);
    kit::label(*o, "Lift the fork  ", 30, {1, 1, 1, 1}, engine::Text::Alignment::MiddleRight);
  }
  hud.button("forkLifterControls/liftUp", {1.0f, 0.0f}, {-32.0f, 264.0f}, kPad, kGreen, "Up", 44);
  hud.button("forkLifterControls/liftDown", {1.0f, 0.0f}, {-32.0f, 32.0f}, kPad, kRed, "Down", 44);
  hud.dialog("planeHealthsheet", {900.0f, 420.0f});
  hud.button("planeHealthsheet/HealthButton", {0.5f, 0.0f}, {0.0f, 40.0f}, kWide, kGreen, "OK");
  if (GameObject* ready = hud.find("ready")) kit::at(*ready, {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 200.0f});

  // The objective before the start, the aeroplane's count-down.
  hud.dialog("objective_dailoug", {1100.0f, 520.0f});
  if (GameObject* text = hud.find("objective_dailoug/objectives")) {
    kit::at(*text, {0.5f, 1.0f}, {0.0f, -40.0f}, {1000.0f, 300.0f});
    kit::label(*text, "", 44);
  }
  hud.button("objective_dailoug/OkButton", {0.5f, 0.0f}, {0.0f, 40.0f}, kWide, kPlay, "OK", 44);
  hud.cover("countDown");
  hud.button("countDown/StartButton", {0.5f, 0.0f}, {0.0f, 160.0f}, kWide, kGreen, "Start", 44);

  // The dialogs of a pause, a win and a failure, their buttons side by side along the bottom.
  hud.dialog("pause_dailoug", {1000.0f, 460.0f});
  hud.button("pause_dailoug/ResumeButton", {0.5f, 0.0f}, {-340.0f, 40.0f}, kWide, kGreen, "Resume");
  hud.button("pause_dailoug/RestartButton", {0.5f, 0.0f}, {0.0f, 40.0f}, kWide, kPlay, "Restart");
  hud.button("pause_dailoug/HomeButton", {0.5f, 0.0f}, {340.0f, 40.0f}, kWide, kRed, "Home");
  hud.dialog("level_complete", {1000.0f, 460.0f});
  hud.button("level_complete/NextBtn", {0.5f, 0.0f}, {-340.0f, 40.0f}, kWide, kGreen, "Next");
  hud.button("level_complete/RestartButton", {0.5f, 0.0f}, {0.0f, 40.0f}, kWide, kPlay, "Restart");
  hud.button("level_complete/HomeButton", {0.5f, 0.0f}, {340.0f, 40.0f}, kWide, kRed, "Home");
  hud.dialog("level_fail", {1000.0f, 460.0f});
  hud.button("level_fail/RestartButton", {0.5f, 0.0f}, {-170.0f, 40.0f}, kWide, kPlay, "Restart");
  hud.button("level_fail/HomeButton", {0.5f, 0.0f}, {170.0f, 40.0f}, kWide, kRed, "Home");
  hud.dialog("rate_us_dialoug", {900.0f, 420.0f});
  hud.button("rate_us_dialoug/RateButton", {0.5f, 0.0f}, {-170.0f, 40.0f}, kWide, kGreen, "Rate");
  hud.button("rate_us_dialoug/NotNowButton", {0.5f, 0.0f}, {170.0f, 40.0f}, kWide, kBadge, "Not Now");
}

void dress_shoot_hud(GameObject& canvas) {
  const Hud hud{canvas};
  if (GameObject* count = hud.find("enemyCount")) {
    kit::at(*count, {0.5f, 1.0f}, {0.0f, -24.0f}, {400.0f, 70.0f});
    kit::label(*count, "", 40, kGold);
  }
  // Under the count, clear of the walking pad at the bottom.
  if (GameObject* health = hud.find("healthFiller")) {
    kit::at(*health, {0.5f, 1.0f}, {0.0f, -104.0f}, {420.0f, 30.0f});
    kit::paint(*health, kRed);
  }
}

void dress_on_foot_controls(GameObject& panel) {
  if (!panel.get<engine::Canvas>()) panel.add<engine::Canvas>();
  if (!panel.get<engine::RectTransform>()) panel.add<engine::RectTransform>().size = kDesign;
  GameObject* pad = panel.child(0);
  if (!pad) return;
  kit::stretch(*pad);
  struct Key {
    const char* name;
    const char* axis;
    float value;
  };
  for (const Key& k : {Key{"forward", "Vertical", 1.0f}, Key{"back", "Vertical", -1.0f},
                       Key{"turnLeft", "Horizontal", -1.0f}, Key{"turnRight", "Horizontal", 1.0f}}) {
    if (pad->find_child(k.name)) continue;
    GameObject& o = panel.world().create(k.name, pad);
    o.add<engine::Button>();
    auto& push = o.add<platform::TouchAxisButton>();
    push.axis = k.axis;
    push.value = k.value;
  }
  const Hud hud{*pad};
  constexpr Vector2 kPad{200.0f, 200.0f};
  hud.button("turnLeft", {0.0f, 0.0f}, {32.0f, 32.0f}, kPad, kBadge, "<", 80);
  hud.button("turnRight", {0.0f, 0.0f}, {264.0f, 32.0f}, kPad, kBadge, ">", 80);
  hud.button("forward", {1.0f, 0.0f}, {-264.0f, 32.0f}, {200.0f, 300.0f}, kGreen, "Walk", 44);
  hud.button("back", {1.0f, 0.0f}, {-496.0f, 32.0f}, kPad, kBadge, "Back", 40);
  hud.button("fireButton", {1.0f, 0.0f}, {-32.0f, 32.0f}, {200.0f, 300.0f}, kRed, "Fire", 44);
}

}  // namespace content
