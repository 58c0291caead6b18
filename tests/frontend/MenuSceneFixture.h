#pragma once
// The main-menu scene as tests need it: the package with both ad SDKs started, the sound
// manager, the store, and a menu with every screen, dialog and level list its controller names,
// each object named after the field it fills. Screens start hidden, level buttons locked, as a
// scene lays them out.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/registry/ButtonBinding.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "frontend/GunSelection.h"
#include "frontend/Menus_Script_Handler.h"
#include "frontend/MyStoreHandler.h"
#include "frontend/SoundManagerBuilder.h"
#include "frontend/SoundManager_Script.h"
#include "frontend/VehicleSelection.h"
#include "platform/services/AnalyticsService.h"
#include "tests/revora/AdsRunFixture.h"

namespace menu_test {

using engine::GameObject;
using engine::World;
using game::Menus_Script_Handler;

// Build indices of the scenes, written out so a changed constant in the code fails here.
constexpr int kMenuScene = 2;
constexpr int kGameplayScene = 3;
// Where the scene lays the level-mode list out.
constexpr float kListX = 120.0f;

struct MenuSizes {
  std::size_t levels = 20;
  std::size_t transformation = 10;
  std::size_t challenges = 14;
  std::size_t stunt = 10;
  std::size_t shoot = 10;
};

inline GameObject& hidden(World& w, const char* name, GameObject* parent) {
  GameObject& o = w.create(name, parent);
  o.set_active(false);
  return o;
}

// The name the scene gives entry k of a list of buttons: "level[3]".
inline std::string entry(const char* list, std::size_t k) { return std::string(list) + "[" + std::to_string(k) + "]"; }

// Level, transformation and challenge buttons: open face, lock icon, current marker; locked.
inline GameObject& plain_button(World& w, GameObject& parent, const char* list, std::size_t k) {
  GameObject& b = w.create(entry(list, k), &parent);
  b.add<engine::Button>().interactable = false;
  hidden(w, "Face", &b);
  w.create("Lock", &b);
  hidden(w, "Marker", &b);
  return b;
}

// Stunt and shoot buttons: lock icon, holder (with the highlight), marker, passed badge, ring.
inline GameObject& animated_button(World& w, GameObject& parent, const char* list, std::size_t k) {
  GameObject& b = w.create(entry(list, k), &parent);
  b.add<engine::Button>().interactable = false;
  w.create("Lock", &b);
  GameObject& holder = hidden(w, "Holder", &b);
  hidden(w, "Highlight", &holder);
  GameObject& marker = hidden(w, "Marker", &b);
  marker.transform().set_local_position({0.0f, 40.0f, 0.0f});
  hidden(w, "Passed", &b);
  hidden(w, "Ring", &b).add<engine::Image>().set_fill_amount(0.0f);
  return b;
}

// A button that a progress count unlocks: two lock decorations, then its label.
inline GameObject& lockable_button(World& w, const char* name, GameObject* parent) {
  GameObject& b = w.create(name, parent);
  b.add<engine::Button>().interactable = false;
  w.create("Lock", &b);
  w.create("Chain", &b);
  w.create("Label", &b);
  return b;
}

inline Menus_Script_Handler& build_menu(World& w, const MenuSizes& sizes) {
  GameObject& canvas = w.create("MainMenuCanvas");
  auto screen = [&](const char* name) -> GameObject& { return hidden(w, name, &canvas); };

  GameObject& home = screen("main_menu_screen");
  GameObject& mode = screen("ModeSelectionScreen");
  GameObject& levels = screen("level_selection");
  GameObject& transformation = screen("transformation_level_selection");
  GameObject& challenge_types = screen("ChallengeModeSelectionScreen");
  GameObject& challenges = screen("ChallengeModeScreen");
  GameObject& stunt = screen("StuntLevel");
  GameObject& shoot = screen("shootingLevelSelection");
  GameObject& about = screen("aboutUs_Dialoug");
  GameObject& settings = screen("settings_Dialoug");

  GameObject& m_object = w.create("MenuController");
  auto& m = m_object.add<Menus_Script_Handler>();
  m.main_menu_screen = &home;
  m.ModeSelectionScreen = &mode;
  m.level_selection = &levels;
  m.transformation_level_selection = &transformation;
  m.FreeModeScreen = &screen("FreeModeScreen");
  m.ChallengeModeSelectionScreen = &challenge_types;
  m.ChallengeModeScreen = &challenges;
  m.StuntLevel = &stunt;
  m.shootingLevelSelection = &shoot;
  m.loadingScreenObject = &screen("loadingScreenObject");
  m.aboutUs_Dialoug = &about;
  m.settings_Dialoug = &settings;
  m.store = &screen("store");
  m.parkingModeMessage = &screen("parkingModeMessage");
  m.carModeMessage = &screen("carModeMessage");
  m.ParkingModeUnlocked = &screen("ParkingModeUnlocked");
  m.CarModeUnlocked = &screen("CarModeUnlocked");
  m.rewardedAdsButton = &w.create("rewardedAdsButton", &canvas);
  m.MainMenuCanvas = &canvas;
  m.MainMenuCamera = &w.create("MainMenuCamera");
  m.SelectionCamera = &hidden(w, "SelectionCamera", nullptr);
  GameObject& garage = hidden(w, "SelectionMenu", nullptr);
  garage.add<game::VehicleSelection>();
  m.SelectionMenu = &garage;
  GameObject& guns = hidden(w, "GunSelectionScreen", nullptr);
  guns.add<game::GunSelection>();
  m.GunSelectionScreen = &guns;
  m.levelChalange_Parent = &lockable_button(w, "levelChalange_Parent", &mode);
  m.ChallengeCarMode = &lockable_button(w, "ChallengeCarMode", &challenge_types);

  GameObject& level_parent = w.create("levelParent", &levels);
  level_parent.transform().set_local_position({kListX, 0.0f, 0.0f});
  for (std::size_t k = 0; k < sizes.levels; ++k) plain_button(w, level_parent, "level", k);
  m.levelParent = &level_parent;
  GameObject& transformation_parent = w.create("transformationLevelsParent", &transformation);
  for (std::size_t k = 0; k < sizes.transformation; ++k) plain_button(w, transformation_parent, "transformationLevels", k);
  m.transformationLevelsParent = &transformation_parent;
  for (std::size_t k = 0; k < sizes.challenges; ++k) m.level_challenge.emplace_back(&plain_button(w, challenges, "level_challenge", k));
  for (std::size_t k = 0; k < sizes.stunt; ++k) m.levelsStunt.emplace_back(&animated_button(w, stunt, "levelsStunt", k));
  for (std::size_t k = 0; k < sizes.shoot; ++k) m.shootingLevels.emplace_back(&animated_button(w, shoot, "shootingLevels", k));

  m.Coins = &w.create("Coins", &home).add<engine::Text>();
  m.MMButtonsLight = &w.create("MMButtonsLight", &home).add<engine::Image>();
  m.PlayButtonLight = &w.create("PlayButtonLight", &home).add<engine::Image>();
  m.LeftLight = &w.create("LeftLight", &home).add<engine::Image>();
  m.RightLight = &w.create("RightLight", &home).add<engine::Image>();
  m.MMLogo = &w.create("MMLogo", &home).add<engine::Image>();
  m.aboutUs_text = "Made by the Torquebound team";
  m.aboutUs_Text_UI = &w.create("aboutUs_Text_UI", &about).add<engine::Text>();
  m.aboutUsDialoug_InteractiveButtons = {&w.create("Facebook", &about), &w.create("Youtube", &about)};
  m.volumeSilder_ref = &w.create("volumeSilder_ref", &settings).add<engine::Slider>();
  m.musicSilder_ref = &w.create("musicSilder_ref", &settings).add<engine::Slider>();

  w.create("MyStore").add<game::MyStoreHandler>();
  return m;
}

// The package as the bootstrap scene leaves it, the sound manager, and the four scenes
// by build index: the menu at 2, a gameplay scene with one object at 3.
class MenuTest : public ::testing::Test, public ads_test::AdsRun {
 protected:
  void SetUp() override {
    start(ads_test::both_sdks());
    // As the bootstrap scene leaves the package: the SDKs started, the game's init call still
    // to come (the menu makes it).
    facade->setAdsSDKInitialized(false);
    world.build([&](World& w) { sound = &game::build_sound_manager(w); });
    world.scenes().add("Bootstrap", [](World&) {});
    world.scenes().add("Splash", [](World&) {});
    world.scenes().add("MainMenu", [this](World& w) { build_menu(w, sizes); });
    world.scenes().add("Gameplay", [](World& w) { w.create("GameplayScene"); });
  }

