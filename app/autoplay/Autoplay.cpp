#include "app/autoplay/Autoplay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <random>

#include "app/play/PlaySession.h"
#include "app/session/AdSimulators.h"
#include "app/session/ObjectPaths.h"
#include "app/session/RouteDrive.h"
#include "app/terminal/MenuView.h"
#include "app/terminal/TerminalControls.h"
#include "app/terminal/TerminalFrontEnd.h"
#include "content/GameScenes.h"
#include "content/LevelRoutes.h"
#include "engine/core/World.h"
#include "engine/registry/ButtonBinding.h"
#include "engine/ui/Controls.h"
#include "gameplay/Gameplay_Script_Handler.h"
#include "platform/services/Journal.h"
#include "revora/Revora.h"

namespace app::autoplay {

namespace {

using terminal::MenuView;

constexpr double kBootLimit = 60;
constexpr double kMenuLimit = 120;
constexpr double kDecision = 0.25;  // seconds between presses on menus and dialogs

// Dialogs of the menus that stand between the bot and its level, by what dismisses them.
constexpr std::string_view kDismiss[] = {
    "not_now_rate", "settingsDialoug false", "aboutUsDialoug false", "notOpenStore", "disableStore",
};

// Seconds between two asks for a rewarded video: time for the next one to load.
constexpr double kAskSpacing = 3.0;
// The most a visit's errands may hold the bot on the menus.
constexpr double kErrandLimit = 600;

// The shelves the bot buys on: browse to the next item, buy it, browse back.
struct Shelf {
  std::string_view what, next, buy, back;
};
constexpr Shelf kShelves[] = {
    {"garage", "VehicleSelection.NextPressed", "VehicleSelection.BuyPressed", "VehicleSelection.PreviousPressed"},
    {"gun screen", "GunSelection.NextPressed", "GunSelection.BuyPressed", "GunSelection.PreviousPressed"},
    {"showroom", "VehicleSelection_Handler.SelectionButtonEvent Right", "VehicleSelection_Handler.unlockCar",
     "VehicleSelection_Handler.SelectionButtonEvent Left"},
};

// The pressable button bound to exactly `call`, or (prefix) to `call` followed by more.
engine::GameObject* button_calling(const MenuView& menu, std::string_view call, bool prefix = false) {
  for (const terminal::MenuButton& b : menu.buttons) {
    engine::GameObject* o = b.object.get();
    if (!o) continue;
    for (const std::string& c : b.bound)
      if (c == call || (prefix && c.starts_with(call))) return o;
  }
  return nullptr;
}

engine::GameObject* button_containing(const MenuView& menu, std::string_view part) {
  for (const terminal::MenuButton& b : menu.buttons)
    if (b.calls.find(part) != std::string::npos && b.object.get()) return b.object.get();
  return nullptr;
}

// How many level buttons the mode's list has, by their bound calls (hidden lists counted too).
int level_count(engine::World& world, const ModeInfo& mode) {
  if (mode.level_call.empty()) return 1;
  int most = 0;
  const std::string prefix = std::string(mode.level_call) + " ";
  for (engine::GameObject* o : session::every_object(world))
    if (auto* b = o->get<engine::Button>())
      for (const std::string& c : engine::bound_calls(*b))
        if (c.starts_with(prefix)) most = std::max(most, std::atoi(c.c_str() + prefix.size()));
  return mode.most_open > 0 ? std::min(most, mode.most_open) : most;
}

// The level object the gameplay controller has made active.
engine::GameObject* active_level(game::Gameplay_Script_Handler& g) {
  for (const game::ObjectList* list :
       {&g.totalLevels, &g.totalLevelsTransformation, &g.StuntLevels, &g.challengeLevels, &g.totalLevelsShoot})
    for (const auto& l : *list)
      if (l && l->active_in_hierarchy()) return l.get();
  if (g.FreeModeData && g.FreeModeData->active_in_hierarchy()) return g.FreeModeData.get();
  return nullptr;
}

// The level's button when it is shown but cannot be pressed: the level is locked.
engine::GameObject* locked_button(engine::World& world, const std::string& level_call) {
  for (engine::GameObject* o : play::active_objects(world))
    if (auto* b = o->get<engine::Button>(); b && o->active_in_hierarchy() && !b->can_press())
      for (const std::string& c : engine::bound_calls(*b))
        if (c == level_call) return o;
  return nullptr;
}

class Bot {
 public:
  explicit Bot(const AutoplayOptions& o)
      : options_(o),
        game_({.data_dir = o.data_dir, .seed = o.seed, .record = false, .on_log = nullptr}),
        rng_(o.seed) {}

