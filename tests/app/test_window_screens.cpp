// The game's screens as the window draws them: a player reaches the garage from stunt level 1,
// buys and selects a vehicle by clicking where the buttons are drawn, and the gameplay scene
// loads; the garage, the gun screen and the showroom draw their models (a picture with the
// models hidden differs from the real one where they stand); the play button is pictured at
// part of its size mid-way through its pop-in. Where no GL context can be made the tests skip,
// unless TB_REQUIRE_GL is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/session/ObjectPaths.h"
#include "app/session/SessionRunner.h"
#include "display/Display.h"
#include "display/UiLayout.h"
#include "engine/core/World.h"
#include "engine/resources/ContentFolder.h"

namespace {

namespace fs = std::filesystem;
using app::session::RunOptions;

bool env_set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v && std::string(v) != "0";
}

constexpr int kWidth = 640, kHeight = 360;

engine::GameObject* object(engine::World& w, const std::string& path) {
  std::string error;
  auto parsed = app::session::parse_object_path(path, error);
  if (!parsed) return nullptr;
  return app::session::resolve_object(w, *parsed, error);
}

const display::UiElement* element(const display::Display& d, const engine::GameObject* o) {
  for (const display::UiElement& e : d.ui())
    if (e.object.get() == o) return &e;
  return nullptr;
}

// A script played with a hidden window on each of its worlds; at each `shot NAME` line the
// test's hook for NAME runs with the frame drawn.
class WindowScreens : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { engine::register_content_folder(TB_CONTENT_DIR); }

  using Hook = std::function<void(engine::World&, display::Display&)>;

  // False when no GL context could be made (the test then skips).
  bool play(const std::string& text, std::map<std::string, Hook> hooks) {
    RunOptions ro;
    std::string open_error;
    ro.on_world = [&](engine::World& world) {
      display_.reset();
      display::DisplayOptions o;
      o.size = {kWidth, kHeight};
      o.visible = false;
      o.sound = false;
      display_ = display::Display::open(world, o, open_error);
    };
    ro.picture = [&](engine::World& world, const std::string& name) {
      if (!display_) return;
      display_->render();
      auto it = hooks.find(name);
      ASSERT_NE(it, hooks.end()) << "no hook for " << name;
      it->second(world, *display_);
    };
    app::session::ScriptError error;
    const auto script = app::session::parse_script(text, "window.session", fs::temp_directory_path(), error);
    EXPECT_TRUE(script.has_value());
    if (!script) return true;
    app::session::SessionRunner runner(ro);
    std::ostringstream transcript;
    const auto result = runner.run(*script, transcript);
    const bool drew = display_ != nullptr;
    display_.reset();
    if (!drew) {
      if (env_set("TB_REQUIRE_GL")) ADD_FAILURE() << "no GL context could be made: " << open_error;
      return false;
    }
    EXPECT_EQ(result.exit_code, app::session::kSessionPassed)
        << (result.failure ? result.failure->text() : "") << "\n" << transcript.str();
    return true;
  }

  // Clicks the middle of the button at `path` as drawn, checking that it is the topmost
  // control there, so nothing covers it.
  static Hook click(const std::string& path) {
    return [path](engine::World& w, display::Display& d) {
      engine::GameObject* o = object(w, path);
      ASSERT_NE(o, nullptr) << path;
      const display::UiElement* e = element(d, o);
      ASSERT_NE(e, nullptr) << path << " is not drawn";
      const display::PixelRect b = e->bounds();
      const float x = (b.x0 + b.x1) * 0.5f, y = (b.y0 + b.y1) * 0.5f;
      ASSERT_EQ(display::control_at(d.ui(), x, y), o) << path << " is covered where it is drawn";
      d.click(x, y);
    };
  }

  // Pixels of the middle of the picture that change when `holder` is hidden: the models'.
  static Hook models_drawn(const std::string& holder, int at_least) {
    return [holder, at_least](engine::World& w, display::Display& d) {
      engine::GameObject* o = object(w, holder);
      ASSERT_NE(o, nullptr) << holder;
      const std::vector<std::uint8_t> with = d.pixels();
      o->set_active(false);
      w.step();
      d.render();
      const std::vector<std::uint8_t> without = d.pixels();
      o->set_active(true);
      int differ = 0;
      for (int y = kHeight / 4; y < kHeight * 3 / 4; ++y)
        for (int x = kWidth / 4; x < kWidth * 3 / 4; ++x) {
          const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
          if (std::abs(with[i] - without[i]) + std::abs(with[i + 1] - without[i + 1]) +
                  std::abs(with[i + 2] - without[i + 2]) > 30)
            ++differ;
        }
      EXPECT_GE(differ, at_least) << holder << ": the models draw nothing over the sky";
    };
  }

  std::unique_ptr<display::Display> display_;
};

