#include "app/autoplay/Autoplay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "app/autoplay/RoutePilot.h"
#include "app/play/PlaySession.h"
#include "app/session/AdSimulators.h"
#include "app/session/ObjectPaths.h"
#include "app/terminal/MenuView.h"
#include "app/terminal/TerminalControls.h"
#include "app/terminal/TerminalFrontEnd.h"
#include "content/GameScenes.h"
#include "content/LevelRoutes.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/ButtonBinding.h"
#include "engine/ui/Controls.h"
#include "platform/services/Journal.h"
#include "revora/Revora.h"

namespace app::autoplay {

namespace {

using terminal::MenuView;

constexpr double kBootLimit = 60;
constexpr double kMenuLimit = 120;
constexpr double kLevelLimit = 900;
constexpr double kDecision = 0.25;  // seconds between presses on menus and dialogs

// Buttons of dialogs that stand between the bot and its level, and what dismisses them.
constexpr std::string_view kDismiss[] = {
    "Gameplay_Script_Handler.Ok_dailoug_pressed", "PlanecountDownText", "not_now_rate", "settingsDialoug false",
    "aboutUsDialoug false", "notOpenStore", "disableStore",
};

// The pressable button bound to exactly `call`, or (prefix) to `call` followed by more.
engine::GameObject* button_calling(const MenuView& menu, std::string_view call, bool prefix = false) {
  for (const terminal::MenuButton& b : menu.buttons) {
    engine::GameObject* o = b.object.get();
    if (!o) continue;
    auto* button = o->get<engine::Button>();
    if (!button) continue;
    for (const std::string& c : engine::bound_calls(*button))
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
  return most;
}

// The routes of the level that is active, in its data's order.
std::vector<const content::Route*> active_routes(engine::World& world) {
  const content::LevelRoutes& all = content::LevelRoutes::of(world);
  for (engine::GameObject* o : session::every_object(world)) {
    if (!o->active_in_hierarchy()) continue;
    std::vector<const content::Route*> found = all.of_level(*o);
    if (!found.empty()) return found;
  }
  return {};
}

class Bot {
 public:
  explicit Bot(const AutoplayOptions& o)
      : options_(o), game_({.data_dir = o.data_dir, .seed = o.seed, .record = false, .on_log = nullptr}), rng_(o.seed) {}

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
  void dismiss(const MenuView& menu);

  const AutoplayOptions& options_;
  play::PlaySession game_;
  std::mt19937 rng_;
  double last_press_ = -1;
  double ad_seen_ = -1;
  bool close_this_ad_ = false;
};

void Bot::frame() {
  if (options_.on_frame) options_.on_frame(game_);
  handle_ad();
  game_.step();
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
  const double start = now();
  const std::string level_call = std::string(t.mode->level_call) + " " + std::to_string(t.level);
  while (now() - start < kMenuLimit && !game_.quit()) {
    if (world().scenes().active_name() == content::kGameplayScene && terminal::level_player(world())) return true;
    if (now() - last_press_ >= kDecision && terminal::showing_ad(world()).empty() &&
        world().scenes().active_name() == content::kMainMenuScene) {
      const MenuView menu = terminal::read_menu(world());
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
    }
    frame();
  }
  if (world().scenes().active_name() == content::kGameplayScene)
    why = "the gameplay scene came up without a vehicle tagged \"Player\" in " +
          std::to_string(static_cast<int>(kMenuLimit)) + " s";
  else
    why = "the menus did not lead to the level (" + world().scenes().active_name() + " active after " +
          std::to_string(static_cast<int>(kMenuLimit)) + " s)";
  return false;
}

bool Bot::drive_level(const Target& t, std::string& why) {
  const double start = now();
  const int score_before = world().prefs().get_int("Score", 0);
  std::size_t route_index = 0;
  std::unique_ptr<RoutePilot> pilot;
  const engine::GameObject* pilot_vehicle = nullptr;
  double all_driven_at = -1, last_transform = -10, last_fire = -10;
  std::vector<const content::Route*> routes;
  (void)t;
  while (now() - start < kLevelLimit && !game_.quit()) {
    const bool menu_decision = now() - last_press_ >= kDecision && terminal::showing_ad(world()).empty();
    const MenuView menu = terminal::read_menu(world());
    if (button_calling(menu, "Gameplay_Script_Handler.next_button_pressed") ||
        (world().prefs().get_int("Score", 0) >= score_before + 1000 && button_containing(menu, ".home")))
      return true;
    if (button_containing(menu, "restart_game_play") && !button_containing(menu, "resume_game_play") &&
        !button_containing(menu, "next_button_pressed")) {
      why = "the level failed";
      return false;
    }
    if (button_containing(menu, "resume_game_play") && menu_decision) {
      // Paused by something (a lost focus): play on.
      game_.press(*button_containing(menu, "resume_game_play"));
      last_press_ = now();
    }
    if (menu_decision) dismiss(menu);

    engine::GameObject* player = terminal::level_player(world());
    if (player) {
      // The level's routes to its goals, in the order its data gives them.
      if (player != pilot_vehicle || routes.empty()) routes = active_routes(world());
      if (routes.empty()) {
        why = "the level has no route to drive";
        return false;
      }
      if (pilot && pilot->done()) {
        ++route_index;
        pilot.reset();
      }
      if (player != pilot_vehicle && pilot) pilot.reset();  // a new vehicle takes the leg again
      if (!pilot && route_index < routes.size()) {
        const content::Route& r = *routes[route_index];
        const terminal::Drive d = terminal::drive_of(*player);
        const PilotKind kind = r.flight || d == terminal::Drive::Aeroplane ? PilotKind::Flight
                               : d == terminal::Drive::Walker              ? PilotKind::Walker
                                                                           : PilotKind::Ground;
        pilot = std::make_unique<RoutePilot>(kind, r.points);
        pilot_vehicle = player;
      }
      if (route_index >= routes.size() && all_driven_at < 0) all_driven_at = now();
      if (all_driven_at >= 0 && now() - all_driven_at > 30) {
        why = "every route driven; the level did not end";
        return false;
      }
      Pose pose;
      pose.position = player->transform().position();
      pose.forward = player->transform().forward();
      if (auto* body = player->get<engine::Rigidbody>()) pose.speed = glm::dot(body->velocity, pose.forward);
      const PilotControls c = pilot ? pilot->step(pose, world().time().game_time()) : PilotControls{};
      if (pilot && pilot->stuck()) {
        why = pilot->where();
        return false;
      }
      const terminal::Drive d = terminal::drive_of(*player);
      platform::CarInput in;
      if (d == terminal::Drive::Car) {
        in.throttle = c.throttle;
        in.brake = c.brake;
        in.steer = c.steer;
        in.handbrake = c.handbrake;
        game_.set_car(in);
      } else if (d == terminal::Drive::Aeroplane) {
        game_.set_car({.throttle = 0, .brake = c.brake, .steer = c.steer, .handbrake = false});
        game_.set_axis("Vertical", c.pitch);
        game_.set_axis("Horizontal", c.roll);
        game_.set_axis("Mouse X", c.yaw);
        game_.set_axis("Throttle", c.air_throttle);
      } else {
        game_.set_car({});
        game_.set_axis("Vertical", c.walk);
        game_.set_axis("Horizontal", c.steer);
      }
      // The level asks for a transformation by offering its button.
      if (engine::GameObject* b = button_containing(menu, ".Transform"); b && now() - last_transform > 3) {
        game_.press(*b);
        last_transform = now();
      }
      // Enemies about: the fire operation, twice a second.
      if (!world().find_all_with_tag("Enemy").empty() && now() - last_fire > 0.5) {
        for (std::string_view op : {"Fire", "fire", "Shoot"})
          if (game_.call("ShootModeHandler", std::string(op))) break;
        last_fire = now();
      }
    }
    frame();
  }
  why = "the level did not end within " + std::to_string(static_cast<int>(kLevelLimit)) + " s";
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
        if (engine::GameObject* b = button_calling(menu, "Gameplay_Script_Handler.next_button_pressed")) game_.press(*b);
        for (int f = 0; f < 5; ++f) frame();
      } else if (world().scenes().active_name() == content::kGameplayScene) {
        // Home from the level's dialog, then the menu.
        const MenuView menu = terminal::read_menu(world());
        if (engine::GameObject* b = button_containing(menu, ".home")) game_.press(*b);
        for (int f = 0; f < 5; ++f) frame();
      }
      s.levels.push_back(play(t));
    }
    if (options_.progress) options_.progress(targets.size(), targets.size(), "done");
  }
  s.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
  s.simulated_seconds = now();
  s.coins = world().prefs().get_int("Score", 0);
  for (const engine::PrefEntry& e : world().prefs().entries()) {
    std::string lower = e.key;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.find("unlock") == std::string::npos) continue;
    if (const auto* i = std::get_if<std::int32_t>(&e.value)) s.unlocks[e.key] = std::to_string(*i);
    else if (const auto* str = std::get_if<std::string>(&e.value)) s.unlocks[e.key] = *str;
  }
  using session::AdFormatName;
  using session::AdNetwork;
  const auto& entries = platform::Journal::of(world()).entries();
  for (AdNetwork n : {AdNetwork::Mediation, AdNetwork::AdNetwork})
    for (AdFormatName f : {AdFormatName::Banner, AdFormatName::MedRect, AdFormatName::OpenAd, AdFormatName::Interestitial,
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