  Summary run();

 private:
  engine::World& world() { return game_.world(); }
  double now() { return world().time().real_time(); }
  void frame();
  // One frame, handling a full-screen ad on screen: closed after a moment or watched.
  void handle_ad();
  bool boot();
  LevelResult play(const Target& t);
  bool reach_level(const Target& t, std::string& why);
  bool drive_level(const Target& t, std::string& why);
  bool run_until(const std::function<bool()>& done, double seconds);
  void dismiss(const MenuView& menu);
  // The options' errands on this screen of the main menu: true while one keeps the bot here
  // (it pressed a button or waits to ask again).
  bool errand(const MenuView& menu);
  bool shelf_errand(const MenuView& menu, std::size_t shelf);
  void press(engine::GameObject& button, const std::string& errand);

  const AutoplayOptions& options_;
  play::PlaySession game_;
  std::mt19937 rng_;
  double last_press_ = -1;
  double ad_seen_ = -1;
  bool close_this_ad_ = false;
  // Errands left in this visit of the main menu.
  int store_asks_ = 0, unlock_asks_ = 0;
  double last_ask_ = -1;
  int shelf_step_[std::size(kShelves)] = {};
  std::map<std::string, int> errands_;
};

void Bot::frame() {
  if (options_.on_frame) options_.on_frame(game_);
  handle_ad();
  game_.step();
  // A moment passes after an ad before the next press, as it does for a person (the ad
  // network's close is settled in the frame after it).
  if (ad_seen_ >= 0 && terminal::showing_ad(world()).empty()) {
    last_press_ = now();
    ad_seen_ = -1;
  }
}

void Bot::handle_ad() {
  if (terminal::showing_ad(world()).empty()) {
    ad_seen_ = -1;
    return;
  }
  if (ad_seen_ < 0) {
    ad_seen_ = now();
    close_this_ad_ = std::uniform_int_distribution<int>(0, 1)(rng_) == 1;
  }
  if (close_this_ad_ && now() - ad_seen_ > 1.0) game_.close_ad();
}

void Bot::dismiss(const MenuView& menu) {
  for (std::string_view d : kDismiss)
    if (engine::GameObject* b = button_containing(menu, d)) {
      game_.press(*b);
      last_press_ = now();
      return;
    }
}

void Bot::press(engine::GameObject& button, const std::string& errand) {
  game_.press(button);
  last_press_ = now();
  ++errands_[errand];
}

bool Bot::errand(const MenuView& menu) {
  // The store: its video while asks are left, then closed.
  if (engine::GameObject* video = button_calling(menu, "MyStoreHandler.showRewardedVideoAds")) {
    if (store_asks_ == 0) {
      engine::GameObject* close = button_containing(menu, "disableStore");
      if (!close) return false;
      game_.press(*close);
      last_press_ = now();
      return true;
    }
    if (now() - last_ask_ < kAskSpacing) return true;
    --store_asks_;
    last_ask_ = now();
    press(*video, "store video asked");
    return true;
  }
  if (store_asks_ > 0)
    if (engine::GameObject* open = button_calling(menu, "Menus_Script_Handler.OpenStore true")) {
      game_.press(*open);
      last_press_ = now();
      return true;
    }
  if (unlock_asks_ > 0)
    if (engine::GameObject* unlock = button_calling(menu, "Menus_Script_Handler.showRewardedVideoAds")) {
      if (now() - last_ask_ < kAskSpacing) return true;
      --unlock_asks_;
      last_ask_ = now();
      press(*unlock, "level unlock asked");
      return true;
    }
  if (options_.buy)
    for (std::size_t i = 0; i < std::size(kShelves); ++i)
      if (shelf_errand(menu, i)) return true;
  return false;
}

bool Bot::shelf_errand(const MenuView& menu, std::size_t i) {
  const Shelf& shelf = kShelves[i];
  int& step = shelf_step_[i];
  if (step > 2 || !button_calling(menu, step == 0 ? shelf.next : shelf.back)) return false;
  if (step == 0) {
    game_.press(*button_calling(menu, shelf.next));
    last_press_ = now();
    step = 1;
    return true;
  }
  if (step == 1) {
    step = 2;
    // An item owned already offers no buy button.
    if (engine::GameObject* buy = button_calling(menu, shelf.buy)) {
      press(*buy, std::string(shelf.what) + " buy pressed");
      return true;
    }
  }
  // The showroom's "not enough coins" panel first.
  if (engine::GameObject* no = button_calling(menu, "VehicleSelection_Handler.notOpenStore")) {
    game_.press(*no);
    last_press_ = now();
    return true;
  }
  game_.press(*button_calling(menu, shelf.back));
  last_press_ = now();
  step = 3;
  return true;
}

bool Bot::boot() {
  const double start = now();
  while (now() - start < kBootLimit && !game_.quit()) {
    const revora::Revora* facade = revora::Revora::Instance();
    if (world().scenes().active_name() == content::kMainMenuScene && facade && facade->isSDKInitialized()) {
      frame();
      return true;
    }
    frame();
  }
  return false;
}

bool Bot::reach_level(const Target& t, std::string& why) {
  double start = now();
  const std::string level_call = std::string(t.mode->level_call) + " " + std::to_string(t.level);
  int decisions = 0;
  store_asks_ = unlock_asks_ = options_.rewarded_asks;
  std::fill(std::begin(shelf_step_), std::end(shelf_step_), options_.buy ? 0 : 3);
  const double errands_until = now() + kErrandLimit;
  while (now() - start < kMenuLimit && !game_.quit()) {
    if (world().scenes().active_name() == content::kGameplayScene && game::Gameplay_Script_Handler::gsh.get())
      return true;
    if (now() - last_press_ >= kDecision && terminal::showing_ad(world()).empty() &&
        world().scenes().active_name() == content::kMainMenuScene) {
      const MenuView menu = terminal::read_menu(world());
      // Errands do not count against the time the menus may take to lead to the level.
      if (now() < errands_until && errand(menu)) {
        start = now();
        frame();
        continue;
      }
      engine::GameObject* press = nullptr;
      if (!t.mode->level_call.empty()) press = button_calling(menu, level_call);
      // The garage and the gun screen: go on with what is chosen.
      if (!press) press = button_calling(menu, "VehicleSelection.SelectPressed");
      if (!press) press = button_containing(menu, "selectCurrentCar");
      if (!press) press = button_containing(menu, "GunSelection.SelectPressed");
      if (!press)
        for (auto it = t.mode->path.rbegin(); it != t.mode->path.rend() && !press; ++it)
          press = button_calling(menu, *it);
      if (press) {
        game_.press(*press);
        last_press_ = now();
      } else {
        dismiss(menu);
      }
      // Every few decisions: a level button shown but locked ends the search.
      if (++decisions % 12 == 0 && !t.mode->level_call.empty())
        if (engine::GameObject* locked = locked_button(world(), level_call)) {
          why = "the level's button '" + locked->name() + "' is locked in the menu";
          return false;
        }
    }
    frame();
  }
  if (engine::GameObject* locked = locked_button(world(), level_call)) {
    why = "the level's button '" + locked->name() + "' is locked in the menu";
    return false;
  }
  why = "the menus did not lead to the level (" + world().scenes().active_name() + " active after " +
        std::to_string(static_cast<int>(kMenuLimit)) + " s)";
  return false;
}

// Runs frames (ads handled) until `done` holds or `seconds` of real time pass.
bool Bot::run_until(const std::function<bool()>& done, double seconds) {
  const double until = now() + seconds;
  while (now() < until && !game_.quit()) {
    if (done()) return true;
    frame();
  }
  return done();
}

bool Bot::drive_level(const Target& t, std::string& why) {
  // The controller goes with its scene (a restart, a next level): it is looked up at each use.
  const auto gc = [] { return game::Gameplay_Script_Handler::gsh.get(); };
  if (!gc()) {
    why = "the gameplay scene has no gameplay controller";
    return false;
  }
  const auto shown = [](const engine::Ref<engine::GameObject>& o) { return o && o->active_in_hierarchy(); };
  using Field = engine::Ref<engine::GameObject> game::Gameplay_Script_Handler::*;
  const auto up = [&](Field f) { return gc() && shown(gc()->*f); };
  using G = game::Gameplay_Script_Handler;
  // The objectives dialog, then the count-down of an aeroplane or stunt level.
  // A level may open with a cut-scene before its objectives.
  if (!run_until([&] { return up(&G::objective_dailoug); }, 120)) {
    why = "the objectives dialog did not come up";
    return false;
  }
  if (engine::GameObject* ok = gc()->objective_dailoug->find_child("OkButton")) game_.press(*ok);
  run_until([] { return false; }, t.mode->name == "stunt" ? 5.5 : 2.5);  // the HUD comes up in 2 s
  if (up(&G::countDown)) {
    if (engine::GameObject* start = gc()->countDown->child(0)) game_.press(*start);
    run_until([] { return false; }, 4.0);
  }
  engine::GameObject* level = gc() ? active_level(*gc()) : nullptr;
  if (!level) {
    why = "no level object is active";
    return false;
  }
  // The route driver steps the frames itself; after each, what the bot's other frames do: the
  // caller's hook (the soak's faults, a focus lost and regained among them) and the ads.
  const std::function<void()> driving = [this] {
    if (options_.on_frame) options_.on_frame(game_);
    handle_ad();
    if (terminal::showing_ad(world()).empty()) ad_seen_ = -1;
  };
  for (const content::Route* r : content::LevelRoutes::of(world()).of_level(*level)) {
    if (r->hazard) continue;
    engine::GameObject* v = world().find_with_tag("Player");
    if (!v) {
      why = "no vehicle is tagged \"Player\" before the route to '" + r->goal->name() + "'";
      return false;
    }
    app::DriveOutcome o = app::drive_route(world(), *r, *v, r->goal->name(), driving);
    if (!o.ok) {
      // The level may ask for a transformation here: its button is offered.
      const MenuView menu = terminal::read_menu(world());
      engine::GameObject* transform = button_containing(menu, ".Transform");
      if (transform && game_.press(*transform)) {
        run_until([] { return false; }, 3.0);
        if (engine::GameObject* again = world().find_with_tag("Player"))
          o = app::drive_route(world(), *r, *again, r->goal->name(), driving);
      }
    }
    if (!o.ok) {
      why = o.message;
      return false;
    }
    run_until([] { return false; }, 4.0);  // a swap's effect, a parking's 2 s
  }
  // A forklift at its pallet: the fork goes up until the box reaches the shelf, as a player
  // holds the lift button.
  if (game_.call("ForkLiftOperator", "lifterUpPressed")) {
    run_until([&] { return !gc() || up(&G::level_complete) || up(&G::level_fail); }, 5.0);
    game_.call("ForkLiftOperator", "lifterUpReleased");
  }
  // Shoot mode: on foot at the meeting point, the fire operation until the gang is down.
  if (t.mode->name == "shoot") {
    for (int shot = 0; shot < 60 && gc() && !up(&G::level_complete) && !up(&G::level_fail); ++shot) {
      game_.call("ShootModeHandler", "FireButton");
      run_until([] { return false; }, 0.3);
    }
  }
  run_until([&] { return !gc() || up(&G::level_complete) || up(&G::level_fail); }, 30);
  if (up(&G::level_complete)) return true;
  why = !gc()                ? "the gameplay scene was left before the level ended"
        : up(&G::level_fail) ? "the level failed"
                             : "every route driven; the level did not end";
  // What the player sees then, to tell why.
  std::string on_screen;
  for (const terminal::MenuButton& b : terminal::read_menu(world()).buttons)
    on_screen += (on_screen.empty() ? "" : ", ") + b.name;
  if (!on_screen.empty()) why += " (buttons shown: " + on_screen + ")";
  return false;
}

LevelResult Bot::play(const Target& t) {
  LevelResult r;
  r.mode = std::string(t.mode->name);
  r.level = t.level;
  const double start = now();
  std::string why;
  // After Next the gameplay scene reloads: the wait for the level is the same as from the menu.
  if (!reach_level(t, why)) {
    r.reason = why;
  } else {
    r.completed = drive_level(t, why);
    if (!r.completed) r.reason = why;
  }
  game_.set_car({});
  r.seconds = now() - start;
  return r;
}

Summary Bot::run() {
  Summary s;
  s.seed = options_.seed;
  const auto wall_start = std::chrono::steady_clock::now();
  if (!boot()) {
    s.levels.push_back({"boot", 0, false, "the main menu did not come up", now()});
  } else {
    std::vector<int> counts;
    for (const ModeInfo* m : options_.modes) counts.push_back(level_count(world(), *m));
    const std::vector<Target> targets = plan(options_.modes, options_.levels, counts);
    for (std::size_t i = 0; i < targets.size() && !game_.quit(); ++i) {
      const Target& t = targets[i];
      if (options_.progress)
        options_.progress(i, targets.size(), std::string(t.mode->name) + " " + std::to_string(t.level));
      // Straight on with Next when the level before was this mode's previous one and it ended.
      const bool next = i > 0 && targets[i - 1].mode == t.mode && targets[i - 1].level + 1 == t.level &&
                        !s.levels.empty() && s.levels.back().completed;
      if (next) {
        const MenuView menu = terminal::read_menu(world());
        const game::Gameplay_Script_Handler* before = game::Gameplay_Script_Handler::gsh.get();
        if (engine::GameObject* b = button_calling(menu, "Gameplay_Script_Handler.next_button_pressed"))
          game_.press(*b);
        // Next reloads the gameplay scene (or opens the menu at a chapter's end): the new
        // controller is the next level's. Where Next does nothing, Home leads to the menu.
        if (!run_until([&] { return game::Gameplay_Script_Handler::gsh.get() != before; }, 10)) {
          if (engine::GameObject* b = button_containing(terminal::read_menu(world()), ".home")) game_.press(*b);
          run_until([&] { return world().scenes().active_name() == content::kMainMenuScene; }, 30);
        }
      } else if (world().scenes().active_name() == content::kGameplayScene) {
        // Home from the level's dialog (or its pause menu, for a level left unfinished).
        MenuView menu = terminal::read_menu(world());
        if (!button_containing(menu, ".home"))
          if (engine::GameObject* pause = button_containing(menu, "pause_game_play")) {
            game_.press(*pause);
            run_until([] { return false; }, 1.0);
            menu = terminal::read_menu(world());
          }
        if (engine::GameObject* b = button_containing(menu, ".home")) game_.press(*b);
        run_until([&] { return world().scenes().active_name() == content::kMainMenuScene; }, 30);
      }
      s.levels.push_back(play(t));
    }
    if (options_.progress) options_.progress(targets.size(), targets.size(), "done");
  }
  s.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
  s.simulated_seconds = now();
  s.coins = world().prefs().get_int("Score", 0);
  s.errands = errands_;
  // The unlock counters ("Levels Unlocked", "Stunt Levels Unlocked", ...), not the timed
  // unlocks' stored moments.
  for (const engine::PrefEntry& e : world().prefs().entries()) {
    if (!e.key.ends_with("Unlocked")) continue;
    if (const auto* i = std::get_if<std::int32_t>(&e.value)) s.unlocks[e.key] = std::to_string(*i);
  }
  using session::AdFormatName;
  using session::AdNetwork;
  const auto& entries = platform::Journal::of(world()).entries();
  for (AdNetwork n : {AdNetwork::Mediation, AdNetwork::AdNetwork})
    for (AdFormatName f :
         {AdFormatName::Banner, AdFormatName::MedRect, AdFormatName::OpenAd, AdFormatName::Interestitial,
          AdFormatName::RewardedVideo, AdFormatName::RewardedInterestitial}) {
      if (n == AdNetwork::Mediation && f == AdFormatName::RewardedInterestitial) continue;
      int count = 0;
      for (const platform::JournalEntry& e : entries) count += session::is_ad_show(e, n, f) ? 1 : 0;
      if (count)
        s.ads_shown[std::string(n == AdNetwork::Mediation ? "mediation " : "ad network ") +
                    std::string(session::ad_format_text(f))] = count;
    }
  return s;
}

}  // namespace

Summary run_autoplay(const AutoplayOptions& options) {
  Bot bot(options);
  return bot.run();
}

}  // namespace app::autoplay
