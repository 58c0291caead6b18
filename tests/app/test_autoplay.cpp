// The autoplay bot's parts: the choice of modes and levels, the progress bar and the summary.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include <stdlib.h>

#include "app/autoplay/Autoplay.h"
#include "app/autoplay/AutoplaySummary.h"
#include "app/autoplay/ModePlan.h"
#include "app/autoplay/ProgressBar.h"
#include "engine/resources/ContentFolder.h"

namespace {

using namespace app::autoplay;

TEST(ModePlan, ModesAndLevelRangesFromTheCommandLine) {
  std::string error;
  const auto m = parse_modes("stunt,level,stunt", error);
  ASSERT_TRUE(m);
  ASSERT_EQ(m->size(), 2u);  // a mode named twice is played once
  EXPECT_EQ((*m)[0]->name, "stunt");
  EXPECT_FALSE(parse_modes("level,race", error));
  EXPECT_NE(error.find("'race'"), std::string::npos);
  EXPECT_FALSE(parse_modes(",", error));

  struct Case {
    const char* text;
    bool ok;
    int first, last;
  };
  const Case cases[] = {{"3", true, 3, 3},    {"1-4", true, 1, 4}, {"5-", true, 5, 0},   {"4-2", false, 0, 0},
                        {"0-3", false, 0, 0}, {"a", false, 0, 0},  {"1-x", false, 0, 0}, {"", false, 0, 0}};
  for (const Case& c : cases) {
    const auto r = parse_levels(c.text, error);
    EXPECT_EQ(r.has_value(), c.ok) << c.text;
    if (r && c.ok) {
      EXPECT_EQ(r->first, c.first) << c.text;
      EXPECT_EQ(r->last, c.last) << c.text;
    }
  }
}

TEST(ModePlan, EachModeIsClippedToItsLevels) {
  const std::vector<const ModeInfo*> chosen{find_mode("level"), find_mode("free"), find_mode("shoot")};
  const auto p = plan(chosen, {2, 0}, {4, 1, 3});
  std::vector<std::string> got;
  for (const Target& t : p) got.push_back(std::string(t.mode->name) + std::to_string(t.level));
  EXPECT_EQ(got, (std::vector<std::string>{"level2", "level3", "level4", "shoot2", "shoot3"}));
  EXPECT_EQ(plan(chosen, {1, 1}, {4, 1, 3}).size(), 3u);
}

TEST(ProgressBar, FillsAndClearsWhatItOverwrites) {
  EXPECT_EQ(progress_text(0, 4, "level 1", 8), "[........] 0/4 level 1");
  EXPECT_EQ(progress_text(2, 4, "x", 8), "[####....] 2/4 x");
  EXPECT_EQ(progress_text(0, 0, "none", 4), "[####] 0/0 none");
  std::ostringstream out;
  ProgressBar bar(out);
  bar.show(0, 2, "a longer name");
  bar.show(1, 2, "b");
  bar.show(2, 2, "done");
  const std::string s = out.str();
  EXPECT_NE(s.find("1/2 b" + std::string(12, ' ')), std::string::npos) << s;
  EXPECT_EQ(s.back(), '\n');
}

TEST(Summary, TextAndJsonAgreeAndOddStoreTextDoesNotBreakTheJson) {
  Summary s;
  s.seed = 9;
  s.levels = {{"level", 1, true, "", 42.5}, {"stunt", 2, false, "the level failed", 10}};
  s.coins = 2000;
  s.unlocks = {{"Levels Unlocked", "2"}, {"Weird", std::string("\xff\xfe")}};
  s.ads_shown = {{"mediation Interestitial", 3}};
  s.simulated_seconds = 600;
  s.wall_seconds = 0.5;
  std::ostringstream text;
  print_summary(s, text);
  EXPECT_NE(text.str().find("1 of 2 levels completed, 1 failed"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("stunt 2: FAILED in 10.0 s (the level failed)"), std::string::npos);
  EXPECT_NE(text.str().find("1200x real time"), std::string::npos);
  const auto j = nlohmann::json::parse(summary_json(s));
  EXPECT_EQ(j["completed"], 1);
  EXPECT_EQ(j["levels"][1]["reason"], "the level failed");
  EXPECT_EQ(j["ads_shown"]["mediation Interestitial"], 3);
  EXPECT_DOUBLE_EQ(j["speedup"].get<double>(), 1200.0);
  EXPECT_FALSE(nlohmann::json::parse(summary_json(s, false)).contains("wall_seconds"));
}

// The bot from a fresh installation through the menus into level mode's first two levels,
// driven to their ends (the second through Next): twice with one seed, the same summary.
TEST(Autoplay, PlaysLevelsThroughTheMenusAndTheSameSeedGivesTheSameSummary) {
  engine::register_content_folder(TB_CONTENT_DIR);
  const auto once = [](std::uint32_t seed) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tb-autoplay-test-XXXXXX").string();
    const std::filesystem::path dir = ::mkdtemp(pattern.data());
    AutoplayOptions o;
    o.data_dir = dir;
    o.seed = seed;
    o.modes = {find_mode("level")};
    o.levels = {1, 2};
    std::vector<std::string> progress;
    o.progress = [&](std::size_t done, std::size_t total, const std::string& what) {
      progress.push_back(std::to_string(done) + "/" + std::to_string(total) + " " + what);
    };
    const Summary s = run_autoplay(o);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(progress, (std::vector<std::string>{"0/2 level 1", "1/2 level 2", "2/2 done"}));
    return s;
  };
  const Summary a = once(4);
  ASSERT_EQ(a.levels.size(), 2u);
  for (const LevelResult& l : a.levels) EXPECT_TRUE(l.completed) << l.mode << " " << l.level << ": " << l.reason;
  EXPECT_EQ(a.coins, 2000);
  EXPECT_EQ(a.unlocks.at("Levels Unlocked"), "3");
  EXPECT_FALSE(a.ads_shown.empty());
  EXPECT_EQ(summary_json(once(4), false), summary_json(a, false));
}

}  // namespace
