// The game's boot as `torquebound run` plays it: from a process start (content files registered,
// a new world on a fresh data directory with its SQLite store) through the real bootstrap,
// splash and main-menu scenes until the menu is active and has made the package's init call,
// with every simulator answering on the next frame and background loads taking no time. The
// splash video keeps its length: it is content, not a simulator delay.
//
// BM_BootPeakMemory runs the application itself (`torquebound run` on a one-line boot script,
// found beside this program in the build tree) and reports the child's peak resident memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "content/GameScenes.h"
#include "engine/core/World.h"
#include "engine/resources/ContentFolder.h"
#include "engine/resources/TextResources.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/AttributionService.h"
#include "platform/services/ConsentService.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/TelemetryService.h"
#include "platform/services/ads/AdNetworkSdk.h"
#include "platform/services/mediation/MediationSdk.h"
#include "revora/Revora.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kFrameLimit = 100'000;

void answer_at_once(engine::World& world) {
  auto& consent = platform::ConsentService::of(world).policy;
  consent.update.standing.delay = 0;
  consent.form.standing.load_delay = 0;
  consent.form.standing.answer_delay = 0;
  auto& analytics = platform::AnalyticsService::of(world).policy;
  analytics.dependencies.standing.delay = 0;
  analytics.push_token.standing.delay = 0;
  auto& remote = platform::RemoteConfig::of(world).policy;
  remote.fetch.standing.delay = 0;
  remote.defaults_delay = 0;
  remote.activate_delay = 0;
  auto& telemetry = platform::TelemetryService::of(world).policy;
  telemetry.start.standing.delay = 0;
  telemetry.remote_update.standing.delay = 0;
  auto& attribution = platform::AttributionService::of(world).policy;
  attribution.start.standing.delay = 0;
  attribution.start.standing.conversion_delay = 0;
  auto& ads = platform::AdNetworkSdk::of(world).policy;
  ads.init_delay = 0.0;
  for (auto f : {platform::AdFormat::Banner, platform::AdFormat::MediumRectangle, platform::AdFormat::Interstitial,
                 platform::AdFormat::Rewarded, platform::AdFormat::RewardedInterstitial, platform::AdFormat::AppOpen})
    ads.format(f).load_delay = 0.0;
  auto& mediation = platform::MediationSdk::of(world).policy;
  mediation.init_delay = 0.0;
  for (auto f : {platform::MediationFormat::Banner, platform::MediationFormat::MRec,
                 platform::MediationFormat::Interstitial, platform::MediationFormat::Rewarded,
                 platform::MediationFormat::AppOpen})
    mediation.format(f).load_delay = 0.0;
  world.scenes().set_background_load_seconds(0);
}

// One boot on a fresh data directory: seconds from the process-start work to the menu, and the
// frames it took (-1 when the menu never came).
std::pair<double, int> boot_once(const fs::path& data_dir) {
  const auto start = std::chrono::steady_clock::now();
  engine::TextResources::unregister_all();
  engine::register_content_folder(TB_CONTENT_DIR);
  engine::WorldOptions options;
  options.data_dir = data_dir;
  engine::World world(options);
  answer_at_once(world);
  content::add_game_scenes(world);
  world.scenes().load(0);
  int frames = -1;
  for (int frame = 1; frame <= kFrameLimit; ++frame) {
    world.step();
    const revora::Revora* facade = revora::Revora::Instance();
    if (world.scenes().active_name() == content::kMainMenuScene && facade && facade->isSDKInitialized()) {
      frames = frame;
      break;
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return {seconds, frames};
}

void BM_ProcessStartToMainMenu(benchmark::State& state) {
  const fs::path base = fs::temp_directory_path() / ("tb_bench_boot_" + std::to_string(::getpid()));
  std::size_t n = 0;
  int frames = 0;
  for (auto _ : state) {
    const fs::path dir = base / std::to_string(n++);  // a fresh installation each time
    fs::remove_all(dir);
    fs::create_directories(dir);
    const auto [seconds, f] = boot_once(dir);
    frames = f;
    if (frames < 0) {
      state.SkipWithError("the main menu never came up");
      break;
    }
    state.SetIterationTime(seconds);
  }
  fs::remove_all(base);
  state.counters["frames"] = frames;
}
BENCHMARK(BM_ProcessStartToMainMenu)->Unit(benchmark::kMillisecond)->UseManualTime();

// The application beside this benchmark in the build tree: <build>/bench/ and <build>/app/.
std::optional<fs::path> application() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  fs::path app = self.parent_path().parent_path() / "app" / "torquebound";
  if (!fs::exists(app, ec)) return std::nullopt;
  return app;
}

void BM_BootPeakMemory(benchmark::State& state) {
  const auto app = application();
  if (!app) {
    state.SkipWithError("the application is not beside this benchmark");
    return;
  }
  const fs::path dir = fs::temp_directory_path() / ("tb_bench_boot_memory_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path script = dir / "boot.session";
  std::ofstream(script) << "boot\n";
  const std::string app_text = app->string(), run = "run", script_text = script.string();
  long peak_kb = 0;
  for (auto _ : state) {
    char* argv[] = {const_cast<char*>(app_text.c_str()), const_cast<char*>(run.c_str()),
                    const_cast<char*>(script_text.c_str()), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, app_text.c_str(), &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
      state.SkipWithError("the application could not be started");
      break;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the boot session did not pass");
      break;
    }
    peak_kb = usage.ru_maxrss;  // kilobytes on Linux
  }
  fs::remove_all(dir);
  state.counters["peak_MB"] = static_cast<double>(peak_kb) / 1024.0;
}
BENCHMARK(BM_BootPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
