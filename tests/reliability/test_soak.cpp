// The soak: autoplay rounds in one process on one data directory (each round boots the game
// again and goes on with the career), with the simulators injecting random faults: no fill,
// failed shows, late, doubled and missing rewards, closes before the reward, failed fetches and
// activations, no connection, focus lost and regained. The soak also presses the menu's
// rewarded unlock now and then, so rewarded shows happen under the faults. Checked: resident
// memory flat after warm-up, every rewarded show paid at most once and never when it was
// closed without reward, no crash and no sanitizer report (the test runs sanitised).
//
// TB_SOAK_LEVELS sets how many levels to play and TB_SOAK_SECONDS the wall-clock budget (short
// by default; `make soak` plays 10,000 levels). At the budget the game is asked to quit, as the
// platform would, and the round ends there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "app/autoplay/Autoplay.h"
#include "app/autoplay/ModePlan.h"
#include "app/play/PlaySession.h"
#include "app/terminal/TerminalFrontEnd.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/ContentFolder.h"
#include "engine/ui/Controls.h"
#include "platform/services/Journal.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/ads/AdNetworkSdk.h"
#include "platform/services/mediation/MediationSdk.h"

// A small quarantine, so that resident memory measures the game and not freed blocks held back.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16:detect_leaks=1"; }

namespace fs = std::filesystem;

namespace {

int from_environment(const char* name, int fallback) {
  const char* n = std::getenv(name);
  return n && *n ? std::atoi(n) : fallback;
}

double resident_mb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Random faults, drawn per frame. Each kind is counted as it is injected.
class Faults {
 public:
  explicit Faults(std::uint32_t seed) : rng_(seed) {}

  void on_frame(app::play::PlaySession& game) {
    engine::World& world = game.world();
    if (&world != world_) start_world(world);
    const double now = world.time().real_time();
    if (offline_until_ > 0 && now >= offline_until_) {
      world.device().reachability = engine::NetworkReachability::ViaLocalAreaNetwork;
      offline_until_ = 0;
    }
    if (unfocused_until_ > 0 && now >= unfocused_until_) {
      game.focus(true);
      unfocused_until_ = 0;
    }
    if (chance(1.0 / 120)) ad_fault(world);
    if (offline_until_ == 0 && chance(1.0 / 3000)) {
      world.device().reachability = engine::NetworkReachability::NotReachable;
      offline_until_ = now + between(1, 8);
      ++counts["no connection"];
    }
    if (unfocused_until_ == 0 && chance(1.0 / 4000)) {
      game.focus(false);
      unfocused_until_ = now + between(0.2, 5);
      ++counts["focus lost and regained"];
    }
    if (chance(1.0 / 30) && app::terminal::showing_ad(world).empty()) press_rewarded(game);
  }

  std::map<std::string, long> counts;

 private:
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  double between(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }

  void start_world(engine::World& world) {
    world_ = &world;
    offline_until_ = unfocused_until_ = 0;
    auto& remote = platform::RemoteConfig::of(world).policy;
    if (chance(0.3)) {
      remote.fetch.then(platform::FetchOutcome{.success = false});
      ++counts["failed fetch"];
    }
    if (chance(0.2)) {
      remote.activate_error.then(std::optional<std::string>("The activation failed."));
      ++counts["failed activation"];
    }
  }

