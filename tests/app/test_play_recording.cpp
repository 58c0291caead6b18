// A person's play recorded and replayed: the script PlaySession writes runs in the session
// runner to the same frame, scene and store; its words read back as they were written.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <stdlib.h>

#include "app/play/PlaySession.h"
#include "app/play/SessionRecorder.h"
#include "app/session/Script.h"
#include "app/session/SessionRunner.h"
#include "app/terminal/MenuView.h"
#include "content/GameScenes.h"
#include "engine/core/World.h"
#include "engine/resources/ContentFolder.h"
#include "revora/Revora.h"

namespace {

namespace fs = std::filesystem;
using app::play::PlaySession;
using app::play::SessionRecorder;

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "tb-play-test-XXXXXX").string();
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

std::optional<app::session::Script> parse(const std::string& text) {
  app::session::ScriptError error;
  auto script = app::session::parse_script(text, "recorded.session", fs::temp_directory_path(), error);
  EXPECT_TRUE(script) << "line " << error.line << ": " << error.reason << "\n" << text;
  return script;
}

TEST(SessionRecorder, WordsReadBackAsWritten) {
  const std::string cases[] = {"plain",   "two words",       "say \"hi\"", "back\\slash", "#hash",
                               "mid#dle", "Levels Unlocked", "tab\there",  "it's"};
  for (const std::string& w : cases) {
    const auto script =
        parse("pref set string " + SessionRecorder::word("key") + " " + SessionRecorder::word(w) + "\n");
    ASSERT_TRUE(script) << w;
    ASSERT_EQ(script->commands.size(), 1u);
    EXPECT_EQ(script->commands[0].args.at(2), w);
  }
}

TEST(SessionRecorder, StoreEntriesWrittenByType) {
  EXPECT_EQ(SessionRecorder::pref_arguments({"Score", std::int32_t{-5}}), "int Score -5");
  EXPECT_EQ(SessionRecorder::pref_arguments({"Selected Level", std::int32_t{4}}), "int \"Selected Level\" 4");
  EXPECT_EQ(SessionRecorder::pref_arguments({"v", 0.1f}), "float v 0.1");
  EXPECT_EQ(SessionRecorder::pref_arguments({"s", std::string()}), "string s \"\"");
  // The language has no line breaks inside a word: such an entry is left out, not mangled.
  EXPECT_EQ(SessionRecorder::pref_arguments({"s", std::string("two\nlines")}), "");
  EXPECT_EQ(SessionRecorder::pref_arguments({"a\nb", std::int32_t{1}}), "");
}

TEST(SessionRecorder, InputsLandOnTheirFrames) {
  SessionRecorder r(7, {{"Score", std::int32_t{100}}});
  r.started(1);
  r.input(10, "press A");
  r.input(10, "press B");        // same frame: no frames between
  r.stepping_input(20, "back");  // runs frame 21 itself
  r.input(21, "press C");        // so nothing is waited before this one
  r.input(30, "input throttle 1");
  const std::string& t = r.text();
  EXPECT_NE(t.find("seed 7\nfresh\npref set int Score 100\nscene 0\nframes 9\npress A\npress B\nframes 10\nback\n"
                   "press C\nframes 9\ninput throttle 1\n"),
            std::string::npos)
      << t;
}

// The runner's commands a recording uses: their arguments checked when the script is read.
TEST(RecordingCommands, BadArgumentsAreRefusedWhenTheScriptIsRead) {
  const std::pair<const char*, bool> cases[] = {
      {"input throttle 1", true},     {"input steer -1", true},     {"input axis Vertical 0.25", true},
      {"input handbrake 0", true},    {"input throttle -0.5", false}, {"input brake 2", false},
      {"input steer x", false},       {"input axis Vertical", false}, {"input throttle", false},
      {"input wheel 1", false},       {"input axis \"\" 1", false},  {"seed 7", true},
      {"seed -1", false},             {"seed 4294967296", false},    {"ad close", true},
      {"ad close now", false},
  };
  for (const auto& [line, ok] : cases) {
    app::session::ScriptError error;
    const auto script = app::session::parse_script(std::string(line) + "\n", "t.session", fs::temp_directory_path(), error);
    EXPECT_EQ(script.has_value(), ok) << line << ": " << error.reason;
  }
}

// `ad close` is the user closing the full-screen ad on screen; with none it fails.
TEST(RecordingCommands, AdCloseClosesTheAdOnScreenOrFails) {
  engine::register_content_folder(TB_CONTENT_DIR);
  const auto run = [](const std::string& text) {
    const auto script = parse(text);
    std::ostringstream transcript;
    app::session::SessionRunner runner;
    return runner.run(*script, transcript);
  };
  const app::session::RunResult none = run("fresh\nad close\n");
  ASSERT_TRUE(none.failure);
  EXPECT_NE(none.failure->reason.find("no full-screen ad is on screen"), std::string::npos);
  // The play button's interstitial opens at once and would stay half a second.
  const app::session::RunResult closed =
      run("fresh\nboot\npress playButton\nframes 2\nexpect ad 1 Interestitial shown\nad close\nframes 2\n"
          "ad close\n");
  ASSERT_TRUE(closed.failure);
  EXPECT_EQ(closed.failure->line, 8) << closed.failure->text();  // the first close worked, the second found none
}

