// The soak: autoplay rounds in one process on one data directory (each round boots the game
// again and goes on with the career), with the simulators injecting random faults: no fill,
// failed shows, late, doubled and missing rewards, closes before the reward, failed fetches and
// activations, no connection, focus lost and regained. At every visit of the main menu the bot
// asks for the rewarded videos the game offers (the store's coins, the mode screen's level
// unlock) and buys on the garage's, gun screen's and showroom's shelves, so rewarded shows and
// coin changes happen under the faults. Checked, at intervals and at the end: resident memory
// flat after warm-up; every rewarded show paid at most once, only after a reward event of its
// own, never when it was closed without reward; the store's coin balances equal what the
// journal's coin records say was paid minus what was spent; no crash and no sanitizer report
// (the test runs sanitised in the dev build).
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
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/ContentFolder.h"
#include "engine/ui/Controls.h"
#include "platform/services/Journal.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/ads/AdNetworkSdk.h"
#include "platform/services/mediation/MediationSdk.h"
#include "engine/store/PrefStore.h"
#include "tests/reliability/SoakChecks.h"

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
  explicit Faults(std::uint32_t seed) : rng_(seed) {
    // The store's video is the ad network's in the shipped placements and the menu's unlock
    // the mediation's, which the career soon hides: in half the rounds the backend publishes
    // the placements with the store's video on the mediation SDK, so its rewarded shows meet
    // the faults too.
    std::ifstream in(fs::path(TB_CONTENT_DIR) / "AdsConfig.json");
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_object() && doc.contains("Shop")) {
      doc["Shop"]["RV"]["Network"] = 1;
      store_on_mediation_ = doc.dump();
    }
  }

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
  }

  // Each round's world is new, even where it takes the address of the one before.
  void new_round() { world_ = nullptr; }

  std::map<std::string, long> counts;
  int rounds_store_on_mediation = 0;

 private:
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  double between(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }

  void start_world(engine::World& world) {
    world_ = &world;
    offline_until_ = unfocused_until_ = 0;
    auto& remote = platform::RemoteConfig::of(world).policy;
    remote.backend.clear();
    if (!store_on_mediation_.empty() && chance(0.5)) {
      remote.backend["AdsConfig"] = store_on_mediation_;
      ++rounds_store_on_mediation;
    }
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

  std::mt19937 rng_;
  std::string store_on_mediation_;
  engine::World* world_ = nullptr;
  double offline_until_ = 0, unfocused_until_ = 0;
};

}  // namespace