  template <class Knobs>
  void fault_on(Knobs& k, const platform::AdFailure& no_fill, const platform::AdFailure& show_error) {
    switch (std::uniform_int_distribution<int>(0, 7)(rng_)) {
      case 0: k.no_fill.then(no_fill); ++counts["no fill"]; break;
      case 1: k.fail_to_show.then(show_error); ++counts["failed show"]; break;
      case 2: k.load_delay.then(between(5, 40)); ++counts["late load"]; break;
      case 3: k.close_before_reward.then(true); ++counts["closed before the reward"]; break;
      case 4: k.reward_timing.then(platform::RewardTiming::AfterClose); ++counts["late reward"]; break;
      case 5: k.reward_timing.then(platform::RewardTiming::Twice); ++counts["doubled reward"]; break;
      case 6: k.reward_timing.then(platform::RewardTiming::Never); ++counts["missing reward"]; break;
      default: k.show_seconds.then(between(5, 30)); ++counts["long show"]; break;
    }
  }
  void ad_fault(engine::World& world) {
    if (chance(0.5)) {
      using F = platform::AdFormat;
      static constexpr F kFormats[] = {F::Banner, F::Interstitial, F::Rewarded, F::RewardedInterstitial, F::AppOpen};
      auto& policy = platform::AdNetworkSdk::of(world).policy;
      fault_on(policy.format(kFormats[std::uniform_int_distribution<int>(0, 4)(rng_)]),
               platform::AdNetworkPolicy::no_fill_error(), platform::AdNetworkPolicy::show_error());
    } else {
      using F = platform::MediationFormat;
      static constexpr F kFormats[] = {F::Banner, F::MRec, F::Interstitial, F::Rewarded, F::AppOpen};
      auto& policy = platform::MediationSdk::of(world).policy;
      fault_on(policy.format(kFormats[std::uniform_int_distribution<int>(0, 4)(rng_)]),
               platform::MediationPolicy::no_fill_error(), platform::MediationPolicy::display_error());
    }
  }

  void press_rewarded(app::play::PlaySession& game) {
    engine::GameObject* button = game.world().find("rewardedAdsButton");
    if (!button || !button->active_in_hierarchy()) return;
    if (game.press(*button)) ++counts["rewarded unlock pressed"];
  }

  std::mt19937 rng_;
  engine::World* world_ = nullptr;
  double offline_until_ = 0, unfocused_until_ = 0;
};

// Rewarded shows of one world's journal, in order: a show starts when the SDK puts a rewarded
// ad on screen; the SDK's reward events and the game's payouts after it belong to it (one
// full-screen ad is up at a time, and a late reward comes before the next show).
struct Show {
  std::string what;
  int rewards = 0;
  int payouts = 0;
};

bool rewarded_start(const platform::JournalEntry& e) {
  if (e.service == "ads" && e.what == "opened")
    return e.field("format") == "rewarded" || e.field("format") == "rewarded_interstitial";
  return e.service == "mediation" && e.what == "displayed" && e.field("format") == "REWARDED";
}

bool reward_event(const platform::JournalEntry& e) {
  return (e.service == "ads" && e.what == "reward") || (e.service == "mediation" && e.what == "received_reward");
}

// The game's two rewarded payouts: the menu's level unlock and the store's coins.
bool payout(const platform::JournalEntry& e) {
  if (e.service != "analytics" || (e.what != "event" && e.what != "event_dropped")) return false;
  const std::string name = e.field("name");
  return name.find("from Rewarded Ad") != std::string::npos ||
         name.rfind("Rewarded video ad completed now giving reward", 0) == 0;
}

std::vector<platform::JournalEntry> journal_of(const fs::path& file) {
  std::vector<platform::JournalEntry> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object()) continue;
    platform::JournalEntry e;
    e.frame = j.value("frame", std::uint64_t{0});
    e.service = j.value("service", "");
    e.what = j.value("what", "");
    for (const auto& f : j.value("fields", nlohmann::json::array()))
      for (const auto& [k, v] : f.items()) e.fields.emplace_back(k, v.is_string() ? v.get<std::string>() : v.dump());
    out.push_back(std::move(e));
  }
  return out;
}

std::vector<Show> rewarded_shows(const std::vector<platform::JournalEntry>& entries, std::vector<std::string>& problems) {
  std::vector<Show> shows;
  for (const platform::JournalEntry& e : entries) {
    if (rewarded_start(e)) {
      shows.push_back({e.service + " " + e.field("format") + " at frame " + std::to_string(e.frame)});
    } else if (reward_event(e)) {
      if (!shows.empty()) ++shows.back().rewards;
    } else if (payout(e)) {
      if (shows.empty())
        problems.push_back("a payout at frame " + std::to_string(e.frame) + " before any rewarded show");
      else
        ++shows.back().payouts;
    }
  }
  for (const Show& s : shows) {
    if (s.payouts > 1) problems.push_back("the rewarded show " + s.what + " was paid " + std::to_string(s.payouts) + " times");
    if (s.payouts > 0 && s.rewards == 0)
      problems.push_back("the rewarded show " + s.what + " was closed without reward and paid");
  }
  return shows;
}

}  // namespace

