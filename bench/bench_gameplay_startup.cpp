// Processor time of the gameplay scene's start: from the scene load, with the store keys
// written by the front end and the package and sound manager alive from earlier scenes, until
// the objectives dialog shows. The scene is the gameplay fixture (every level of every mode,
// all inactive but the one played); the loading second is game time and runs frame by frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/resources/TextResources.h"
#include "engine/settings/Settings.h"
#include "frontend/SoundManagerBuilder.h"
#include "gameplay/GameplayFixture.h"
#include "gameplay/Gameplay_Script_Handler.h"
#include "platform/services/ads/AdNetworkTypes.h"
#include "revora/PlaceholderReader.h"
#include "revora/RevoraBuilder.h"

namespace {

constexpr int kGameplayScene = 3;
// The loading second and a frame to spare.
constexpr double kLoadingLimitSeconds = 1.5;

std::unique_ptr<engine::World> world_before_gameplay(int mode, int level) {
  auto world = std::make_unique<engine::World>();
  engine::TextResources::of(*world).add_file("AdsConfig", TB_CONTENT_DIR "/AdsConfig.json");
  engine::TextResources::of(*world).add_file("LTVjson", TB_CONTENT_DIR "/LTVjson.json");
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
  scenes.add("Gameplay", [](engine::World& w) { game::build_gameplay_fixture(w); });
  world->prefs().set_int("Mode", mode);
  world->prefs().set_string("show_challange_mode", mode == -1 ? "yes" : "no");
  world->prefs().set_int(mode == 0 ? "Selected Level" : mode == -1 ? "Selected Challenge" : "Selected Stunt Level",
                         level);
  return world;
}

std::size_t count_objects(const engine::GameObject& o) {
  std::size_t n = 1;
  for (const engine::GameObject* c : o.children()) n += count_objects(*c);
  return n;
}

bool objectives_shown() {
  const game::Gameplay_Script_Handler* g = game::Gameplay_Script_Handler::gsh.get();
  return g && g->objective_dailoug && g->objective_dailoug->active_in_hierarchy();
}

void run(benchmark::State& state, int mode, int level) {
  int frames = 0;
  std::size_t objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<engine::World> world = world_before_gameplay(mode, level);
    const std::uint64_t first = world->time().frame();
    state.ResumeTiming();

    world->scenes().load(kGameplayScene);
    world->step();
    // The loading second, a frame at a time.
    const bool shown = world->run_until(objectives_shown, kLoadingLimitSeconds);

    state.PauseTiming();
    frames = static_cast<int>(world->time().frame() - first);
    objects = 0;
    for (const engine::GameObject* root : world->roots()) objects += count_objects(*root);
    world.reset();
    state.ResumeTiming();
    if (!shown) {
      state.SkipWithError("the objectives dialog never showed");
      break;
    }
  }
  state.counters["frames"] = frames;
  state.counters["objects"] = static_cast<double>(objects);
}

void BM_GameplayStartUpLevelMode(benchmark::State& state) { run(state, 0, 4); }
BENCHMARK(BM_GameplayStartUpLevelMode)->Unit(benchmark::kMillisecond);

void BM_GameplayStartUpStuntMode(benchmark::State& state) { run(state, 2, 3); }
BENCHMARK(BM_GameplayStartUpStuntMode)->Unit(benchmark::kMillisecond);

void BM_GameplayStartUpChallengeMode(benchmark::State& state) { run(state, -1, 3); }
BENCHMARK(BM_GameplayStartUpChallengeMode)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
