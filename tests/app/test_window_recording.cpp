// `play --record` in the window: the game played through the window's own input (clicks and
// holds through its pointer, and, where there is a window, SDL's key, controller and focus
// events as a person makes them), recorded, and replayed by the session runner to the same
// frame, scene and store. Where no GL context can be made it skips, unless TB_REQUIRE_GL is
// set; the SDL events need a window (TB_REQUIRE_WINDOW fails a run without one).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include <stdlib.h>

#include "app/play/PlaySession.h"
#include "app/session/Script.h"
#include "app/session/SessionRunner.h"
#include "app/terminal/MenuView.h"
#include "app/window/WindowPlay.h"
#include "content/GameScenes.h"
#include "display/Display.h"
#include "display/PointerInput.h"
#include "engine/core/World.h"
#include "engine/resources/ContentFolder.h"
#include "engine/ui/PointerHolds.h"
#include "revora/Revora.h"

namespace {

namespace fs = std::filesystem;
using app::play::PlaySession;

bool env_set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v && std::string(v) != "0";
}

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "tb-window-rec-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const fs::path& path() const { return dir_; }

 private:
  fs::path dir_;
};

void push_key(SDL_Scancode code, bool down, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = code;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

void push_focus(bool gained) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
}

struct Played {
  std::string script;
  std::uint64_t frames = 0;
  bool windowed = false;
};

class WindowRecording : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { engine::register_content_folder(TB_CONTENT_DIR); }
};

