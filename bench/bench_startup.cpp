// Wall-clock of the game's start: from a new world (a process start: settings, text resources,
// the store) until the main-menu scene is active, with every service answering on the next
// frame and background scene loads taking no time. The bootstrap scene holds the package; the
// splash and menu scenes are stand-ins, the splash passing straight on to the menu. What is
// left is the package's own start-up: consent, analytics and remote configuration, the
// start-up gate, both SDK starts, the start-up app-open ad and the scene switches.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/resources/TextResources.h"
#include "engine/settings/Settings.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/AttributionService.h"
#include "platform/services/ConsentService.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/TelemetryService.h"
#include "platform/services/ads/AdNetworkSdk.h"
#include "platform/services/mediation/MediationSdk.h"
#include "revora/RevoraBuilder.h"

namespace {

constexpr int kMainMenu = 2;
constexpr int kFrameLimit = 10'000;

// The splash scene's stand-in: no video, the menu at once.
class PassStraightOn : public engine::Behaviour<PassStraightOn> {
 public:
  void on_start() override { world().scenes().load(kMainMenu); }
};

void answer_at_once(engine::World& world) {
  platform::ConsentService::of(world).policy.update.standing.delay = 0;
  platform::ConsentFormOutcome& form = platform::ConsentService::of(world).policy.form.standing;
  form.load_delay = 0;
  form.answer_delay = 0;
  platform::AnalyticsService::of(world).policy.dependencies.standing.delay = 0;
  platform::AnalyticsService::of(world).policy.push_token.standing.delay = 0;
  platform::RemoteConfig& remote = platform::RemoteConfig::of(world);
  remote.policy.fetch.standing.delay = 0;
  remote.policy.defaults_delay = 0;
  remote.policy.activate_delay = 0;
  platform::TelemetryService::of(world).policy.start.standing.delay = 0;
  platform::TelemetryService::of(world).policy.remote_update.standing.delay = 0;
  platform::AttributionService::of(world).policy.start.standing.delay = 0;
  platform::AttributionService::of(world).policy.start.standing.conversion_delay = 0;
  platform::AdNetworkSdk& ads = platform::AdNetworkSdk::of(world);
  ads.policy.init_delay = 0.0;
  for (platform::AdFormat f : {platform::AdFormat::Banner, platform::AdFormat::MediumRectangle,
                               platform::AdFormat::Interstitial, platform::AdFormat::Rewarded,
                               platform::AdFormat::RewardedInterstitial, platform::AdFormat::AppOpen})
    ads.policy.format(f).load_delay = 0.0;
  platform::MediationSdk& mediation = platform::MediationSdk::of(world);
  mediation.policy.init_delay = 0.0;
  for (platform::MediationFormat f : {platform::MediationFormat::Banner, platform::MediationFormat::MRec,
                                      platform::MediationFormat::Interstitial, platform::MediationFormat::Rewarded,
                                      platform::MediationFormat::AppOpen})
    mediation.policy.format(f).load_delay = 0.0;
}

// One start; the frames it took, or -1 when the menu never came.
int start_once(std::optional<std::filesystem::path> data_dir) {
  engine::WorldOptions options;
  options.data_dir = std::move(data_dir);
  engine::World world(options);
  engine::TextResources::of(world).add_file("AdsConfig", TB_CONTENT_DIR "/AdsConfig.json");
  engine::TextResources::of(world).add_file("LTVjson", TB_CONTENT_DIR "/LTVjson.json");
  engine::Settings::of(world).load_file(TB_CONTENT_DIR "/settings.json");
  answer_at_once(world);
  engine::Scenes& scenes = world.scenes();
  scenes.set_background_load_seconds(0);
  scenes.add("Bootstrap", [](engine::World& w) { revora::build_revora(w); });
  scenes.add("Splash", [](engine::World& w) { w.create("Splash").add<PassStraightOn>(); });
  scenes.add("MainMenu", [](engine::World& w) { w.create("Menu"); });
  scenes.add("GamePlay", [](engine::World& w) { w.create("GamePlay"); });
  scenes.load(0);
  for (int frame = 1; frame <= kFrameLimit; ++frame) {
    world.step();
    if (scenes.active_index() == kMainMenu) return frame;
  }
  return -1;
}

void run(benchmark::State& state, bool on_disk) {
  const std::filesystem::path base = std::filesystem::temp_directory_path() / "tb_bench_startup";
  int frames = 0;
  std::size_t n = 0;
  for (auto _ : state) {
    std::optional<std::filesystem::path> dir;
    if (on_disk) {
      state.PauseTiming();
      dir = base / std::to_string(n++);  // a fresh installation every time
      std::filesystem::remove_all(*dir);
      std::filesystem::create_directories(*dir);
      state.ResumeTiming();
    }
    frames = start_once(dir);
    if (frames < 0) {
      state.SkipWithError("the main menu never became active");
      break;
    }
  }
  if (on_disk) std::filesystem::remove_all(base);
  state.counters["frames"] = frames;
}

void BM_StartToMainMenu(benchmark::State& state) { run(state, /*on_disk=*/false); }
BENCHMARK(BM_StartToMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with the store in a SQLite file of a fresh data directory, as the application runs.
void BM_StartToMainMenuWithStoreFile(benchmark::State& state) { run(state, /*on_disk=*/true); }
BENCHMARK(BM_StartToMainMenuWithStoreFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
