// The commands that act: runs, the device, the store, remote values, ads, time and scenes,
// input, pictures and the tree.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "app/session/AdSimulators.h"
#include "app/session/ObjectPaths.h"
#include "app/session/RouteDrive.h"
#include "app/session/internal/Run.h"
#include "app/session/internal/SceneDump.h"
#include "content/GameScenes.h"
#include "content/LevelRoutes.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/Registry.h"
#include "engine/registry/Target.h"
#include "engine/ui/Controls.h"
#include "engine/ui/PointerHolds.h"
#include "platform/vehicles/CarTouchPanel.h"
#include "platform/vehicles/TouchAxisButton.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/ads/AdNetworkSdk.h"
#include "platform/services/mediation/MediationSdk.h"
#include "platform/vehicles/DriverInput.h"
#include "revora/Revora.h"

namespace app::session {

using engine::GameObject;
using engine::World;

namespace {

// How long the waiting commands may take, in real seconds of the run.
constexpr double kBootLimit = 60.0;
// The limit of `until` when the script gives none, and the least that `wait_game` allows itself.
constexpr double kUntilLimit = 120.0;
constexpr double kSceneLimit = 30.0;

}  // namespace

// ---- commands: runs, device, store, remote values, ads --------------------------------------

Outcome SessionRunner::Run::fresh(const Command&) {
  new_world(true);
  return pass("installation " + std::to_string(installs_) + ", run " + std::to_string(run_number_));
}

// The same call as `fresh` with the flag false; the note gives the run first, then the
// installation it belongs to.
Outcome SessionRunner::Run::restart(const Command&) {
  new_world(false);
  return pass("run " + std::to_string(run_number_) + " on installation " + std::to_string(installs_));
}

// The value goes both into outside_, which the runner holds apart from the world, and into the
// live device, so it takes effect in the current run. The other device commands work the same way.
// Arguments are dereferenced untested because they were checked when the script was read.
Outcome SessionRunner::Run::device_memory(const Command& c) {
  outside_.memory_mb = static_cast<int>(*read_whole(c.args[0]));
  w().device().system_memory_mb = *outside_.memory_mb;
  return pass();
}

// Any word other than "portrait" means landscape left.
Outcome SessionRunner::Run::device_orientation(const Command& c) {
  outside_.orientation =
      c.args[0] == "portrait" ? engine::ScreenOrientation::Portrait : engine::ScreenOrientation::LandscapeLeft;
  w().device().orientation = *outside_.orientation;
  return pass();
}

Outcome SessionRunner::Run::device_network(const Command& c) {
  outside_.reachability =
      c.args[0] == "on" ? engine::NetworkReachability::ViaLocalAreaNetwork : engine::NetworkReachability::NotReachable;
  w().device().reachability = *outside_.reachability;
  return pass();
}

// Any word other than "ios" means Android.
Outcome SessionRunner::Run::device_platform(const Command& c) {
  outside_.platform = c.args[0] == "ios" ? "iOS" : "Android";
  w().device().platform = *outside_.platform;
  return pass();
}

Outcome SessionRunner::Run::pref_set(const Command& c) {
  engine::PrefStore& prefs = w().prefs();
  const std::string& type = c.args[0];
  const std::string& key = c.args[1];
  // Any type other than "int" and "float" stores the text as it stands.
  if (type == "int")
    prefs.set_int(key, static_cast<std::int32_t>(*read_whole(c.args[2])));
  else if (type == "float")
    prefs.set_float(key, static_cast<float>(*read_number(c.args[2])));
  else
    prefs.set_string(key, c.args[2]);
  return pass();
}

Outcome SessionRunner::Run::pref_delete(const Command& c) {
  w().prefs().delete_key(c.args[0]);
  return pass();
}

Outcome SessionRunner::Run::remote_set(const Command& c) {
  std::string value = c.args[1];
  // A leading '@' names a file relative to the script's directory: "@values.json" serves the
  // contents of values.json. A file that cannot be read fails here, before either store has
  // changed.
  if (value.starts_with("@")) {
    std::string error;
    auto text = read_beside_script(script_.directory, std::string_view(value).substr(1), error);
    if (!text) return fail(error);
    value = std::move(*text);
  }
  // Kept in outside_ as well as in this world's backend, under the same key; a later value for a
  // key replaces the earlier one.
  outside_.remote_values[c.args[0]] = value;
  platform::RemoteConfig::of(w()).policy.backend[c.args[0]] = value;
  return pass(std::to_string(value.size()) + " characters served under " + quote_text(c.args[0]));
}

Outcome SessionRunner::Run::remote_fail(const Command&) {
  auto& fetch = platform::RemoteConfig::of(w()).policy.fetch;
  // A copy of the standing outcome is marked as failed, so the standing outcome itself stays as it
  // was. Unlike `remote set`, nothing is noted in outside_.
  platform::FetchOutcome failed = fetch.standing;
  failed.success = false;
  fetch.then(failed);
  return pass();
}

Outcome SessionRunner::Run::ads(const Command& c) {
  Outside::Ads a{static_cast<AdNetwork>(*read_whole(c.args[0])), *read_ad_format(c.args[1]),
                 read_ad_behaviour(c.args[2]), c.args.size() > 3 ? *read_number(c.args[3]) : 0.0};
  // Appended rather than replaced, so several lines for one network and format stay in script
  // order. Without a fourth argument the seconds are 0.
  outside_.ads.push_back(a);
  set_ad_behaviour(w(), a.network, a.format, a.behaviour, a.seconds);
  return pass();
}

// ---- commands: time and scenes ---------------------------------------------------------------

Outcome SessionRunner::Run::boot(const Command&) {
  World& world = w();
  if (booted_) return fail("this run has been started already; `restart` begins a new one");
  // Set before the load, so a start that fails cannot be tried again in the same run either.
  booted_ = true;
  world.scenes().load(0);
  // Both conditions are needed: the menu may be active before the package's init call, or the
  // other way round. The facade may still be null while the scenes load, hence the test.
  const auto ready = [&world] {
    const revora::Revora* facade = revora::Revora::Instance();
    return world.scenes().active_name() == content::kMainMenuScene && facade && facade->isSDKInitialized();
  };
  const double start = world.time().real_time();
  if (world.run_until(ready, kBootLimit)) {
    // The menu is created in the frame of its switch; its first frame (the screen it restores,
    // its music) is what a person sees first.
    world.step();
    return pass("main menu active, the package's init call made, after " +
                seconds_text(world.time().real_time() - start));
  }
  // Fetched again for the message, since the facade may have appeared or gone while the world ran.
  // The state tells which half of the condition was missing.
  const revora::Revora* facade = revora::Revora::Instance();
  std::string state = "the active scene is " + quote_text(world.scenes().active_name());
  state += facade ? (facade->isSDKInitialized() ? ", the init call was made" : ", the package's init call was not made")
                  : ", there is no package facade";
  // A world that quit also ends the wait without success, so it is told apart from a real timeout.
  if (world.stopped()) return fail("the application quit while starting; " + state);
  return fail("the main menu was not up after " + seconds_text(kBootLimit) + ": " + state);
}

Outcome SessionRunner::Run::scene(const Command& c) {
  std::string error;
  const auto index = scene_index(c.args[0], error);
  if (!index) return fail(error);
  World& world = w();
  // The load count must grow as well as the index match. With scene 2 already active, `scene 2`
  // would otherwise be satisfied by the old instance before the reload happened.
  const int before = scene_loads_;
  world.scenes().load(*index);
  const int wanted = *index;
  return advance_until([&] { return scene_loads_ > before && world.scenes().active_index() == wanted; }, kSceneLimit,
                       "scene " + c.args[0] + " active");
}

Outcome SessionRunner::Run::frames(const Command& c) {
  w().run_frames(static_cast<int>(*read_whole(c.args[0])));
  return pass();
}

Outcome SessionRunner::Run::wait(const Command& c) {
  w().run_for(*read_number(c.args[0]));
  return pass();
}

Outcome SessionRunner::Run::wait_game(const Command& c) {
  World& world = w();
  const double seconds = *read_number(c.args[0]);
  // The small allowance keeps rounding in the summed frame times from costing an extra frame. The
  // real time limit is the larger of 120 s and ten times the wait: 5 s of game time may take 120,
  // 30 s may take 300.
  const double target = world.time().game_time() + seconds - 1e-9;
  // A stopped clock (time scale 0) would never get there.
  const double limit = std::max(kUntilLimit, 10 * seconds);
  const double start = world.time().game_time();
  if (world.run_until([&] { return world.time().game_time() >= target; }, limit)) return pass();
  // Names the game time that did pass and the time scale, so a paused or slowed clock shows in the
  // message.
  return fail("only " + seconds_text(world.time().game_time() - start) + " of game time passed in " +
              seconds_text(limit) + " of real time (time scale " +
              number_text(static_cast<double>(world.time().time_scale())) + ")");
}

Outcome SessionRunner::Run::until(const Command& c) {
  std::string error;
  // The path is not tested here: its form was checked when the script was read, and it is
  // dereferenced below.
  const auto path = parse_object_path(c.args[0], error);
  const bool want_active = c.args[1] == "active";
  const double limit = c.args.size() > 2 ? *read_number(c.args[2]) : kUntilLimit;
  // Active: the path finds one object and it is active. Inactive: nothing the path may lead to
  // is active (an object that has gone counts as inactive).
  const auto holds = [&] {
    // Resolved anew at each test, because objects may appear, go or change their state between
    // frames.
    if (want_active) {
      std::string e;
      const GameObject* o = resolve_object(w(), *path, e);
      return o && o->active_in_hierarchy();
    }
    // An ambiguous name is no obstacle here: every candidate has to be inactive, and an empty list
    // holds at once.
    for (const GameObject* o : objects_at(w(), *path))
      if (o->active_in_hierarchy()) return false;
    return true;
  };
  const Outcome o = advance_until(holds, limit, c.args[0] + " " + c.args[1]);
  // The path is resolved once more only to fetch the reason. When it does lead to one object, that
  // object is merely hidden and the plain timeout note stands.
  if (!o.ok && want_active) {
    // Say why the path is not active: missing, ambiguous or hidden.
    if (!resolve_object(w(), *path, error)) return fail(o.note + "; " + error);
  }
  return o;
}

// ---- commands: input -------------------------------------------------------------------------

Outcome SessionRunner::Run::press(const Command& c) {
  std::string error;
  GameObject* o = object_at(c.args[0], error);
  if (!o) return fail(error);
  // Refused before the button is looked at, since a press would pass without doing what the script
  // means; the message points to `hold` and `release`.
  if (platform::acts_while_held(*o))
    return fail("'" + path_of(*o) + "' acts while it is held, not when pressed: `hold " + c.args[0] +
                " [SECONDS]` keeps it down, `release " + c.args[0] + "` lets go");
  // The tests go from what the object is to the state it is in, so the message names the first
  // obstacle a person would meet.
  auto* button = o->get<engine::Button>();
  if (!button) return fail("'" + path_of(*o) + "' has no button");
  if (!o->active_in_hierarchy()) return fail("'" + path_of(*o) + "' is not active");
  if (!button->enabled()) return fail("the button of '" + path_of(*o) + "' is disabled");
  if (!button->interactable) return fail("'" + path_of(*o) + "' is not interactable");
  // No frame is stepped here, unlike in `back` and `focus`; what needs a frame shows after a later
  // command that advances time.
  button->press();
  return pass();
}

Outcome SessionRunner::Run::hold(const Command& c) {
  std::string error;
  GameObject* o = object_at(c.args[0], error);
  if (!o) return fail(error);
  // Sliders and toggles can be held as well as buttons, but only a button is tested below for
  // being enabled and interactable.
  if (!o->get<engine::Button>() && !o->get<engine::Slider>() && !o->get<engine::Toggle>())
    return fail("'" + path_of(*o) + "' is no control a pointer can hold (no button, slider or toggle)");
  if (!o->active_in_hierarchy()) return fail("'" + path_of(*o) + "' is not active");
  if (const auto* b = o->get<engine::Button>(); b && (!b->enabled() || !b->interactable))
    return fail("'" + path_of(*o) + "' is not interactable");
  // Left empty when the script gives no time, which holds the control until `release`.
  std::optional<double> seconds;
  if (c.args.size() > 1) seconds = *read_number(c.args[1]);
  engine::PointerHolds::of(w()).hold(*o, seconds);
  return pass(seconds ? "held for " + seconds_text(*seconds) + " of game time" : "held until released");
}

Outcome SessionRunner::Run::release(const Command& c) {
  std::string error;
  GameObject* o = object_at(c.args[0], error);
  if (!o) return fail(error);
  // Releasing a control that is not held is an error, so a script notices when a timed hold has
  // already run out.
  if (!engine::PointerHolds::of(w()).release(*o)) return fail("'" + path_of(*o) + "' is not held");
  return pass();
}

// The class alone picks the target, so exactly one active component of it must exist in the loaded
// scenes. None or several fails before anything is called.
Outcome SessionRunner::Run::call(const Command& c) {
  const auto cm = split_class_member(c.args[0]);
  const engine::TypeInfo* type = engine::Registry::get().find(cm->type);
  std::vector<engine::Component*> live;
  // Inactive or disabled components are not called, only counted, so that the failure can tell a
  // hidden component from a missing one.
  std::size_t asleep = 0;
  for (GameObject* o : every_object(w()))
    for (std::size_t i = 0; i < o->component_count(); ++i) {
      engine::Component* comp = o->component(i);
      if (!comp || !type->cast(*comp)) continue;
      if (comp->is_active_and_enabled())
        live.push_back(comp);
      else
        ++asleep;
    }
  if (live.empty())
    return fail("no active " + cm->type + (asleep ? " (" + std::to_string(asleep) + " inactive or disabled)" : ""));
  // Lists the path of each candidate instead of choosing one, since the order of the scenes would
  // decide.
  if (live.size() > 1) {
    std::string where;
    for (engine::Component* comp : live) where += "\n    " + path_of(comp->game_object());
    return fail(std::to_string(live.size()) + " active " + cm->type + " components:" + where);
  }
  const auto target = engine::Target::on(live.front()->game_object(), cm->type);
  // The length of the log before the call tells whether the call wrote a line: if so, the last one
  // is given as the reason for a refusal, otherwise a general text.
  const std::size_t lines = log_.size();
  // The first argument is CLASS.MEMBER and the rest go to the method: `call Shop.Open 3` calls
  // Open with "3".
  const std::span<const std::string> args(c.args.begin() + 1, c.args.end());
  if (!target || !target->call(cm->member, args)) {
    return fail(log_.size() > lines ? log_.back() : "the call was refused");
  }
  return pass();
}

// The object is named outright and its active state is not tested, so a field of a hidden object
// can be set. The reason for a refusal comes from the log, as in `call`.
Outcome SessionRunner::Run::set(const Command& c) {
  std::string error;
  GameObject* o = object_at(c.args[0], error);
  if (!o) return fail(error);
  const auto cm = split_class_member(c.args[1]);
  const auto target = engine::Target::on(*o, cm->type);
  if (!target) return fail("'" + path_of(*o) + "' has no " + cm->type);
  const std::size_t lines = log_.size();
  if (!target->set(cm->member, c.args[2])) return fail(log_.size() > lines ? log_.back() : "the value was refused");
  return pass();
}

Outcome SessionRunner::Run::back(const Command&) {
  World& world = w();
  world.device().press_back();
  // One frame is run so that the game can react to the key before the next command looks at the
  // result.
  world.step();
  return pass();
}

Outcome SessionRunner::Run::focus(const Command& c) {
  World& world = w();
  // Any word other than "lost" regains the focus.
  if (c.args[0] == "lost")
    world.device().lose_focus();
  else
    world.device().regain_focus();
  world.step();
  return pass();
}

Outcome SessionRunner::Run::drive(const Command& c) {
  World& world = w();
  std::string error;
  GameObject* goal = object_at(c.args[0], error);
  if (!goal) return fail(error);
  // Goal, route and vehicle are looked up in this order, and the first that is missing ends the
  // command before anything moves.
  const content::Route* route = content::LevelRoutes::of(world).to(*goal);
  if (!route) return fail("no route of the level leads to '" + path_of(*goal) + "'");
  GameObject* vehicle = world.find_with_tag("Player");
  if (!vehicle) return fail("no active object is tagged \"Player\"");
  const app::DriveOutcome o = app::drive_route(world, *route, *vehicle, path_of(*goal));
  // The outcome's message starts with a verb phrase so that it reads on from the vehicle's path:
  // "'Car' stopped at the end of the route to 'Goal'".
  if (!o.ok) return fail("'" + path_of(*vehicle) + "' " + o.message);
  return pass("'" + path_of(*vehicle) + "' " + o.message);
}

Outcome SessionRunner::Run::place(const Command& c) {
  World& world = w();
  std::string error;
  GameObject* goal = object_at(c.args[0], error);
  if (!goal) return fail(error);
  auto* trigger = goal->get<engine::Collider>();
  if (!trigger) return fail("'" + path_of(*goal) + "' has no collider to place a vehicle in");
  GameObject* vehicle = world.find_with_tag("Player");
  if (!vehicle) return fail("no active object is tagged \"Player\"");
  // The vehicle is placed inside the trigger, upright and at rest.
  engine::Transform& t = vehicle->transform();
  // The collider's centre is given in the goal's own space and has to be brought into world space
  // first.
  const engine::Vector3 inside = goal->transform().transform_point(trigger->center);
  // Only the heading is kept: (10, 90, 5) becomes (0, 90, 0).
  const engine::Vector3 euler = t.euler_angles();
  t.set_position_and_rotation(inside, engine::euler(0.0f, euler.y, 0.0f));
  // Without this the vehicle would keep its earlier speed and might leave the trigger before the
  // contact is found.
  if (auto* body = vehicle->get<engine::Rigidbody>()) {
    body->velocity = engine::Vector3{0.0f};
    body->angular_velocity = engine::Vector3{0.0f};
  }
  // The contact is found at a physics step and reported at the next; the trigger's own
  // reaction runs in that step's hooks.
  const std::uint64_t steps = world.time().physics_steps();
  // Counted from the steps already made: at 200 the wait ends at 203. A clock that stands still
  // makes no steps, so the wait is limited to 10 seconds.
  const Outcome o = advance_until([&] { return world.time().physics_steps() >= steps + 3; }, 10.0,
                                  "three physics steps after placing the vehicle");
  if (!o.ok) return o;
  // One more frame lets what the reaction left for the next frame happen before the script goes
  // on.
  world.step();
  return pass("'" + path_of(*vehicle) + "' placed in '" + path_of(*goal) + "'");
}

Outcome SessionRunner::Run::input(const Command& c) {
  World& world = w();
  // Made at the first `input` and kept, so controls add up: a throttle set earlier stays while a
  // later line steers.
  if (!input_) input_ = std::make_shared<platform::ScriptedInput>();
  auto& driver = platform::DriverInput::of(world);
  // Takes the controls back when another source has been set since the last `input`.
  if (driver.source() != input_) driver.set_source(input_);
  // The value is the last argument because the axis form has a name before it: `input steer 0.5`,
  // but `input axis Horizontal 0.5`. The handbrake is a switch, on from 0.5.
  const float v = static_cast<float>(*read_number(c.args.back()));
  const std::string& control = c.args[0];
  if (control == "throttle")
    input_->set_throttle(v);
  else if (control == "brake")
    input_->set_brake(v);
  else if (control == "steer")
    input_->set_steer(v);
  else if (control == "handbrake")
    input_->set_handbrake(v >= 0.5f);
  else
    input_->set_axis(c.args[1], v);
  return pass();
}

Outcome SessionRunner::Run::ad_close(const Command&) {
  World& world = w();
  // The user closes whichever full-screen ad is on screen, on either SDK.
  if (platform::MediationSdk::of(world).close_showing_ad()) return pass("the mediation SDK's ad closes");
  // Asked only when the mediation SDK had no ad to close, so one command closes at most one ad.
  if (platform::AdNetworkSdk::of(world).close_showing_ad()) return pass("the ad network's ad closes");
  return fail("no full-screen ad is on screen");
}

// ---- commands: runs ------------------------------------------------------------------------

Outcome SessionRunner::Run::seed(const Command& c) {
  // Only stored: the world that is running keeps the seed it was started with.
  seed_ = static_cast<std::uint32_t>(*read_whole(c.args[0]));
  return pass("runs started from now on use seed " + c.args[0]);
}

// ---- commands: pictures and the tree ---------------------------------------------------------

Outcome SessionRunner::Run::shot(const Command& c) {
  // A missing hook passes rather than fails, so the same script runs with and without pictures.
  if (!options_.picture) return pass("no picture hook: ignored");
  options_.picture(w(), c.args[0]);
  return pass("picture " + quote_text(c.args[0]));
}

Outcome SessionRunner::Run::dump(const Command& c) {
  // Stays null without an argument and is passed on as such; a path that finds nothing fails
  // instead, so a mistyped name does not dump another tree.
  GameObject* root = nullptr;
  if (!c.args.empty()) {
    std::string error;
    root = object_at(c.args[0], error);
    if (!root) return fail(error);
  }
  std::ostringstream tree;
  dump_objects(tree, w(), root);
  std::string text = tree.str();
  // The working directory is replaced so that the output does not depend on where the run keeps
  // its data. This happens before the escaping, while the path still stands as written.
  if (!work_dir_.empty()) text = replace_all(std::move(text), work_dir_.string(), "<data>");
  // Texts of the scene may hold anything a script wrote: each line is escaped.
  for (std::size_t start = 0; start < text.size();) {
    // The last line may lack a newline: find then gives npos and min cuts it to the size. For
    // "a\nb" the pieces are 0 to 1 and 2 to 3, then start is 4 and the loop ends. A newline at the
    // very end adds no empty line.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    out_ << engine::printable(std::string_view(text).substr(start, end - start)) << '\n';
    start = end + 1;
  }
  return pass();
}

}  // namespace app::session