TEST(Soak, AutoplayUnderRandomFaultsKeepsMemoryFlatAndPaysEachRewardedShowOnce) {
  // The shipped content, as the application registers it at start.
  engine::register_content_folder(TB_CONTENT_DIR);
  const fs::path data = fs::temp_directory_path() / ("tb-soak-" + std::to_string(::getpid()));
  fs::remove_all(data);
  const int wanted = from_environment("TB_SOAK_LEVELS", 10'000);
  const auto budget = std::chrono::seconds(from_environment("TB_SOAK_SECONDS", 20));
  const auto started = std::chrono::steady_clock::now();
  auto over_budget = [&] { return std::chrono::steady_clock::now() - started >= budget; };
  Faults faults(20270103u);
  // TB_SOAK_FAULTS=0 plays the same rounds without faults, to tell the bot's failures from theirs.
  const bool inject = from_environment("TB_SOAK_FAULTS", 1) != 0;
  std::vector<const app::autoplay::ModeInfo*> modes;
  for (const app::autoplay::ModeInfo& m : app::autoplay::modes()) modes.push_back(&m);

  int levels = 0, completed = 0, rounds = 0;
  long shows = 0, paid = 0;
  double warm_mb = 0, peak_after_warm = 0;
  std::vector<double> samples;
  std::map<std::string, int> reasons;
  while (levels < wanted && !over_budget()) {
    ++rounds;
    app::autoplay::AutoplayOptions options;
    options.data_dir = data;
    options.seed = static_cast<std::uint32_t>(rounds);
    options.modes = modes;
    options.on_frame = [&](app::play::PlaySession& game) {
      if (inject) faults.on_frame(game);
      if (over_budget()) game.world().device().quit();
    };
    const app::autoplay::Summary summary = app::autoplay::run_autoplay(options);
    levels += static_cast<int>(summary.levels.size());
    completed += summary.completed();
    for (const app::autoplay::LevelResult& l : summary.levels)
      if (!l.completed) ++reasons[l.reason];
    // The round's journal, as the game left it beside its store.
    std::vector<std::string> problems;
    const auto entries = journal_of(data / platform::Journal::kFileName);
    ASSERT_FALSE(entries.empty()) << "round " << rounds << " left no journal";
    for (const Show& show : rewarded_shows(entries, problems)) {
      ++shows;
      paid += show.payouts;
    }
    const double mb = resident_mb();
    samples.push_back(mb);
    if (rounds == 2) warm_mb = mb;
    if (rounds > 2) peak_after_warm = std::max(peak_after_warm, mb);
    ASSERT_FALSE(summary.levels.empty()) << "round " << rounds << " played nothing";
    for (const std::string& p : problems) ADD_FAILURE() << "round " << rounds << ": " << p;
  }
  for (const auto& [why, n] : reasons) std::printf("soak: %d levels failed: %s\n", n, why.c_str());
  std::string faults_text;
  long injected = 0;
  for (const auto& [kind, n] : faults.counts) {
    faults_text += " " + kind + "=" + std::to_string(n);
    injected += n;
  }
  std::printf("soak: %d levels in %d rounds (%d completed), %ld rewarded shows, %ld paid, %ld faults injected:%s; resident %.1f MB after warm-up, "
              "peak %.1f MB after it, %.1f MB at the end\n",
              levels, rounds, completed, shows, paid, injected, faults_text.c_str(), warm_mb, peak_after_warm, samples.back());
  if (rounds > 3) {
    EXPECT_LT(peak_after_warm, warm_mb * 1.10 + 16) << "resident memory grows after warm-up";
  }
  fs::remove_all(data);
}
