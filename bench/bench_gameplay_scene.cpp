// The gameplay scene built from the level files: building it with every level of every mode,
// a frame of its heaviest level with that level's physics, and the typical road played
// headless by the session runner (its speed against real time and the process's peak memory).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/session/SessionRunner.h"
#include "content/GameplayScene.h"
#include "content/LevelBuilder.h"
#include "content/LevelData.h"
#include "engine/core/World.h"
#include "engine/resources/ContentFolder.h"
#include "engine/resources/TextResources.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Controls.h"
#include "frontend/SoundManagerBuilder.h"
#include "gameplay/Gameplay_Script_Handler.h"
#include "platform/services/ads/AdNetworkTypes.h"
#include "platform/vehicles/DriverInput.h"
#include "platform/vehicles/ScriptedInput.h"
#include "revora/PlaceholderReader.h"
#include "revora/RevoraBuilder.h"

namespace {

constexpr int kGameplayScene = 3;

// The content files, registered once for the process as the application does at start.
void register_content() {
  static const bool registered = [] {
    engine::register_content_folder(TB_CONTENT_DIR);
    return true;
  }();
  (void)registered;
}

// A world as the menu leaves it: the package initialised, the sound manager alive, the
// gameplay scene in the build list.
std::unique_ptr<engine::World> world_before_gameplay(int level) {
  register_content();
  auto world = std::make_unique<engine::World>();
  engine::Settings::of(*world).load_file(TB_CONTENT_DIR "/settings.json");
  revora::Revora& facade = revora::build_revora(*world);
  revora::PlaceholderReader::of(*world).getfromFile();
  world->build([](engine::World& w) { game::build_sound_manager(w); });
  facade.initRevora(platform::AdNetworkPosition::Top, platform::MediationPosition::TopCenter, false);
  world->run_frames(1);
  engine::Scenes& scenes = world->scenes();
  scenes.add("Bootstrap", [](engine::World&) {});
  scenes.add("Splash", [](engine::World&) {});
  scenes.add("MainMenu", [](engine::World& w) { w.create("MainMenu"); });
  scenes.add("Gameplay", content::build_gameplay_scene);
  world->prefs().set_int("Mode", 0);
  world->prefs().set_int("Selected Level", level);
  return world;
}

// Seconds to load the gameplay scene and run its first frame.
double load_gameplay(engine::World& world) {
  const auto start = std::chrono::steady_clock::now();
  world.scenes().load(kGameplayScene);
  world.step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The first load of the scene in a process: from the menu, every level file parsed, every level
// of every mode built from its file, start-up run. The shapes' meshes, made once for the
// process, are already there after the first iteration.
void BM_BuildGameplaySceneFirst(benchmark::State& state) {
  for (auto _ : state) {
    auto world = world_before_gameplay(4);
    content::forget_level_files();
    state.SetIterationTime(load_gameplay(*world));
  }
}
BENCHMARK(BM_BuildGameplaySceneFirst)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Loading the scene again (every Next and restart): the files as they were, not parsed again.
void BM_BuildGameplayScene(benchmark::State& state) {
  auto world = world_before_gameplay(4);
  for (auto _ : state) state.SetIterationTime(load_gameplay(*world));
}
BENCHMARK(BM_BuildGameplayScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Reading the six level files, the part of the build that is parsing.
void BM_ReadLevelFiles(benchmark::State& state) {
  auto world = world_before_gameplay(4);
  std::vector<std::string> texts;
  for (const char* name : content::kLevelFiles) texts.push_back(*engine::TextResources::of(*world).read(name));
  for (auto _ : state)
    for (std::size_t i = 0; i < texts.size(); ++i)
      benchmark::DoNotOptimize(content::read_level_file(content::kLevelFiles[i], texts[i]));
}
BENCHMARK(BM_ReadLevelFiles)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A frame of level 6, the heaviest to step: the truck driving on its wheels (full throttle, a
// little steering, so its body never sleeps) and two traffic cars on their paths among the
// buildings, after the objectives were confirmed.
void BM_HeaviestLevelFrame(benchmark::State& state) {
  auto world = world_before_gameplay(6);
  world->scenes().load(kGameplayScene);
  world->step();
  world->run_for(1.1);
  game::Gameplay_Script_Handler& g = *game::Gameplay_Script_Handler::gsh.get();
  g.Ok_dailoug_pressed();
  world->run_for(2.5);
  auto driver = std::make_shared<platform::ScriptedInput>();
  driver->set_throttle(1.0f);
  driver->set_steer(0.1f);
  platform::DriverInput::of(*world).set_source(driver);
  world->run_for(1.0);
  for (auto _ : state) world->step();
}
BENCHMARK(BM_HeaviestLevelFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The typical road as `torquebound run` plays it: simulated seconds per wall second, and the
// process's peak resident memory afterwards.
void BM_TypicalRoadHeadless(benchmark::State& state) {
  register_content();  // also when it runs alone: the menu's level buttons come from its data
  double speed = 0.0;
  for (auto _ : state) {
    std::ostringstream out, err;
    const auto start = std::chrono::steady_clock::now();
    const int code = app::session::run_session_file(TB_SOURCE_DIR "/tests/sessions/typical_road.session", {}, out, err);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (code != app::session::kSessionPassed) state.SkipWithError(err.str().c_str());
    // The last line's real-time column: the simulated seconds the road took.
    const std::string text = out.str();
    const std::size_t last = text.rfind("passed:");
    const std::size_t line = text.rfind('\n', last);
    std::istringstream fields(text.substr(line + 1));
    unsigned long long frame = 0;
    double simulated = 0.0;
    fields >> frame >> simulated;
    speed = simulated / wall;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["times_real_time"] = speed;
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_TypicalRoadHeadless)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