TEST(Soak, AutoplayUnderRandomFaultsKeepsMemoryFlatPaysEachRewardedShowOnceAndAccountsForEveryCoin) {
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
  // How often the bot asks for each rewarded video at each visit of the main menu.
  const int asks = from_environment("TB_SOAK_ASKS", 3);
  std::vector<const app::autoplay::ModeInfo*> modes;
  for (const app::autoplay::ModeInfo& m : app::autoplay::modes()) modes.push_back(&m);

  int levels = 0, completed = 0, rounds = 0;
  double warm_mb = 0, peak_after_warm = 0;
  std::vector<double> samples;
  std::map<std::string, int> reasons, errands;
  std::map<std::string, std::string> first_failed;  // reason -> the first level that failed so
  soak::ShowTally shows;
  soak::CoinLedger ledger;
  long ledger_checks = 0, problem_count = 0;
  std::vector<std::string> problems;
  // Problems are reported as they are found, the first few in full.
  const auto report = [&] {
    for (const std::string& p : problems)
      if (++problem_count <= 20) ADD_FAILURE() << "round " << rounds << ": " << p;
    problems.clear();
  };
  // The live world's journal is followed as it grows; every 600 frames the store's balances
  // must be what its coin records account for.
  std::size_t fed = 0;
  const auto follow = [&](engine::World& world) {
    const auto& entries = platform::Journal::of(world).entries();
    for (; fed < entries.size(); ++fed) ledger.add(entries[fed], problems);
    const std::string when = "frame " + std::to_string(world.time().frame());
    for (std::string_view wallet : soak::kWallets) ledger.check(wallet, world.prefs().get_int(wallet, 0), when, problems);
    ++ledger_checks;
  };
  while (levels < wanted && !over_budget()) {
    ++rounds;
    fed = 0;
    faults.new_round();
    app::autoplay::AutoplayOptions options;
    options.data_dir = data;
    options.seed = static_cast<std::uint32_t>(rounds);
    options.modes = modes;
    options.rewarded_asks = asks;
    options.buy = true;
    options.on_frame = [&](app::play::PlaySession& game) {
      if (inject) faults.on_frame(game);
      if (game.world().time().frame() % 600 == 0) follow(game.world());
      if (over_budget()) game.world().device().quit();
    };
    const app::autoplay::Summary summary = app::autoplay::run_autoplay(options);
    levels += static_cast<int>(summary.levels.size());
    completed += summary.completed();
    for (const app::autoplay::LevelResult& l : summary.levels)
      if (!l.completed && ++reasons[l.reason] == 1)
        first_failed[l.reason] = l.mode + " " + std::to_string(l.level) + " in round " + std::to_string(rounds);
    for (const auto& [what, n] : summary.errands) errands[what] += n;
    // The round's journal, as the game left it beside its store: the rest of its coin records,
    // its rewarded shows, then the store as the next round opens it.
    const auto entries = soak::read_journal(data / platform::Journal::kFileName);
    ASSERT_FALSE(entries.empty()) << "round " << rounds << " left no journal";
    if (entries.size() < fed)
      problems.push_back("the journal file holds " + std::to_string(entries.size()) + " entries, the game recorded " +
                         std::to_string(fed) + " before its end");
    for (std::size_t i = fed; i < entries.size(); ++i) ledger.add(entries[i], problems);
    soak::check_rewarded_shows(entries, shows, problems);
    {
      engine::Log log;
      const auto store = engine::PrefStore::open(data, log);
      ASSERT_TRUE(store && store->persistent()) << "round " << rounds << " left a store that does not open";
      for (std::string_view wallet : soak::kWallets)
        ledger.check(wallet, store->get_int(wallet, 0), "after the round", problems);
      ++ledger_checks;
    }
    const double mb = resident_mb();
    samples.push_back(mb);
    if (rounds == 2) warm_mb = mb;
    if (rounds > 2) peak_after_warm = std::max(peak_after_warm, mb);
    ASSERT_FALSE(summary.levels.empty()) << "round " << rounds << " played nothing";
    report();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  for (const auto& [why, n] : reasons)
    std::printf("soak: %d levels failed (the first %s): %s\n", n, first_failed[why].c_str(), why.c_str());
  std::string text;
  long injected = 0;
  for (const auto& [kind, n] : faults.counts) {
    text += " " + kind + "=" + std::to_string(n);
    injected += n;
  }
  std::printf("soak: %d levels in %d rounds (%d completed) in %.0f s; %ld faults injected:%s\n", levels, rounds, completed,
              seconds, injected, text.c_str());
  text.clear();
  for (const auto& [what, n] : errands) text += " " + what + "=" + std::to_string(n);
  for (const auto& [kind, n] : shows.by_kind) text += "; " + kind + " shows=" + std::to_string(n);
  std::printf("soak: errands:%s; the store's video on the mediation SDK in %d rounds\n", text.c_str(),
              faults.rounds_store_on_mediation);
  std::printf("soak: %ld rewarded shows, %ld with a reward event, %ld paid, %ld rewarded and left unpaid\n", shows.shows,
              shows.rewarded, shows.paid, shows.unpaid);
  for (const auto& [wallet, w] : ledger.wallets())
    std::printf("soak: coins \"%s\": %ld records, %lld paid, %lld spent, balance %lld\n", wallet.c_str(), w.records,
                static_cast<long long>(w.paid), static_cast<long long>(w.spent), static_cast<long long>(w.balance));
  std::printf("soak: %ld ledger checks; resident %.1f MB after warm-up, peak %.1f MB after it, %.1f MB at the end\n",
              ledger_checks, warm_mb, peak_after_warm, samples.back());
  EXPECT_EQ(problem_count, 0) << "problems found (the first 20 are reported above)";
  // A soak of many shows none of which was paid, or without a coin change, checked nothing.
  if (shows.shows >= 50) {
    EXPECT_GT(shows.paid, 0) << "no rewarded show of " << shows.shows << " was paid";
  }
  if (completed > 0) {
    EXPECT_FALSE(ledger.wallets().empty()) << "levels were completed and no coin was paid";
  }
  if (rounds > 3) {
    EXPECT_LT(peak_after_warm, warm_mb * 1.10 + 16) << "resident memory grows after warm-up";
  }
  // TB_SOAK_KEEP=1 leaves the store and the last round's journal for a look.
  if (from_environment("TB_SOAK_KEEP", 0) != 0)
    std::printf("soak: the data directory is left in %s\n", data.c_str());
  else
    fs::remove_all(data);
}
