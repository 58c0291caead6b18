#pragma once
// A run of the gameplay scene on the fixture: the shipped settings and documents, the package
// with analytics ready, and the four scenes by build index, the gameplay scene at 3 built by
// the gameplay fixture. Tests write the store keys, then open the scene.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/registry/ButtonBinding.h"
#include "engine/resources/TextResources.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Controls.h"
#include "frontend/SoundManager_Script.h"
#include "gameplay/GameplayFixture.h"
#include "gameplay/Gameplay_Script_Handler.h"
#include "platform/services/AnalyticsService.h"
#include "platform/vehicles/CarCamera.h"
#include "revora/AnalyticsManager.h"
#include "revora/PlaceholderReader.h"
#include "revora/Revora.h"
#include "revora/RevoraBuilder.h"
#include "state/GameConstant.h"

namespace gameplay_test {

using engine::GameObject;
using engine::World;
using game::Gameplay_Script_Handler;
using game::GameConstant;

// Build indices, written out so that a changed constant in the code fails here.
constexpr int kMenuScene = 2;
constexpr int kGameplayScene = 3;

// Time scales as the controller sets them.
constexpr float kObjectivesScale = 0.00001f;
constexpr float kOutcomeScale = 0.001f;

// The keys the front end writes for a way to play: "Mode", "show_challange_mode" and the
// mode's selected level.
struct Way {
  int mode;
  const char* flag;  // null: the key is absent
  int level;
};

class GameplayRun : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::TextResources::of(world).add_file("AdsConfig", TB_CONTENT_DIR "/AdsConfig.json");
    engine::TextResources::of(world).add_file("LTVjson", TB_CONTENT_DIR "/LTVjson.json");
    ASSERT_TRUE(engine::Settings::of(world).load_file(TB_CONTENT_DIR "/settings.json"));
    facade = &revora::build_revora(world);
    revora::PlaceholderReader::of(world).getfromFile();
    world.run_frames(1);
    platform::AnalyticsService::of(world).initialize();
    revora::AnalyticsManager::of(world).AnalyticsOkToUse = true;
    world.scenes().add("Bootstrap", [](World&) {});
    world.scenes().add("Splash", [](World&) {});
    world.scenes().add("MainMenu", [](World& w) { w.create("MainMenu"); });
    world.scenes().add("Gameplay", [](World& w) { game::build_gameplay_fixture(w); });
  }

  engine::PrefStore& prefs() { return world.prefs(); }

  // Writes the keys of a way to play: the selected key of the mode the pair plays.
  void write(const Way& way) {
    prefs().set_int("Mode", way.mode);
    if (way.flag) prefs().set_string("show_challange_mode", way.flag);
    const char* selected = nullptr;
    const bool challenge = way.flag && std::string_view(way.flag) == "yes";
    switch (way.mode) {
      case 0: selected = "Selected Level"; break;
      case 4: selected = "Selected Transformation Level"; break;
      case 3: selected = challenge ? "Selected Challenge" : "Selected Shoot Level"; break;
      case 1: break;
      default: selected = challenge ? "Selected Challenge" : "Selected Stunt Level"; break;
    }
    if (selected) prefs().set_int(selected, way.level);
  }

  // Loads the gameplay scene and runs the frame that switches to it: start-up has run.
  Gameplay_Script_Handler& open() {
    world.scenes().load(kGameplayScene);
    world.step();
    Gameplay_Script_Handler* c = Gameplay_Script_Handler::gsh.get();
    if (!c) throw std::logic_error("no gameplay controller after loading the gameplay scene");
    return *c;
  }
  Gameplay_Script_Handler& open(const Way& way) {
    write(way);
    return open();
  }

  // Past the loading second (game time) and into the objectives dialog.
  void finish_loading() { world.run_for(1.1); }

  // Opens the way to play, passes the loading screen and confirms the objectives.
  Gameplay_Script_Handler& play(const Way& way) {
    Gameplay_Script_Handler& c = open(way);
    finish_loading();
    press("Ok_dailoug_pressed");
    return c;
  }

  // Presses a scene button bound to the controller with `call` ("AddCoin 250").
  void press(const std::string& call) {
    Gameplay_Script_Handler& c = *Gameplay_Script_Handler::gsh.get();
    // On a root of its own: the controller hides its button groups at times.
    GameObject& o = world.create("Button " + call);
    auto& button = o.add<engine::Button>();
    ASSERT_TRUE(engine::bind(button, c, call)) << call;
    EXPECT_TRUE(button.press()) << call;
  }

  void run_real(double seconds) { world.run_for(seconds); }
  // Game seconds at the running time scale (a scale near 0 would make this endless).
  void run_game(double seconds) {
    const double until = world.time().game_time() + seconds;
    world.run_until([&] { return world.time().game_time() >= until; }, 600.0);
  }

  static bool shown(const engine::Ref<GameObject>& o) { return o && o->active_in_hierarchy(); }
  template <class C>
  static bool shown(const engine::Ref<C>& c) {
    return c && c->game_object().active_in_hierarchy();
  }

  // The level objects of every list that are active, by name.
  std::vector<std::string> active_levels(const Gameplay_Script_Handler& c) {
    std::vector<std::string> out;
    for (const game::ObjectList* list :
         {&c.totalLevels, &c.totalLevelsTransformation, &c.StuntLevels, &c.challengeLevels, &c.totalLevelsShoot})
      for (const auto& level : *list)
        if (shown(level)) out.push_back(level->name());
    if (shown(c.FreeModeData)) out.push_back(c.FreeModeData->name());
    return out;
  }

  std::vector<std::string> events() {
    std::vector<std::string> out;
    for (const platform::AnalyticsEvent& e : platform::AnalyticsService::of(world).events()) out.push_back(e.name);
    return out;
  }
  std::size_t event_count(std::string_view name) {
    std::size_t n = 0;
    for (const std::string& e : events())
      if (e == name) ++n;
    return n;
  }
  // Full-screen ads asked for at a placement.
  std::size_t ads_asked(const std::string& placement) {
    return world.log().count("Revora: Trying to show ad for " + placement);
  }

  platform::CarCamera& car_camera(const Gameplay_Script_Handler& c) { return *c.RCamera->get<platform::CarCamera>(); }

  engine::AudioListener* listener() {
    game::SoundManager_Script* s = game::SoundManager_Script::instance.get();
    return s ? s->game_object().get<engine::AudioListener>() : nullptr;
  }

  World world;
  revora::Revora* facade = nullptr;
};

}  // namespace gameplay_test