// The transcript's stream belongs to the caller only while run() runs: the world outlives it
// (a replayed recording ends in a level, whose teardown logs), and must not write to it.
TEST(RunnerTranscript, LinesLoggedAfterTheRunStayOutOfTheTranscript) {
  const auto script = parse("fresh\nframes 2\n");
  ASSERT_TRUE(script);
  app::session::SessionRunner runner;
  std::string kept;
  {
    std::ostringstream transcript;
    ASSERT_EQ(runner.run(*script, transcript).exit_code, app::session::kSessionPassed);
    kept = transcript.str();
    runner.world()->log().info("logged after the run");
    EXPECT_EQ(transcript.str(), kept);
  }
  runner.world()->log().warning("logged once the stream is gone");
}

// Plays the game from its boot as a person would, with every kind of input, and replays the
// recording: the runner ends on the same frame, scene and store (the expectations the
// recording ends with are checked by the run itself).
TEST(PlaySession, RecordingReplaysToTheSameFrameSceneAndStore) {
  engine::register_content_folder(TB_CONTENT_DIR);
  TempDir dir;
  {
    engine::WorldOptions wo;
    wo.data_dir = dir.path();
    engine::World before(wo);
    before.prefs().set_int("Score", 2500);
    before.prefs().set_string("Note", "a \"quoted\" word");
  }
  std::string script_text;
  std::uint64_t frames = 0;
  {
    PlaySession game({.data_dir = dir.path(), .seed = 3, .record = true, .on_log = nullptr});
    engine::World& w = game.world();
    const auto until = [&](const std::function<bool()>& done) {
      for (int i = 0; i < 60 * 60 && !done(); ++i) game.step();
    };
    until([&] {
      const revora::Revora* r = revora::Revora::Instance();
      return w.scenes().active_name() == content::kMainMenuScene && r && r->isSDKInitialized();
    });
    ASSERT_EQ(w.scenes().active_name(), content::kMainMenuScene);
    for (int i = 0; i < 30; ++i) game.step();
    const auto press = [&](std::string_view call) {
      const app::terminal::MenuView menu = app::terminal::read_menu(w);
      for (const auto& b : menu.buttons)
        if (b.calls.find(call) != std::string::npos) return game.press(*b.object.get());
      return false;
    };
    ASSERT_TRUE(press("Menus_Script_Handler.playButton"));
    for (int i = 0; i < 200; ++i) game.step();
    game.back();  // the device's back key, in a frame of its own
    game.set_car({.throttle = 1, .brake = 0, .steer = -0.5f, .handbrake = false});
    game.set_axis("Vertical", 0.25f);
    game.focus(false);
    for (int i = 0; i < 20; ++i) game.step();
    game.focus(true);
    game.set_car({});
    for (int i = 0; i < 40; ++i) game.step();
    ASSERT_TRUE(press("Menus_Script_Handler.ModeBackButton"));
    for (int i = 0; i < 120; ++i) game.step();
    ASSERT_TRUE(press("Menus_Script_Handler.settingsDialoug true"));
    for (int i = 0; i < 10; ++i) game.step();
    script_text = game.recording();
    frames = game.frame();
  }
  for (const char* expected :
       {"seed 3\n", "pref set int Score 2500\n", "pref set string Note \"a \\\"quoted\\\" word\"\n", "back\n",
        "focus lost\n", "input throttle 1\n", "input steer -0.5\n", "input axis Vertical 0.25\n",
        "expect scene MainMenu\n"})
    EXPECT_NE(script_text.find(expected), std::string::npos) << expected << "\n" << script_text;
  const auto script = parse(script_text);
  ASSERT_TRUE(script);
  std::ostringstream transcript;
  app::session::SessionRunner runner;
  const app::session::RunResult result = runner.run(*script, transcript);
  EXPECT_EQ(result.exit_code, app::session::kSessionPassed) << (result.failure ? result.failure->text() : "") << "\n"
                                                            << script_text;
  ASSERT_NE(runner.world(), nullptr);
  EXPECT_EQ(runner.world()->time().frame(), frames);
}

// A click on a pedal is its hold and its release; the press the pointer ends with is not
// recorded, since a replayed press of a pedal is refused.
TEST(PlaySession, APedalIsRecordedAsHeldNeverAsPressed) {
  engine::register_content_folder(TB_CONTENT_DIR);
  TempDir dir;
  PlaySession game({.data_dir = dir.path(), .seed = 3, .record = true, .on_log = nullptr});
  engine::World& w = game.world();
  for (int i = 0; i < 60 * 60 && w.scenes().active_name() != content::kMainMenuScene; ++i) game.step();
  w.prefs().set_int("Selected Level", 4);
  w.scenes().load(3);
  engine::GameObject* ok = nullptr;
  for (int i = 0; i < 600 && !(ok && ok->active_in_hierarchy()); ++i) {
    game.step();
    ok = w.find_path("GameplayCanvas/objective_dailoug/OkButton");
  }
  ASSERT_TRUE(ok && game.press(*ok));
  game.step();
  engine::GameObject* gas = w.find_path("GameplayCanvas/carControls/CarCanvas/gas");
  ASSERT_NE(gas, nullptr);
  EXPECT_TRUE(game.hold(*gas));
  game.step();
  EXPECT_TRUE(game.release(*gas));
  EXPECT_FALSE(game.press(*gas));
  const std::string text = game.recording();
  EXPECT_NE(text.find("hold GameplayCanvas/carControls/CarCanvas/gas"), std::string::npos) << text;
  EXPECT_NE(text.find("release GameplayCanvas/carControls/CarCanvas/gas"), std::string::npos) << text;
  EXPECT_EQ(text.find("press GameplayCanvas/carControls/CarCanvas/gas"), std::string::npos) << text;
}

}  // namespace