  // Loads the menu scene and runs its first frame.
  Menus_Script_Handler& open_menu() {
    world.scenes().load(kMenuScene);
    world.step();  // the switch: the menu is created and enabled
    world.step();  // its first frame
    Menus_Script_Handler* m = Menus_Script_Handler::msh.get();
    if (!m) throw std::logic_error("no menu after loading the menu scene");
    return *m;
  }

  // Presses a scene button bound to the menu with `call` ("PlayLevel 4"), as the scene binds its
  // buttons.
  void press(const std::string& call) {
    Menus_Script_Handler& m = *Menus_Script_Handler::msh.get();
    GameObject& o = world.create("Button " + call, m.MainMenuCanvas.get());
    auto& button = o.add<engine::Button>();
    ASSERT_TRUE(engine::bind(button, m, call)) << call;
    button.press();
  }

  // The names of the menu's screens that are shown.
  static std::vector<std::string> shown_screens(const Menus_Script_Handler& m) {
    const std::pair<const char*, const engine::Ref<GameObject>*> screens[] = {
        {"main_menu_screen", &m.main_menu_screen},
        {"ModeSelectionScreen", &m.ModeSelectionScreen},
        {"level_selection", &m.level_selection},
        {"transformation_level_selection", &m.transformation_level_selection},
        {"FreeModeScreen", &m.FreeModeScreen},
        {"ChallengeModeSelectionScreen", &m.ChallengeModeSelectionScreen},
        {"ChallengeModeScreen", &m.ChallengeModeScreen},
        {"StuntLevel", &m.StuntLevel},
        {"shootingLevelSelection", &m.shootingLevelSelection},
        {"loadingScreenObject", &m.loadingScreenObject},
        {"SelectionMenu", &m.SelectionMenu},
    };
    std::vector<std::string> out;
    for (const auto& [name, screen] : screens)
      if (shown(*screen)) out.emplace_back(name);
    return out;
  }

