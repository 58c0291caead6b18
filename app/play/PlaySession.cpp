/*
 * Runs one live game and turns what a front end asks for into actions on its world, writing the
 * matching script command when recording is on. An input passes its own guards first, so a refused
 * one leaves no line, then goes through note(), which stamps it with the current frame. Plain
 * steps are not noted; the recorder works them out from the frame numbers of the inputs around
 * them. Driver input goes through one shared scripted source, which is installed in the world when
 * it is first needed. The world must have scene 0 loaded before inputs make sense, so the
 * constructor runs it that far.
 */
#include "app/play/PlaySession.h"

#include <vector>

#include "app/play/SessionRecorder.h"
#include "app/session/ObjectPaths.h"
#include "content/GameScenes.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/registry/Target.h"
#include "engine/text/ExactText.h"
#include "engine/ui/Controls.h"
#include "engine/ui/PointerHolds.h"
#include "platform/services/Journal.h"
#include "platform/services/ads/AdNetworkSdk.h"
#include "platform/services/mediation/MediationSdk.h"
#include "platform/vehicles/DriverInput.h"
#include "platform/vehicles/ScriptedInput.h"
#include "platform/vehicles/TouchAxisButton.h"

namespace app::play {

namespace {

// An object that is inactive or marked for destruction cuts off its whole subtree, so testing
// active_self() on the way down is enough to skip objects under an inactive parent.
void add_active(engine::GameObject& o, std::vector<engine::GameObject*>& out) {
  if (!o.active_self() || o.destroy_requested()) return;
  out.push_back(&o);
  for (engine::GameObject* child : o.children()) add_active(*child, out);
}

}  // namespace

// The order is depth first, a parent before its children. The pointers are a snapshot and should
// be used before the world steps again.
std::vector<engine::GameObject*> active_objects(engine::World& world) {
  std::vector<engine::GameObject*> out;
  for (engine::GameObject* root : world.roots()) add_active(*root, out);
  return out;
}

// Climbs from the object to its root and then joins the steps in reverse. With children Back, Item
// and Item under Menu, the second Item becomes "Menu/#2": the index counts from 0 among all the
// children, not among the namesakes. A root keeps its plain name, as it has no parent to index it
// in.
std::string script_path(const engine::GameObject& object) {
  std::vector<std::string> steps;
  for (const engine::GameObject* o = &object; o; o = o->parent()) {
    std::string step = o->name();
    if (const engine::GameObject* p = o->parent()) {
      std::size_t same = 0, index = 0;
      for (std::size_t i = 0; i < p->child_count(); ++i) {
        if (p->child(i) == o) index = i;
        if (p->child(i)->name() == o->name()) ++same;
      }
      // A name the path language cannot write as a step, or one shared with a sibling.
      if (same > 1 || step.empty() || step.find('/') != std::string::npos || step.starts_with("#"))
        step = "#" + std::to_string(index);
    }
    steps.push_back(std::move(step));
  }
  std::string path;
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
  return path;
}

// The order matters: the scenes are added before scene 0 is loaded, and the store is copied for
// the recorder before any scene runs, so the script starts from the values the game found rather
// than those start-up wrote.
PlaySession::PlaySession(const PlayOptions& options) : input_(std::make_shared<platform::ScriptedInput>()) {
  engine::WorldOptions wo;
  wo.seed = options.seed;
  wo.data_dir = options.data_dir;
  if (options.on_log)
    wo.log_echo = [f = options.on_log](const engine::LogLine& l) { f(l.text, l.level != engine::LogLevel::Info); };
  world_ = std::make_unique<engine::World>(wo);
  engine::World& world = *world_;
  if (!platform::Journal::of(world).write_to_data_dir())
    world.log().warning("the services journal cannot be written to the data directory");
  content::add_game_scenes(world);
  if (options.record) recorder_ = std::make_unique<SessionRecorder>(options.seed, world.prefs().entries());
  // As the platform starts the app, and as the runner's `scene 0` does.
  world.scenes().on_loaded([this](const std::string&, int) { ++scene_loads_; });
  world.scenes().load(0);
  // Waits for a load to be reported as well as for index 0, so an active index of 0 before the
  // load does not end the wait. The limit of 30 keeps a failed load from blocking forever.
  world.run_until([&] { return scene_loads_ > 0 && world.scenes().active_index() == 0; }, 30.0);
  // Given the frame after the load, so the frames spent loading are covered by the scene command
  // and not written again.
  if (recorder_) recorder_->started(frame());
}

PlaySession::~PlaySession() = default;

std::uint64_t PlaySession::frame() const { return world_->time().frame(); }

bool PlaySession::quit() const { return world_->stopped(); }

void PlaySession::step() { world_->step(); }

// Must run before a command that steps the world, because frame() has to be the frame the input
// arrived on. Pass true for steps when the command runs a frame itself.
void PlaySession::note(const std::string& command, bool steps) {
  if (!recorder_) return;
  if (steps)
    recorder_->stepping_input(frame(), command);
  else
    recorder_->input(frame(), command);
}

bool PlaySession::press(engine::GameObject& object) {
  auto* button = object.get<engine::Button>();
  if (!button || !object.active_in_hierarchy() || !button->can_press()) return false;
  // A pedal's click is only the end of its hold, which the hold and release already carry; a
  // recorded press of it would not replay.
  if (platform::acts_while_held(object)) return false;
  // The path is taken before the press, whose handlers may rename, move or destroy the object.
  note("press " + SessionRecorder::word(script_path(object)), false);
  button->press();
  return true;
}

// Accepts a button, slider or toggle in an active hierarchy; a button must also be enabled and
// interactable.
bool PlaySession::hold(engine::GameObject& object) {
  if (!object.active_in_hierarchy()) return false;
  const auto* button = object.get<engine::Button>();
  if (!button && !object.get<engine::Slider>() && !object.get<engine::Toggle>()) return false;
  if (button && (!button->enabled() || !button->interactable)) return false;
  note("hold " + SessionRecorder::word(script_path(object)), false);
  engine::PointerHolds::of(*world_).hold(object);
  return true;
}

bool PlaySession::release(engine::GameObject& object) {
  auto& holds = engine::PointerHolds::of(*world_);
  // Being held is the whole condition, so an object that went inactive during its hold can still
  // be released.
  if (!holds.held(object)) return false;
  note("release " + SessionRecorder::word(script_path(object)), false);
  holds.release(object);
  return true;
}

void PlaySession::back() {
  // Noted before the step below, which moves frame() on by the one frame the recorder adds for
  // this command.
  note("back", true);
  world_->device().press_back();
  world_->step();
}

void PlaySession::focus(bool gained) {
  note(gained ? "focus gained" : "focus lost", true);
  if (gained)
    world_->device().regain_focus();
  else
    world_->device().lose_focus();
  world_->step();
}

// Compares clamped values with the last ones set, so two out-of-range values that clamp to the
// same number are recorded once. A front end can call this every frame without filling the script.
void PlaySession::set_car(const platform::CarInput& wanted) {
  const platform::CarInput in = wanted.clamped();
  const auto changed = [&](const char* name, float before, float now) {
    if (before != now) note(std::string("input ") + name + " " + engine::text::of(now), false);
  };
  changed("throttle", car_.throttle, in.throttle);
  changed("brake", car_.brake, in.brake);
  changed("steer", car_.steer, in.steer);
  changed("handbrake", car_.handbrake ? 1.0f : 0.0f, in.handbrake ? 1.0f : 0.0f);
  car_ = in;
  input_->set_car(in);
  // The source is the runner's once the first input is given, as `input` makes it there.
  auto& driver = platform::DriverInput::of(*world_);
  // Neutral input does not take over the source. Once it is installed, letting go of everything
  // still reaches the driver through it.
  if (driver.source() != input_ && in != platform::CarInput{}) driver.set_source(input_);
}

// An axis not yet in the source is recorded even at 0, and unlike set_car a first value of 0 also
// installs the source.
void PlaySession::set_axis(const std::string& name, float value) {
  for (const auto& [n, v] : input_->frame().axes)
    if (n == name && v == value) return;
  note("input axis " + SessionRecorder::word(name) + " " + engine::text::of(value), false);
  input_->set_axis(name, value);
  auto& driver = platform::DriverInput::of(*world_);
  if (driver.source() != input_) driver.set_source(input_);
}

bool PlaySession::call(const std::string& type_name, const std::string& operation) {
  const engine::TypeInfo* type = engine::Registry::get().find(type_name);
  if (!type) return false;
  std::vector<engine::Component*> live;
  for (engine::GameObject* o : active_objects(*world_))
    for (std::size_t i = 0; i < o->component_count(); ++i)
      if (engine::Component* c = o->component(i); c && type->cast(*c) && c->is_active_and_enabled()) live.push_back(c);
  // With none or several live components the target would be ambiguous, so nothing is called.
  if (live.size() != 1) return false;
  const auto target = engine::Target::on(live.front()->game_object(), type_name);
  if (!target) return false;
  if (!target->call(operation)) return false;
  // Noted after the call, so an operation that failed leaves no line to replay.
  note("call " + type_name + "." + operation, false);
  return true;
}

bool PlaySession::close_ad() {
  auto& mediation = platform::MediationSdk::of(*world_);
  auto& network = platform::AdNetworkSdk::of(*world_);
  // The ad network is asked when mediation closed nothing, so one call closes at most one of the
  // two SDKs' ads.
  if (!mediation.close_showing_ad() && !network.close_showing_ad()) return false;
  note("ad close", false);
  return true;
}

std::string PlaySession::recording() const {
  if (!recorder_) return {};
  // finish() appends the closing expectations, so it works on a copy and the live recording can go
  // on and be read again later.
  SessionRecorder copy = *recorder_;
  copy.finish(frame(), *world_);
  return copy.text();
}

}  // namespace app::play

namespace app::play {

bool PlaySession::write_recording(const std::filesystem::path& file, std::string& error) const {
  if (!recorder_) {
    error = "nothing was recorded";
    return false;
  }
  SessionRecorder copy = *recorder_;
  copy.finish(frame(), *world_);
  return copy.write(file, error);
}

}  // namespace app::play
