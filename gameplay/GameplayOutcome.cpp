// The level outcome of the gameplay controller: pause and resume, completion, failure, the
// reward and the unlock, the buttons of the dialogs and the reset buttons.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/settings/Settings.h"
#include "engine/text/ExactText.h"
#include "frontend/SceneNumbers.h"
#include "frontend/SoundManagerListener.h"
#include "frontend/SoundManager_Script.h"
#include "gameplay/ChalangeModehandler.h"
#include "gameplay/FreeModeHandler.h"
#include "gameplay/GameplayTimes.h"
#include "gameplay/Gameplay_Script_Handler.h"
#include "gameplay/LevelViewModel_Handler.h"
#include "gameplay/RunningController.h"
#include "gameplay/ShootModeHandler.h"
#include "gameplay/StuntModeHandler.h"
#include "gameplay/TransformationMode_Handler.h"
#include "platform/vehicles/CarController.h"
#include "revora/Revora.h"
#include "state/Counter.h"
#include "state/GameConstant.h"
#include "state/PrefKeys.h"
#include "state/Wallet.h"

namespace game {

namespace {

using G = Gameplay_Script_Handler;
using revora::Placeholders;


// A stored 1 means the player is on foot; an absent key reads as 0, not on foot.
bool on_foot(const engine::PrefStore& prefs) { return prefs.get_int(keys::isfps, 0) == 1; }

engine::GameObject* first_child(const ObjectRef& object) {
  const engine::GameObject* o = object.get();
  return o ? o->child(0) : nullptr;
}

void show_first_child(const ObjectRef& object, bool on) {
  if (engine::GameObject* c = first_child(object)) c->set_active(on);
}

void play(const engine::Ref<engine::AudioSource>& source) {
  if (engine::AudioSource* s = source.get()) s->play();
}

// The last levels of each mode: completing them as the highest open one hides Next.
constexpr int kLastChallengeWithNext = 20;  // "Selected Challenge" above this hides Next
// Compared with >=, so this and the next two are the first levels without Next, while the
// challenge constant above is the last with it and gets 1 added before use.
constexpr int kStuntNextHiddenFrom = 21;
constexpr int kTransformationNextHiddenFrom = 20;
constexpr int kLevelNextHiddenFrom = 20;
// Levels whose Next button leads back to the main menu.
constexpr int kLevelModeChapterEnds[] = {7, 21};
// The aeroplane levels, whose cameras and panels stay off after a resume.
constexpr int kPlaneLevels[] = {7, 14, 21};
constexpr int kTransformationChapterEnds[] = {5, 9};
// Challenges continue while "Selected Challenge" is below this and the level is not the break.
constexpr int kChallengeContinueBelow = 14;
// Challenge 4 is followed by 5, 5 leads to the menu, and so does 14, because only numbers below 14
// continue.
constexpr int kChallengeBreakLevel = 5;

// N is deduced from the array, so a set can gain or lose levels without a change here.
template <std::size_t N>
bool among(int n, const int (&set)[N]) {
  for (int v : set)
    if (v == n) return true;
  return false;
}

}  // namespace

// ---- Pause and resume ----------------------------------------------------------------------------

void Gameplay_Script_Handler::pause_game_play() {
  click();
  with_sound_manager([](SoundManager_Script& s) { s.gp_Sound_Stop(); });
  hide_all_game_play_buttons();
  // Shoot mode on foot has further controls on the level's own canvas, which the gp groups hidden
  // above do not cover.
  if (played() == PlayedMode::Shoot && on_foot(world().prefs()))
    if (ShootModeHandler* shoot = running_controller<ShootModeHandler>(*this, "shoot")) {
      set_shown(shoot->fpsCanvas, false);
      show_first_child(shoot->fpsControls, false);
    }
  delayedTimeScaler_Pause();

  // The visible camera tells which vehicle is in use. It has to be read before
  // DisableCamerasAndControls() hides all three, and it is kept in isCar, isBike or isRobot so
  // that resume_game_play() can bring back the right camera and panel. With none of the three
  // shown, no flag is set.
  if (is_shown(RCamera)) {
    isCar = true;
    set_shown(RCamera, false);
  } else if (is_shown(bikeCamera)) {
    isBike = true;
    set_shown(bikeCamera, false);
  } else if (is_shown(robotCamera)) {
    isRobot = true;
    set_shown(robotCamera, false);
  }
  DisableCamerasAndControls();
  set_shown(pause_dailoug, true);
  show_big_banner(Placeholders::AdBreak);
  // Real time is needed because pause_time_scale() may already have stopped game time when this is
  // due.
  world().after_real(times::kPauseInterstitialSeconds, [this] { show_interstitial(Placeholders::AdBreak); }, this);
}

void Gameplay_Script_Handler::delayedTimeScaler_Pause() {
  // Stops a freeze still pending from an earlier pause, so at most one is waiting and pause_scale_
  // names the one that resume_game_play() must cancel.
  stop_routine(pause_scale_);
  pause_scale_ = start_routine(pause_time_scale());
}

engine::Routine Gameplay_Script_Handler::pause_time_scale() {
  co_await engine::wait_game(times::kPauseScaleDelaySeconds);
  set_time_scale(times::kPaused);
}

void Gameplay_Script_Handler::resume_game_play() {
  click();
  with_sound_manager([](SoundManager_Script& s) { s.gp_Sound_Resume(); });
  // A resume within the pause's half second would otherwise be frozen by it afterwards.
  stop_routine(pause_scale_);
  // The delayed closing of the dialog below counts game time, so it would not come due if the
  // scale stayed frozen.
  set_time_scale(times::kPlaying);
  if (played() == PlayedMode::Shoot && on_foot(world().prefs())) {
    if (ShootModeHandler* shoot = running_controller<ShootModeHandler>(*this, "shoot")) {
      set_shown(shoot->fpsCanvas, true);
      show_first_child(shoot->fpsControls, true);
    }
    set_shown(pause_dailoug, false);
  } else {
    show_all_game_play_buttons();
    if (isCar) {
      set_shown(RCamera, true);
      CarControlsActive();
      isCar = false;
    } else if (isBike) {
      set_shown(bikeCamera, true);
      BikeControlsActive();
      isBike = false;
    } else if (isRobot) {
      set_shown(robotCamera, true);
      RobotControlsActive();
      isRobot = false;
    }
    // Runs after the restore, so on levels 7, 14 and 21 it undoes any camera or panel just shown.
    if (played() == PlayedMode::Level && among(selectedLevel_Prefs, kPlaneLevels)) DisableCamerasAndControls();
    world().after_game(times::kPauseDialogCloseSeconds, [this] { delaypausedialod(); }, this);
  }
  if (revora::Revora* facade = package("hiding the big banner")) facade->hideBigBanner();
  show_banner(Placeholders::AdBreak);
}

void Gameplay_Script_Handler::delaypausedialod() { set_shown(pause_dailoug, false); }

// ---- Completion ----------------------------------------------------------------------------------

void Gameplay_Script_Handler::VehicleParked(bool last) {
  // The last spot ends the level. Otherwise the level controller moves on to its next spot; the
  // modes without a case here do nothing.
  if (last) {
    LevelComplete_Dialogue();
    return;
  }
  switch (played()) {
    case PlayedMode::Level:
      if (LevelViewModel_Handler* level = running_controller<LevelViewModel_Handler>(*this, "level")) level->NextParking();
      break;
    case PlayedMode::Transformation:
      if (auto* level = running_controller<TransformationMode_Handler>(*this, "transformation")) level->NextParking();
      break;
    default: break;
  }
}

void Gameplay_Script_Handler::GangstersKilled() { LevelComplete_Dialogue(); }

// Returns while the sequence runs on over several waits, ending in level_complete_dailoug().
void Gameplay_Script_Handler::LevelComplete_Dialogue() { start_routine(level_complete_sequence()); }

namespace {

// Starts a level's completion animation when it has one: the animation and its length.
template <class T>
bool begin_completion_animation(const G& self, std::string_view mode, ObjectRef& animation, float& seconds) {
  // Returns false without touching the two outputs when there is no level controller or no
  // animation. On success the animation has been started, and the caller waits for the given
  // seconds and then hides it.
  T* level = running_controller<T>(self, mode);
  if (!level || !level->LevelCompleteAnim) return false;
  level->LevelCompleteAnimActive();
  animation = level->LevelCompleteAnim;
  seconds = level->LevelCompleteAnimDuration;
  return true;
}

}  // namespace

// Hides the controls, plays the level's own ending where there is one, shows the win message with
// its sounds, and then opens the dialog. The waits count game time, so the sequence stands still
// while the game is frozen.
engine::Routine Gameplay_Script_Handler::level_complete_sequence() {
  DisableCamerasAndControls();
  switch (played()) {
    case PlayedMode::Level:
    case PlayedMode::Transformation: {
      co_await engine::wait_game(times::kCompleteAnimationDelaySeconds);
      // The reference and length are held in the routine, so hiding the animation later does not
      // need the level controller again.
      ObjectRef animation;
      float seconds = 0.0f;
      const bool has = played() == PlayedMode::Level
                           ? begin_completion_animation<LevelViewModel_Handler>(*this, "level", animation, seconds)
                           : begin_completion_animation<TransformationMode_Handler>(*this, "transformation",
                                                                                    animation, seconds);
      if (has) {
        co_await engine::wait_game(static_cast<double>(seconds));
        set_shown(animation, false);
      }
      break;
    }
    case PlayedMode::Challenge: set_shown(parkingFiller, false); break;
    case PlayedMode::Shoot:
      set_shown(fps, false);
      set_shown(fpsControls, false);
      if (ShootModeHandler* shoot = running_controller<ShootModeHandler>(*this, "shoot")) set_shown(shoot->fpsCanvas, false);
      break;
    default: break;
  }
  // DisableCamerasAndControls() leaves the plane panel alone, so it is hidden separately.
  PlaneControlsDeActive();
  hide_all_game_play_buttons();
  play(WinSound1);
  set_shown(WinMessage, true);
  world().after_real(times::kSecondWinSoundSeconds, [this] { play(WinSound2); }, this);
  co_await engine::wait_game(times::kWinMessageSeconds);
  level_complete_dailoug();
}

void Gameplay_Script_Handler::level_complete_dailoug() {
  set_shown(WinMessage, false);
  DisableCamerasAndControls();
  // The flag is shared with level_fail_dailoug() and levelcompleteStunt(): the first outcome to
  // arrive sets it, and later calls skip the sounds, the event, the unlock and the dialog.
  if (!level_complete_or_fail_event) {
    world().after_real(times::kCompleteInterstitialSeconds, [this] { show_interstitial(Placeholders::LevelComplete); },
                       this);
    level_complete_or_fail_event = true;
    with_sound_manager([](SoundManager_Script& s) {
      s.gp_Sound_Stop();
      s.levelFail_Or_CompleteSound(s.levelComplete);
    });
    log_mode_event("User_Completed_Mode", event_level());
    unlock_after_completion();
    world().device().vibrate();
    hide_all_game_play_buttons();
    set_sound_manager_listener(false);
    set_shown(level_complete, true);
    delayedTimeScaler_CompleteFail();
    // Outside level mode the field is 0, so the unused entry 0 is the one switched off.
    if (engine::GameObject* level = entry(totalLevels, selectedLevel_Prefs)) level->set_active(false);
  }
  // Stands outside the block above because pay_completion() has its own guard, completion_paid_,
  // which levelcompleteStunt() relies on too.
  pay_completion();
}

void Gameplay_Script_Handler::pay_completion() {
  // The landing spot calls completion in every physics step the plane stays on it.
  if (completion_paid_) return;
  completion_paid_ = true;
  pay_coins(kCompletionCoins, "level completed");
}

// For level, transformation and challenge modes the number comes from the store, with 1 for an
// absent key; the other modes use played_level().
int Gameplay_Script_Handler::event_level() const {
  const engine::PrefStore& prefs = world().prefs();
  switch (played()) {
    case PlayedMode::Level: return prefs.get_int(GameConstant::currentLevelpref, 1);
    case PlayedMode::Transformation: return prefs.get_int(GameConstant::currentTransformationLevelPref, 1);
    case PlayedMode::Challenge: return prefs.get_int(GameConstant::challenge_currentLevelPref, 1);
    default: return played_level();
  }
}

void Gameplay_Script_Handler::unlock_after_completion() {
  engine::PrefStore& prefs = world().prefs();
  PlayedMode mode = played();
  // Free mode has no levels of its own: a completion there opens the next level-mode level.
  if (mode == PlayedMode::Free) mode = PlayedMode::Level;
  // No keys means there is no stored progress to raise, so nothing is unlocked and Next stays as
  // it is.
  const std::optional<LevelKeys> keys = played_level_keys(mode);
  if (!keys) return;

  const int selected = prefs.get_int(keys->selected, 1);
  const int unlocked = prefs.get_int(keys->unlocked, 1);
  // Replaying a level below the highest open one opens nothing and keeps Next.
  if (selected != unlocked) return;
  // With selected and highest open both 5, the store goes to 6, and the new number is copied below
  // into the field for the mode. With selected 3 and open 5 the method has already returned.
  const int opened = raise_counter(prefs, keys->unlocked, 1);

  // Zero means no limit: shoot mode leaves it so and keeps Next.
  int hide_from = 0;
  switch (mode) {
    case PlayedMode::Challenge:
      unlockedLevel_Prefs_challenge = opened;
      hide_from = kLastChallengeWithNext + 1;
      break;
    case PlayedMode::Stunt:
      unlockedStuntLevel_Prefs = opened;
      hide_from = kStuntNextHiddenFrom;
      break;
    case PlayedMode::Shoot: shootUnlockedLevelPrefs = opened; break;
    case PlayedMode::Transformation:
      transformationUnlockedLevelPrefs = opened;
      hide_from = kTransformationNextHiddenFrom;
      break;
    default:
      unlockedLevel_Prefs = opened;
      hide_from = kLevelNextHiddenFrom;
      break;
  }
  // In level mode 19 keeps Next and 20 hides it. In challenge mode the limit works out as 20 + 1,
  // so 20 keeps it and 21 hides it. The unlock above has been stored either way.
  if (hide_from > 0 && selected >= hide_from) set_shown(NextBtn, false);
}

// Stunt counterpart of level_complete_dailoug(): it does the sounds, event and unlock but shows no
// dialog, which stunt_finish() does after its waits. Repeated calls get only as far as
// pay_completion(), which pays once.
void Gameplay_Script_Handler::levelcompleteStunt() {
  if (!level_complete_or_fail_event) {
    level_complete_or_fail_event = true;
    with_sound_manager([](SoundManager_Script& s) {
      s.gp_Sound_Stop();
      s.levelFail_Or_CompleteSound(s.levelComplete);
    });
    if (revora::Revora* facade = package("the stunt completion event"))
      facade->logEvent("User_Completed_Level" + engine::text::of(selectedStuntLevel_Prefs));
    engine::PrefStore& prefs = world().prefs();
    // As in unlock_after_completion(), only the highest open level opens another: 6 played with 6
    // open raises the store, 4 played with 6 open does not.
    if (played() == PlayedMode::Stunt &&
        prefs.get_int(GameConstant::currentStuntLevelpref, 1) == prefs.get_int(GameConstant::unlockStuntLevelsPref, 1))
      unlockedStuntLevel_Prefs = raise_counter(prefs, GameConstant::unlockStuntLevelsPref, 1);
    world().device().vibrate();
    hide_all_game_play_buttons();
    set_sound_manager_listener(false);
  }
  pay_completion();
}

// The result may be null, either without a stunt controller or, with a warning, when that
// controller gives no vehicle, so callers have to test it.
engine::GameObject* Gameplay_Script_Handler::stunt_vehicle() const {
  const StuntModeHandler* stunt = running_controller<StuntModeHandler>(*this, "stunt");
  if (!stunt) return nullptr;
  // The stunt controller has already mapped "CurrentVehicle" onto its list (entry 0 when it
  // names none), so the finish and the failures act on the vehicle being driven.
  engine::GameObject* vehicle = stunt->current_vehicle();
  if (!vehicle)
    world().log().warning("Gameplay_Script_Handler: the stunt level has no vehicle " +
                              engine::text::of(stunt->current_vehicle_index()),
                          log_context());
  return vehicle;
}

void Gameplay_Script_Handler::stunttime() { start_routine(stunt_finish()); }

engine::Routine Gameplay_Script_Handler::stunt_finish() {
  co_await engine::wait_real(times::kStuntFreezeSeconds);
  // Held as a Ref across the wait below, so a vehicle destroyed in the meantime reads as null when
  // it is fetched again.
  engine::Ref<engine::GameObject> vehicle(stunt_vehicle());
  if (engine::GameObject* v = vehicle.get()) {
    // Takes away control and makes the body kinematic, so the vehicle stops where it is. Its first
    // child is shown until the dialog opens.
    if (auto* car = v->get<platform::CarController>()) car->can_control = false;
    if (auto* body = v->get<engine::Rigidbody>()) body->is_kinematic = true;
    if (engine::GameObject* c = v->child(0)) c->set_active(true);
  }
  if (StuntModeHandler* stunt = running_controller<StuntModeHandler>(*this, "stunt")) set_shown(stunt->carCam, false);
  co_await engine::wait_real(times::kStuntDialogSeconds);
  set_shown(level_complete, true);
  if (engine::GameObject* v = vehicle.get())
    if (engine::GameObject* c = v->child(0)) c->set_active(false);
  // Counted in real time, since the time scale is changed right below and would otherwise alter
  // this delay.
  world().after_real(
      times::kStuntAdsSeconds,
      [this] {
        show_interstitial(Placeholders::GamePlay);
        show_big_banner(Placeholders::GamePlay);
      },
      this);
  set_time_scale(times::kOutcome);
}

void Gameplay_Script_Handler::delayedTimeScaler_CompleteFail() { start_routine(complete_fail_time_scale()); }

// The wait counts game time at the old scale, which changes only afterwards, so whatever opened
// with the dialog runs at the earlier speed until then.
engine::Routine Gameplay_Script_Handler::complete_fail_time_scale() {
  co_await engine::wait_game(times::kOutcomeScaleDelaySeconds);
  set_time_scale(times::kOutcome);
  show_big_banner(Placeholders::LevelComplete);
}

// ---- Failure -------------------------------------------------------------------------------------

void Gameplay_Script_Handler::level_fail_dailoug() {
  // Done even when the outcome is already decided; everything after the next line happens for the
  // first outcome only.
  DisableCamerasAndControls();
  if (level_complete_or_fail_event) return;
  world().after_real(
      times::kFailAdsSeconds,
      [this] {
        show_interstitial(Placeholders::LevelFailed);
        show_big_banner(Placeholders::LevelFailed);
      },
      this);
  log_mode_event("User_Failed_Mode", event_level());

  level_complete_or_fail_event = true;
  with_sound_manager([](SoundManager_Script& s) {
    s.gp_Sound_Stop();
    s.levelFail_Or_CompleteSound(s.levelFail);
  });
  hide_all_game_play_buttons();
  world().device().vibrate();
  set_shown(level_fail, true);
  if (engine::GameObject* level = entry(totalLevels, selectedLevel_Prefs)) level->set_active(false);
  set_sound_manager_listener(false);

  // The common part is done; each mode now clears away its own vehicle or controls. Stunt and
  // shoot change the time scale at once, while the default branch leaves it to the delayed
  // routine.
  switch (played()) {
    case PlayedMode::Stunt:
      if (engine::GameObject* v = stunt_vehicle()) v->set_active(false);
      set_time_scale(times::kOutcome);
      break;
    case PlayedMode::Challenge: {
      const int chosen = GameConstant::challengeVehicleNo;
      if (chosen == 0) BikeControlsDeActive();
      if (chosen == 1) CarControlsDeActive();
      if (ChalangeModehandler* challenge = running_controller<ChalangeModehandler>(*this, "challenge")) {
        const int vehicle = challenge_vehicle(challenge->VehicleNo.size(), "the challenge level's vehicles");
        if (engine::GameObject* v = entry(challenge->VehicleNo, vehicle)) v->set_active(false);
      }
      break;
    }
    case PlayedMode::Shoot:
      if (ShootModeHandler* shoot = running_controller<ShootModeHandler>(*this, "shoot")) {
        set_shown(shoot->fps, false);
        set_shown(shoot->fpsCanvas, false);
        set_shown(shoot->fpsControls, false);
      }
      set_time_scale(times::kOutcome);
      break;
    default: delayedTimeScaler_CompleteFail(); break;
  }
}

// ---- Wallet --------------------------------------------------------------------------------------

void Gameplay_Script_Handler::AddCoin(int amount) { pay_coins(amount, "coins collected"); }

void Gameplay_Script_Handler::pay_coins(int amount, std::string_view reason) {
  // The text shows the balance that change_coins() returns, not the amount added; a scene without
  // coinText is still paid.
  const std::int32_t wallet = change_coins(world(), GameConstant::Score, amount, reason);
  if (engine::Text* t = coinText.get()) t->text = engine::text::of(wallet);
}

// ---- Dialog buttons ------------------------------------------------------------------------------

void Gameplay_Script_Handler::next_button_pressed() {
  show_banner(Placeholders::LevelComplete);
  click();
  with_sound_manager([](SoundManager_Script& s) { s.Stop_levelFail_Or_CompleteSound(); });
  auto to_menu = [this] {
    GameConstant::isHomeScreen = true;
    load_scene(scene::main_menu);
  };
  switch (played()) {
    case PlayedMode::Level:
      // Levels 7 and 21 end a chapter and lead to the menu; level 8, for example, goes on to 9.
      if (among(selectedLevel_Prefs, kLevelModeChapterEnds))
        to_menu();
      else
        continue_to_next_level(GameConstant::currentLevelpref);
      break;
    case PlayedMode::Transformation:
      if (among(transformationSelectedLevelPrefs, kTransformationChapterEnds))
        to_menu();
      else
        continue_to_next_level(GameConstant::currentTransformationLevelPref);
      break;
    case PlayedMode::Challenge: {
      engine::PrefStore& prefs = world().prefs();
      const int selected = prefs.get_int(GameConstant::challenge_currentLevelPref, 1);
      // Two sources are compared: the stored number for the limit and the field for the break.
      // Stored 13 becomes 14 and the scene loads again; stored 14 goes to the menu.
      if (selected < kChallengeContinueBelow && challengeselectedLevel_Prefs != kChallengeBreakLevel) {
        prefs.set_int(GameConstant::challenge_currentLevelPref, selected + 1);
        load_scene(scene::gameplay);
      } else {
        to_menu();
      }
      break;
    }
    default: break;
  }
  show_banner(Placeholders::LevelComplete);
}

void Gameplay_Script_Handler::continue_to_next_level(std::string_view selected_key) {
  GameConstant::isModeScreen = true;
  GameConstant::isHomeScreen = false;
  engine::PrefStore& prefs = world().prefs();
  prefs.set_string(GameConstant::Going_MainMenuPrefs, GameConstant::comingFromGameplayYes);
  // An absent key means level 1, as start-up reads it.
  raise_counter(prefs, selected_key, 1);
  // The counter is raised before the load, so that the gameplay scene starts with the new level: 3
  // becomes 4.
  load_scene(scene::gameplay);
}

void Gameplay_Script_Handler::restart_game_play() {
  click();
  // The dialog may have been opened with the time scale changed by a pause or an outcome, so it is
  // put back before the scene loads.
  set_time_scale(times::kPlaying);
  const int running_scene = world().scenes().active_index();
  // A negative index cannot name a scene to reload, so the gameplay scene is loaded instead.
  load_scene(running_scene >= 0 ? running_scene : scene::gameplay);
  if (revora::Revora* facade = package("hiding the big banner")) facade->hideBigBanner();
  show_banner(Placeholders::GamePlay);
}

void Gameplay_Script_Handler::home() {
  click();
  GameConstant::isModeScreen = false;
  GameConstant::isHomeScreen = true;
  set_time_scale(times::kPlaying);
  load_scene(scene::main_menu);
  if (revora::Revora* facade = package("hiding the big banner")) facade->hideBigBanner();
  show_banner(Placeholders::LevelComplete);
}

void Gameplay_Script_Handler::rateUSButton() {
  click();
  if (revora::Revora* facade = package("the rating event")) facade->logEvent("User_Rated_Gameplay");
  // Recorded on the press itself, whether or not an address is set or the page opens.
  world().prefs().set_int(keys::UserRated, 1);
  const std::string address = engine::Settings::of(world()).text("store_page_url");
  if (address.empty())
    world().log().warning("Gameplay_Script_Handler: no address for the store page", log_context());
  else
    world().device().open_url(address);
  set_shown(rate_us_dialoug, false);
  set_shown(level_complete, true);
}

void Gameplay_Script_Handler::not_now_rate() {
  click();
  set_shown(rate_us_dialoug, false);
  set_shown(level_complete, true);
}

// ---- Reset ---------------------------------------------------------------------------------------

void Gameplay_Script_Handler::ResetCar1() {
  const int mode_value = world().prefs().get_int(GameConstant::ModePref, ModeNumber::level);
  world().log().info("Current Mode: " + engine::text::of(mode_value), log_context());
  // The player's object as the reset found it, for the log of a reset that finds no controller.
  const engine::GameObject* player = world().find_with_tag("Player");
  click();
  bool reset = false;
  // A generic lambda, because the mode controllers are different types that each offer ResetCar().
  // The reset flag turns true only when a controller was found.
  auto reset_with = [&reset](auto* controller) {
    if (!controller) return;
    controller->ResetCar();
    reset = true;
  };
  switch (played()) {
    case PlayedMode::Level: reset_with(running_controller<LevelViewModel_Handler>(*this, "level")); break;
    case PlayedMode::Free: reset_with(running_controller<FreeModeHandler>(*this, "free")); break;
    case PlayedMode::Challenge: reset_with(running_controller<ChalangeModehandler>(*this, "challenge")); break;
    case PlayedMode::Stunt: reset_with(running_controller<StuntModeHandler>(*this, "stunt")); break;
    case PlayedMode::Shoot:
      world().log().info("Shoot Selected Level: " + engine::text::of(shootSelectedLevelPrefs), log_context());
      reset_with(running_controller<ShootModeHandler>(*this, "shoot"));
      break;
    case PlayedMode::Transformation: reset_with(running_controller<TransformationMode_Handler>(*this, "transformation")); break;
  }
  // Warns when no controller took the reset, naming the tagged player; without such an object
  // there is no message.
  if (!reset && player)
    world().log().warning("Gameplay_Script_Handler: " + player->name() + " was not reset", log_context());
}

void Gameplay_Script_Handler::ResetCarButton() {
  click();
  // Unlike ResetCar1(), this goes to the level controller only; when there is none, only the click
  // happens.
  if (LevelViewModel_Handler* level = running_controller<LevelViewModel_Handler>(*this, "level")) level->ResetCar();
}

// ---- Button groups -------------------------------------------------------------------------------

void Gameplay_Script_Handler::hide_all_game_play_buttons() {
  // This and show_all_game_play_buttons() switch the three groups together, and both ask for the
  // gameplay banner.
  for (const ObjectRef* group : {&gp_1, &gp_2, &gp_3}) set_shown(*group, false);
  show_banner(Placeholders::GamePlay);
}

void Gameplay_Script_Handler::show_all_game_play_buttons() {
  for (const ObjectRef* group : {&gp_1, &gp_2, &gp_3}) set_shown(*group, true);
  show_banner(Placeholders::GamePlay);
}

}  // namespace game