  static bool shown(const engine::Ref<GameObject>& o) { return o && o->active_self(); }
  static GameObject& child(const engine::Ref<GameObject>& button, std::size_t i) { return *button->child(i); }
  static bool interactable(const engine::Ref<GameObject>& button) {
    return button->get<engine::Button>()->interactable;
  }
  engine::PrefStore& prefs() { return world.prefs(); }
  std::size_t clicks() const {
    std::size_t n = 0;
    const engine::AudioSource* effects = sound->game_object().child(2)->get<engine::AudioSource>();
    if (effects) n = static_cast<std::size_t>(effects->play_count());
    return n;
  }
  // The analytics events sent so far, from the `from`th on.
  std::vector<std::string> events(std::size_t from = 0) {
    std::vector<std::string> out;
    const auto& sent = analytics_service().events();
    for (std::size_t i = from; i < sent.size(); ++i) out.push_back(sent[i].name);
    return out;
  }
  // Mediation banners created at a position code.
  std::size_t banners_at(int position) {
    std::size_t n = 0;
    for (const platform::JournalEntry* e : journal().of_service("mediation"))
      if (e->what == "create" && e->field("format") == "BANNER" && e->field("position") == std::to_string(position))
        ++n;
    return n;
  }
  // Full-screen ads asked for at a placement (interstitials and rewarded ads alike).
  std::size_t ads_asked(const std::string& placement) { return logged("Trying to show ad for " + placement); }

  MenuSizes sizes;
  game::SoundManager_Script* sound = nullptr;
};

}  // namespace menu_test