TEST_F(WindowScreens, StuntLevelOneThroughTheVisibleGarageButtonsToTheGameplayScene) {
  const std::string script = R"(fresh
pref set int Score 2000
boot
wait 1                                # the play button has popped in
shot play
wait 2
shot stunt
wait 0.5
shot stunt1
frames 1
expect active SelectionMenu true
shot back
expect active MainMenuCanvas/loadingScreenObject false
shot stunt1
frames 1
shot next
expect text PriceText "500"
shot buy
expect pref int Vehicle1 1
expect pref int Score 1500
shot select
frames 1
expect pref int CurrentVehicle 1
expect scene Gameplay
)";
  if (!play(script, {{"play", click("playButton")},
                     {"stunt", click("stuntMod")},
                     {"stunt1", click("levelsStunt[0]")},
                     {"back", click("SelectionBack")},
                     {"next", click("NextPressed")},
                     {"buy", click("BuyBtn")},
                     {"select", click("SelectBtn")}}))
    GTEST_SKIP() << "SKIPPED: no GL context could be made here";
}

TEST_F(WindowScreens, GarageGunScreenAndShowroomDrawTheirModels) {
  const std::string script = R"(fresh
boot
press playButton
wait 2
press arenaMod
press shootingLevels[0]
wait 1.5
shot garage
press SelectBtn
wait 0.5
shot guns
press GunSelectionBack
set MainMenuCanvas GameObject.active false
set vehicleSelectionObject GameObject.active true
wait 0.5
shot showroom
)";
  // A vehicle covers a good part of the middle of the picture; a gun less.
  const int middle = (kWidth / 2) * (kHeight / 2);
  if (!play(script, {{"garage", models_drawn("vehiclesGO", middle / 8)},
                     {"guns", models_drawn("gunsGO", middle / 30)},
                     {"showroom", models_drawn("vehicleSelectionObject/Cars", middle / 10)}}))
    GTEST_SKIP() << "SKIPPED: no GL context could be made here";
}

TEST_F(WindowScreens, ThePlayButtonIsDrawnAtPartOfItsSizeMidwayThroughItsPopIn) {
  float early = 0, later = 0;
  const auto width = [](float& out) {
    return [&out](engine::World& w, display::Display& d) {
      const display::UiElement* e = element(d, object(w, "playButton"));
      ASSERT_NE(e, nullptr);
      out = e->bounds().width();
    };
  };
  const std::string script = R"(fresh
boot
frames 5
shot early
wait 1
shot later
)";
  if (!play(script, {{"early", width(early)}, {"later", width(later)}}))
    GTEST_SKIP() << "SKIPPED: no GL context could be made here";
  // 440 of 1920 design units across the window once it has popped in.
  EXPECT_NEAR(later, 440.0f * kWidth / 1920.0f, 1.0f);
  EXPECT_GT(early, later * 0.2f);
  EXPECT_LT(early, later * 0.9f);
}

}  // namespace
