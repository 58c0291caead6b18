// The menu's five level-selection screens: their initialisation, the checks that open the
// level buttons up to each mode's unlock counter, the two mode locks, and the level launches.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/text/ExactText.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "frontend/Menus_Script_Handler.h"
#include "revora/Revora.h"
#include "state/GameConstant.h"
#include "state/PrefKeys.h"

namespace game {

namespace {

using M = Menus_Script_Handler;
using Screen = M::LevelScreen;
using revora::Placeholders;

// A button that opens once a counter reaches kModeUnlockCount, announced the first time.
struct LockRule {
  std::string_view announced;  // flag key: 1 once the announcement was shown
  M::ObjectRef M::*button;
  M::ObjectRef M::*announcement;
};
constexpr LockRule kChallengeModeLock{keys::ParkF, &M::levelChalange_Parent, &M::ParkingModeUnlocked};
constexpr LockRule kCarChallengesLock{keys::CarF, &M::ChallengeCarMode, &M::CarModeUnlocked};

// One level screen: what its initialisation tests and logs, what its check reads and opens,
// and what a press on one of its buttons writes and where it goes.
struct ScreenRow {
  // Initialisation: the rewarded button goes once this counter covers this list.
  std::string_view init_counter;
  M::ObjectList M::*init_list;
  std::string_view event;
  // Check.
  std::string_view counter;
  int counter_default;
  M::ObjectList M::*list;
  int M::*held;
  bool animated;
  bool makes_interactable;  // animated buttons of the shoot screen keep the scene's state
  bool repairs_to_max;      // the challenge counter: above kMaxChallenges is written back lower
  const LockRule* lock;
  // Launch.
  std::string_view selected;
  bool shows_overlay;
  std::optional<Placeholders> interstitial;
  std::optional<double> load_after_real;  // none: the garage opens instead
};

constexpr ScreenRow kScreens[] = {
    // Level
    {GameConstant::unlockLevelsPref, &M::level, "Showing Level Selection Screen", GameConstant::unlockLevelsPref, 1,
     &M::level, &M::playerPrefUnlockValue, false, true, false, &kChallengeModeLock, GameConstant::currentLevelpref,
     true, Placeholders::Selection, 2.0},
    // Transformation
    {GameConstant::unlockTransformationLevelsPref, &M::transformationLevels, "Showing Level Selection Screen",
     GameConstant::unlockTransformationLevelsPref, 1, &M::transformationLevels,
     &M::playerPrefUnlockValueTransformation, false, true, false, nullptr,
     GameConstant::currentTransformationLevelPref, true, Placeholders::Selection, 3.0},
    // Challenge. With nothing stored the first challenge is open, as the gameplay scene counts
    // it: read as 0 no challenge could ever be started from a fresh installation.
    {GameConstant::unlockLevel_challengPrefs, &M::level_challenge, "Showing Challenge Level Selection Screen",
     GameConstant::unlockLevel_challengPrefs, 1, &M::level_challenge, &M::playerPrefUnlockValue_challenge, false,
     true, true, &kCarChallengesLock, GameConstant::challenge_currentLevelPref, true, Placeholders::Selection, 3.0},
    // Stunt
    {GameConstant::unlockStuntLevelsPref, &M::levelsStunt, "Showing Stunt Level Selection Screen",
     GameConstant::unlockStuntLevelsPref, 1, &M::levelsStunt, &M::playerPrefUnlockValueStunt, true, true, false,
     nullptr, GameConstant::currentStuntLevelpref, true, std::nullopt, std::nullopt},
    // Shoot: the initialisation tests the level-mode counter and list.
    {GameConstant::unlockLevelsPref, &M::level, "Showing Shoot Level Selection Screen",
     GameConstant::unlockShootLevelsPref, 1, &M::shootingLevels, &M::playerPrefUnlockValueShoot, true, false, false,
     nullptr, GameConstant::currentShootLevelPref, false, std::nullopt, std::nullopt},
};

const ScreenRow& row(Screen screen) { return kScreens[static_cast<std::size_t>(screen)]; }

// Children of a level button by position.
constexpr std::size_t kFace = 0, kLock = 1, kCurrentMarker = 2;                              // plain
constexpr std::size_t kAnimatedLock = 0, kHolder = 1, kPassedBadge = 3, kRing = 4;  // animated
constexpr std::size_t kHighlight = 0;  // under the holder

// The current marker of an animated button: invisible, then pops in and bobs.
constexpr double kMarkerPopDelay = 2.0;
constexpr double kMarkerPopSeconds = 0.2;
constexpr float kMarkerScale = 0.5f;
constexpr float kMarkerBob = 5.0f;
constexpr double kMarkerBobSeconds = 1.0;
constexpr double kRingFillSeconds = 1.0;

engine::GameObject* child_of(engine::GameObject& button, std::size_t index) {
  engine::GameObject* c = button.child(index);
  if (!c)
    button.world().log().warning("Menus_Script_Handler: level button '" + button.name() + "' has no child " +
                                 engine::text::of(index));
  return c;
}

void set_child(engine::GameObject& button, std::size_t index, bool on) {
  if (engine::GameObject* c = child_of(button, index)) c->set_active(on);
}

void make_interactable(engine::GameObject& button) {
  if (engine::Button* b = button.get<engine::Button>())
    b->interactable = true;
  else
    button.world().log().warning("Menus_Script_Handler: '" + button.name() + "' has no Button");
}

}  // namespace

// ---- Screen initialisation --------------------------------------------------------------------

void Menus_Script_Handler::level_selection_initaliztion() { initialise_screen(LevelScreen::Level); }
void Menus_Script_Handler::level_selection_initializtion_transformation() {
  initialise_screen(LevelScreen::Transformation);
}
void Menus_Script_Handler::level_selection_initaliztion_Challenge() { initialise_screen(LevelScreen::Challenge); }
void Menus_Script_Handler::level_selection_initaliztion_STUNT() { initialise_screen(LevelScreen::Stunt); }
void Menus_Script_Handler::levelSelectionInitializationShoot() { initialise_screen(LevelScreen::Shoot); }

void Menus_Script_Handler::initialise_screen(LevelScreen screen) {
  const ScreenRow& r = row(screen);
  world().time().set_time_scale(1.0f);
  const int unlocked = world().prefs().get_int(r.init_counter, 0);
  if (unlocked >= static_cast<int>((this->*r.init_list).size())) show(&M::rewardedAdsButton, false);
  if (revora::Revora* facade = package("the level screen event")) facade->logEvent(r.event);
  check_screen(screen);
}

// ---- Checks ---------------------------------------------------------------------------------------

void Menus_Script_Handler::levelCheck() { check_screen(LevelScreen::Level); }
void Menus_Script_Handler::TransformationLevelCheck() { check_screen(LevelScreen::Transformation); }
void Menus_Script_Handler::levelCheck_Challenge() { check_screen(LevelScreen::Challenge); }
void Menus_Script_Handler::levelCheckStunt() { check_screen(LevelScreen::Stunt); }
void Menus_Script_Handler::levelCheckShoot() { check_screen(LevelScreen::Shoot); }

void Menus_Script_Handler::check_screen(LevelScreen screen) {
  const ScreenRow& r = row(screen);
  engine::PrefStore& prefs = world().prefs();
  int n = prefs.get_int(r.counter, r.counter_default);
  this->*r.held = n;
  if (r.repairs_to_max) {
    world().log().info(engine::text::of(n));
    if (n > kMaxChallenges) {
      prefs.set_int(r.counter, kMaxChallenges);
      n = prefs.get_int(r.counter, r.counter_default);
      this->*r.held = n;
    }
  }
  if (n <= 0) return;

  // A counter past the end of its list (every level of the mode done) opens the whole list,
  // the last button current.
  const ObjectList& buttons = this->*r.list;
  const std::size_t open = std::min(static_cast<std::size_t>(n), buttons.size());
  for (std::size_t k = 0; k < open; ++k) {
    engine::GameObject* button = buttons[k].get();
    if (!button) {
      world().log().warning("Menus_Script_Handler: level button " + engine::text::of(k) + " is missing", log_context());
      continue;
    }
    if (r.animated)
      open_animated_button(*button, k + 1 == open, r.makes_interactable);
    else
      open_plain_button(*button, k + 1 == open);
  }

  // The lock rules go by the counter, not by how many buttons the list has.
  if (r.lock && n >= kModeUnlockCount) apply_lock_rule(r.lock->announced, r.lock->button, r.lock->announcement);
}

void Menus_Script_Handler::open_plain_button(engine::GameObject& button, bool current) {
  make_interactable(button);
  set_child(button, kFace, true);
  set_child(button, kLock, false);
  set_child(button, kCurrentMarker, current);
}

void Menus_Script_Handler::open_animated_button(engine::GameObject& button, bool current, bool interactable) {
  if (interactable) make_interactable(button);
  for (std::size_t hidden : {kAnimatedLock, kCurrentMarker, kPassedBadge}) set_child(button, hidden, false);
  set_child(button, kRing, true);

  engine::Tweens& tweens = world().tweens();
  engine::GameObject* ring_object = child_of(button, kRing);
  engine::Image* ring = ring_object ? ring_object->get<engine::Image>() : nullptr;
  engine::GameObject* marker = child_of(button, kCurrentMarker);
  // Each check starts the button afresh: a marker or ring still animated by an earlier check
  // (the current level then) would otherwise keep bobbing upwards from wherever it was, or keep
  // refilling a passed level's ring.
  if (ring) tweens.kill(*ring);
  if (marker) reset_marker(*marker);

  if (!current) {
    set_child(button, kPassedBadge, true);
    if (ring) ring->set_fill_amount(1.0f);
    return;
  }
  if (marker) {
    marker->set_active(true);
    engine::Transform& t = marker->transform();
    t.set_local_scale(engine::Vector3(0.0f));
    tweens.scale(t, kMarkerScale, kMarkerPopSeconds).delay(kMarkerPopDelay);
    tweens.move_y(t, t.position().y + kMarkerBob, kMarkerBobSeconds).loops(-1);
  }
  if (ring) tweens.fill(*ring, 1.0f, kRingFillSeconds).loops(-1);
  if (engine::GameObject* holder = child_of(button, kHolder))
    if (engine::GameObject* highlight = child_of(*holder, kHighlight)) highlight->set_active(true);
}

void Menus_Script_Handler::reset_marker(engine::GameObject& marker) {
  world().tweens().kill(marker.transform());
  engine::Transform& t = marker.transform();
  for (auto it = marker_heights_.begin(); it != marker_heights_.end();) {
    if (!it->first) {
      it = marker_heights_.erase(it);
      continue;
    }
    if (it->first.get() == &marker) {
      engine::Vector3 p = t.position();
      p.y = it->second;
      t.set_position(p);
      return;
    }
    ++it;
  }
  marker_heights_.emplace_back(ObjectRef(&marker), t.position().y);
}

void Menus_Script_Handler::apply_lock_rule(std::string_view announced, ObjectRef Menus_Script_Handler::*button,
                                           ObjectRef Menus_Script_Handler::*announcement) {
  if (engine::GameObject* b = object(button)) {
    make_interactable(*b);
    // Its lock decorations.
    set_child(*b, 0, false);
    set_child(*b, 1, false);
  }
  engine::PrefStore& prefs = world().prefs();
  if (prefs.get_int(announced, 0) == 0) {
    show(announcement, true);
    prefs.set_int(announced, 1);
  }
}

// ---- Launching a level ------------------------------------------------------------------------

void Menus_Script_Handler::PlayLevel(int levelNumber) { launch(LevelScreen::Level, levelNumber); }
void Menus_Script_Handler::PlayLevelTransformation(int levelNumber) {
  launch(LevelScreen::Transformation, levelNumber);
}
void Menus_Script_Handler::PlayLevel_challenge(int levelNumber) {
  world().log().info(" levelNumber " + engine::text::of(levelNumber));
  launch(LevelScreen::Challenge, levelNumber);
}
void Menus_Script_Handler::PlayLevelSTUNT(int levelNumber) { launch(LevelScreen::Stunt, levelNumber); }

void Menus_Script_Handler::PlayLevelShoot(int levelNumber) {
  if (levelNumber < 1 || static_cast<std::size_t>(levelNumber) > shootingLevels.size()) {
    world().log().warning("Menus_Script_Handler: no shoot level button for level " + engine::text::of(levelNumber),
                          log_context());
    return;
  }
  engine::GameObject* button = shootingLevels[static_cast<std::size_t>(levelNumber - 1)].get();
  if (!button) {
    world().log().warning("Menus_Script_Handler: shoot level button " + engine::text::of(levelNumber) + " is missing",
                          log_context());
    return;
  }
  engine::GameObject* holder = child_of(*button, kHolder);
  if (holder && holder->active_self()) return;
  // The shoot check leaves every button pressable, so the counter is what keeps a locked level shut.
  const int unlocked = world().prefs().get_int(GameConstant::unlockShootLevelsPref, 1);
  if (levelNumber > unlocked) {
    world().log().info("Menus_Script_Handler: shoot level " + engine::text::of(levelNumber) + " is locked (" +
                           std::string(GameConstant::unlockShootLevelsPref) + " = " + engine::text::of(unlocked) + ")",
                       log_context());
    return;
  }
  if (holder)
    if (engine::GameObject* highlight = child_of(*holder, kHighlight)) highlight->set_active(false);
  launch(LevelScreen::Shoot, levelNumber);
}

void Menus_Script_Handler::launch(LevelScreen screen, int levelNumber) {
  const ScreenRow& r = row(screen);
  click();
  if (r.shows_overlay) show(&M::loadingScreenObject, true);
  // Asked for without waiting: the load below is timed, whether or not an ad shows.
  if (r.interstitial)
    if (revora::Revora* facade = package("the level interstitial")) facade->ShowInterestitial(*r.interstitial);
  world().prefs().set_int(r.selected, levelNumber);
  if (r.load_after_real)
    load_gameplay_after(*r.load_after_real, true);
  else
    open_garage();
}

void Menus_Script_Handler::open_garage() {
  show(&M::MainMenuCanvas, false);
  show(&M::MainMenuCamera, false);
  show(&M::SelectionMenu, true);
  show(&M::SelectionCamera, true);
}

}  // namespace game