TEST_F(WindowRecording, WhatThePersonDidInTheWindowReplaysToTheSameFrameSceneAndStore) {
  TempDir dir;
  {
    engine::WorldOptions wo;
    wo.data_dir = dir.path();
    engine::World before(wo);
    before.prefs().set_int("Score", 1200);
  }
  Played played;
  {
    PlaySession game({.data_dir = dir.path(), .seed = 5, .record = true, .on_log = nullptr});
    engine::World& w = game.world();
    display::DisplayOptions o;
    o.size = {640, 360};
    o.visible = false;
    o.sound = false;
    std::string error;
    auto d = display::Display::open(w, o, error);
    if (!d) {
      if (env_set("TB_REQUIRE_GL")) FAIL() << "no GL context could be made: " << error;
      GTEST_SKIP() << "no GL context: " << error;
    }
    played.windowed = d->windowed();
    if (env_set("TB_REQUIRE_WINDOW")) {
      ASSERT_TRUE(played.windowed) << "drawn without a window";
    }
    app::WindowPlay actions(game);
    d->set_actions(&actions);
    // One pass of the window's loop at one frame a pass.
    const auto pass = [&](int n = 1) {
      for (int i = 0; i < n; ++i) {
        d->poll();
        actions.apply(*d);
        game.step();
        d->render();
      }
    };
    for (int i = 0; i < 60 * 60; ++i) {
      const revora::Revora* r = revora::Revora::Instance();
      if (w.scenes().active_name() == content::kMainMenuScene && r && r->isSDKInitialized()) break;
      pass();
    }
    ASSERT_EQ(w.scenes().active_name(), content::kMainMenuScene);
    pass(30);
    // The middle of the button bound to `call`, as drawn (the topmost control there).
    const auto centre_of = [&](std::string_view call, float& x, float& y) {
      for (const auto& b : app::terminal::read_menu(w).buttons) {
        if (b.calls.find(call) == std::string::npos) continue;
        for (const display::UiElement& e : d->ui()) {
          if (e.object.get() != b.object.get()) continue;
          const display::PixelRect r = e.bounds();
          x = (r.x0 + r.x1) * 0.5f, y = (r.y0 + r.y1) * 0.5f;
          return display::control_at(d->ui(), x, y) == b.object.get();
        }
      }
      return false;
    };
    float x = 0, y = 0;
    ASSERT_TRUE(centre_of("Menus_Script_Handler.playButton", x, y));
    d->click(x, y);
    pass(150);
    // Down on the back button, dragged off it and let go: held and released, never pressed.
    ASSERT_TRUE(centre_of("Menus_Script_Handler.ModeBackButton", x, y));
    d->pointer().down(d->ui(), x, y);
    pass(5);
    EXPECT_FALSE(engine::PointerHolds::of(w).held_controls().empty());
    d->pointer().move(d->ui(), 1, 1);
    d->pointer().up(d->ui(), 1, 1);
    EXPECT_TRUE(engine::PointerHolds::of(w).held_controls().empty());
    pass(5);
    if (played.windowed) {
      push_key(SDL_SCANCODE_W, true);
      pass(20);
      push_key(SDL_SCANCODE_W, false);
      pass(5);
      push_focus(false);
      pass(15);
      push_focus(true);
      pass(5);
      push_key(SDL_SCANCODE_ESCAPE, true);
      push_key(SDL_SCANCODE_ESCAPE, false);
      pass(120);
      // The keyboard's highlight: Tab to the first button, Enter presses it.
      push_key(SDL_SCANCODE_TAB, true);
      push_key(SDL_SCANCODE_TAB, false);
      pass();
      ASSERT_NE(d->highlighted(), nullptr);
      // Drawn as a yellow frame just outside the button.
      for (const display::UiElement& e : d->ui()) {
        if (e.object.get() != d->highlighted()) continue;
        const display::PixelRect b = e.bounds();
        const int px = static_cast<int>(b.x0) - 3, py = static_cast<int>((b.y0 + b.y1) * 0.5f);
        ASSERT_TRUE(px >= 0 && py >= 0 && py < 360);
        const std::vector<std::uint8_t> rgba = d->pixels();
        const std::size_t i = (static_cast<std::size_t>(py) * 640 + static_cast<std::size_t>(px)) * 4;
        EXPECT_GT(rgba[i], 200);
        EXPECT_GT(rgba[i + 1], 170);
        EXPECT_LT(rgba[i + 2], 90);
      }
      push_key(SDL_SCANCODE_RETURN, true);
      push_key(SDL_SCANCODE_RETURN, false);
      pass(60);
    } else {
      // Without a window no SDL events arrive: the actions the window would take instead.
      actions.focus(w, false);
      pass(15);
      actions.focus(w, true);
      actions.back(w);
      pass(120);
    }
    d->set_actions(nullptr);
    played.script = game.recording();
    played.frames = game.frame();
  }
  std::vector<std::string> expected = {"seed 5\n",
                                       "pref set int Score 1200\n",
                                       "press MainMenuCanvas/main_menu_screen/playButton\n",
                                       "hold ",
                                       "release ",
                                       "focus lost\n",
                                       "focus gained\n",
                                       "back\n",
                                       "expect scene "};
  if (played.windowed) expected.insert(expected.end(), {"input throttle 1\n", "input throttle 0\n"});
  for (const std::string& line : expected)
    EXPECT_NE(played.script.find(line), std::string::npos) << line << "\n" << played.script;
  // The drag off the back button pressed nothing between its hold and its release.
  const std::size_t hold = played.script.find("hold ");
  const std::size_t release = played.script.find("release ", hold);
  ASSERT_NE(release, std::string::npos);
  EXPECT_EQ(played.script.substr(hold + 5, played.script.find('\n', hold) - hold - 5),
            played.script.substr(release + 8, played.script.find('\n', release) - release - 8));
  EXPECT_EQ(played.script.find("press ", hold), played.script.find("press ", release));

  app::session::ScriptError error;
  const auto script = app::session::parse_script(played.script, "window.session", fs::temp_directory_path(), error);
  ASSERT_TRUE(script) << "line " << error.line << ": " << error.reason << "\n" << played.script;
  std::ostringstream transcript;
  app::session::SessionRunner runner;
  const app::session::RunResult result = runner.run(*script, transcript);
  EXPECT_EQ(result.exit_code, app::session::kSessionPassed) << (result.failure ? result.failure->text() : "") << "\n"
                                                            << played.script;
  ASSERT_NE(runner.world(), nullptr);
  EXPECT_EQ(runner.world()->time().frame(), played.frames);
}

}  // namespace
