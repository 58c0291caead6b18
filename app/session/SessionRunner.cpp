/*
 * Plays a parsed script against a game world and writes a transcript stamped with frame, real time
 * and game time. play() passes each command to execute(), which picks its method, and the first
 * failed outcome ends the run. new_world() retires the old world through end_world(), which keeps
 * its journal and last times, then sets up the next and applies the outside conditions gathered so
 * far. Expectations read the log and the joined journal that these steps build up.
 * run_session_file() reads the script first, so a refused one starts no world.
 */
#include "app/session/SessionRunner.h"

#include <cstdio>
#include <exception>
#include <ostream>
#include <system_error>
#include <utility>

#include <stdlib.h>  // mkdtemp
#include <unistd.h>  // getpid

#include "app/session/AdSimulators.h"
#include "app/session/ObjectPaths.h"
#include "app/session/internal/Run.h"
#include "content/DemoScene.h"
#include "content/GameScenes.h"
#include "engine/core/Printable.h"
#include "engine/core/World.h"
#include "platform/services/Journal.h"
#include "platform/services/RemoteConfig.h"

namespace app::session {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::World;

namespace {
// How much of a failed command its failure line repeats.
constexpr std::size_t kFailedCommandBytes = 200;
}  // namespace

std::string Failure::text() const { return file + ":" + std::to_string(line) + ": " + reason; }

RunResult SessionRunner::Run::play() {
  out_ << "# session " << script_.file.string() << ", seed " << options_.seed << '\n';
  out_ << "#   frame      real      game\n";
  for (const Command& c : script_.commands) {
    print("L" + std::to_string(c.line) + " " + c.text);
    Outcome outcome;
    // An exception becomes an ordinary failed outcome, so it is reported with the command's line
    // and the caller still gets a result.
    try {
      outcome = execute(c);
    } catch (const std::exception& e) {
      outcome = fail(std::string("the command stopped with an exception: ") + e.what());
    }
    // Comes before the outcome is looked at, so a quit caused by this command is in the transcript
    // ahead of the failure it may explain.
    note_quit();
    if (!outcome.ok) {
      // The command is repeated in the failure: a long one is cut.
      Failure f{script_.file.string(), c.line, engine::excerpt(c.text, kFailedCommandBytes) + ": " + outcome.note};
      print("FAILED " + f.text());
      // The Run lives on in the runner after play() returns and its world may still log. From here
      // print() drops such lines instead of writing to a stream the caller may have destroyed.
      transcript_open_ = false;
      return {kSessionFailed, std::move(f)};
    }
    if (!outcome.note.empty()) print("  -> " + outcome.note);
  }
  print("passed: " + std::to_string(script_.commands.size()) + " commands");
  transcript_open_ = false;
  return {};
}

Outcome SessionRunner::Run::execute(const Command& c) {
  switch (c.op) {
    case Op::Fresh: return fresh(c);
    case Op::Restart: return restart(c);
    case Op::DeviceMemory: return device_memory(c);
    case Op::DeviceOrientation: return device_orientation(c);
    case Op::DeviceNetwork: return device_network(c);
    case Op::DevicePlatform: return device_platform(c);
    case Op::PrefSet: return pref_set(c);
    case Op::PrefDelete: return pref_delete(c);
    case Op::RemoteSet: return remote_set(c);
    case Op::RemoteFail: return remote_fail(c);
    case Op::Boot: return boot(c);
    case Op::Scene: return scene(c);
    case Op::Frames: return frames(c);
    case Op::Wait: return wait(c);
    case Op::WaitGame: return wait_game(c);
    case Op::Until: return until(c);
    case Op::Press: return press(c);
    case Op::Hold: return hold(c);
    case Op::Release: return release(c);
    case Op::Call: return call(c);
    case Op::Set: return set(c);
    case Op::Back: return back(c);
    case Op::Focus: return focus(c);
    case Op::Drive: return drive(c);
    case Op::Place: return place(c);
    case Op::Ads: return ads(c);
    case Op::ExpectActive: return expect_active(c);
    case Op::ExpectText: return expect_text(c);
    case Op::ExpectInteractable: return expect_interactable(c);
    case Op::ExpectFill: return expect_fill(c);
    case Op::ExpectField: return expect_field(c);
    case Op::ExpectPosition: return expect_position(c);
    case Op::ExpectPref: return expect_pref(c);
    case Op::ExpectTimescale: return expect_timescale(c);
    case Op::ExpectLog: return expect_log(c);
    case Op::ExpectNoLog: return expect_no_log(c);
    case Op::ExpectEvent: return expect_event(c);
    case Op::ExpectNoEvent: return expect_no_event(c);
    case Op::ExpectAd: return expect_ad(c);
    case Op::ExpectScene: return expect_scene(c);
    case Op::Shot: return shot(c);
    case Op::Dump: return dump(c);
    case Op::Seed: return seed(c);
    case Op::Input: return input(c);
    case Op::AdClose: return ad_close(c);
    case Op::Count: break;
  }
  // Reached for Op::Count, or for a value without a case above.
  return fail("no such command");
}

// ---- runs and installations ----------------------------------------------------------------

const fs::path& SessionRunner::Run::work_dir() {
  // The folder is chosen at the first call and stays the same for the rest of this Run.
  if (!work_dir_.empty()) return work_dir_;
  std::error_code ec;
  if (options_.work_dir) {
    work_dir_ = fs::absolute(*options_.work_dir, ec);
  } else {
    // A folder of our own under the system's temporary folder, made atomically.
    std::string pattern = (fs::temp_directory_path(ec) / "torquebound-session-XXXXXX").string();
    // mkdtemp writes the name it made over the X's, which is why it is given the string's own
    // buffer.
    if (char* made = ::mkdtemp(pattern.data())) {
      work_dir_ = made;
      temporary_work_dir_ = true;
    } else {
      work_dir_ = fs::temp_directory_path(ec) / ("torquebound-session-" + std::to_string(::getpid()));
    }
  }
  fs::create_directories(work_dir_, ec);
  return work_dir_;
}

void SessionRunner::Run::remove_work_dir() {
  // Set only when mkdtemp made the folder, so a folder given in the options is kept along with its
  // installations.
  if (!temporary_work_dir_) return;
  std::error_code ec;
  fs::remove_all(work_dir_, ec);
}

// Starts the next run of the game, on an empty installation if fresh_install is set and otherwise
// on the current one. The steps depend on their order: the old world's clock is read before it
// ends, and what is registered on the new world is in place before the caller sees it.
void SessionRunner::Run::new_world(bool fresh_install) {
  std::optional<std::int64_t> clock;
  // The new run's clock starts at the moment the old one had reached, so time does not jump back
  // for a game that stored a date.
  if (world_) clock = world_->time().now_utc().unix_ms;
  end_world();
  // Lines written while the new world opens its store belong to its frame 0.
  last_frame_ = 0;
  // Has to follow end_world(), which sets these to the old world's last times.
  last_real_ = last_game_ = 0;
  // The first fresh install uses install-1 and the next install-2. A restart keeps data_dir_ and
  // with it the store, except when no folder has been chosen yet.
  if (fresh_install || data_dir_.empty()) {
    ++installs_;
    data_dir_ = work_dir() / ("install-" + std::to_string(installs_));
    std::error_code ec;
    // A script that starts with `restart` goes on with the installation an earlier run left
    // under the same --data-dir (the crash test restarts the game on one store this way).
    if (fresh_install) fs::remove_all(data_dir_, ec);
    fs::create_directories(data_dir_, ec);
  }
  // Raised only after end_world() has filed the old entries under the old number.
  ++run_number_;
  engine::WorldOptions o;
  o.seed = seed_;
  o.data_dir = data_dir_;
  // Lines logged by the World's constructor arrive while world_ is still null; stamp() then falls
  // back on the last_ fields. The callback holds this Run, so it must not be called after the Run
  // is gone.
  o.log_echo = [this](const engine::LogLine& line) { on_log(line); };
  world_ = std::make_unique<World>(o);
  World& world = *world_;
  if (clock) world.time().set_start_moment(*clock);
  // Not fatal: the run goes on and the log carries a warning.
  if (!platform::Journal::of(world).write_to_data_dir())
    world.log().warning("the services journal cannot be written to the data directory");
  if (options_.scenes) {
    options_.scenes(world);
  } else {
    // The game's four by their build indices, then the demo, as the window lists them.
    content::add_game_scenes(world);
    content::add_demo_scene(world);
  }
  scene_loads_ = 0;
  world.scenes().on_loaded([this](const std::string&, int) { ++scene_loads_; });
  // Done before on_world is called, so the device, remote values and ad behaviour are already in
  // force when the caller gets the world.
  apply_outside(world);
  booted_ = false;
  quit_noted_ = false;
  input_.reset();  // a new run starts with nothing held
  if (options_.on_world) options_.on_world(world);
}

// Does nothing without a world. What later commands still need is copied out first, because the
// journal and the clock go with the world.
void SessionRunner::Run::end_world() {
  if (!world_) return;
  World& world = *world_;
  // A fetch failure asked for and not yet used waits for the next run's fetch.
  outside_.remote_failures = platform::RemoteConfig::of(world).policy.fetch.queued.size();
  // Kept for stamp(), so that lines printed while no world exists carry the last known time.
  last_frame_ = world.time().frame();
  last_real_ = world.time().real_time();
  last_game_ = world.time().game_time();
  // Each entry is tagged with its run, since frame numbers alone would be ambiguous once several
  // worlds have been played.
  for (const platform::JournalEntry& e : platform::Journal::of(world).entries()) past_journal_.emplace_back(run_number_, e);
  platform::Journal::of(world).stop_file();
  // The pointer is already null while the World's destructor runs, so a line logged from there is
  // stamped with the times saved above.
  world_.reset();
}

void SessionRunner::Run::apply_outside(World& world) {
  engine::Device& d = world.device();
  // A condition the script never set is an empty optional and leaves the new world's own value in
  // place.
  if (outside_.memory_mb) d.system_memory_mb = *outside_.memory_mb;
  if (outside_.orientation) d.orientation = *outside_.orientation;
  if (outside_.reachability) d.reachability = *outside_.reachability;
  if (outside_.platform) d.platform = *outside_.platform;
  auto& remote = platform::RemoteConfig::of(world).policy;
  for (const auto& [k, v] : outside_.remote_values) remote.backend[k] = v;
  // Each failure still owed is queued as a copy of the standing outcome with success turned off; a
  // count of 2 queues two of them.
  for (std::size_t i = 0; i < outside_.remote_failures; ++i) {
    platform::FetchOutcome failed = remote.fetch.standing;
    failed.success = false;
    remote.fetch.then(failed);
  }
  for (const Outside::Ads& a : outside_.ads) set_ad_behaviour(world, a.network, a.format, a.behaviour, a.seconds);
}

// Treats the journals as one list, ended runs first. With 40 past entries, index 42 is entry 2 of
// the current world. The index must be below journal_size(), and the result points into the
// journal, so it should not be kept from one command to the next.
SeenEntry SessionRunner::Run::journal_at(std::size_t i) const {
  if (i < past_journal_.size()) return {past_journal_[i].first, &past_journal_[i].second};
  return {run_number_, &platform::Journal::of(*world_).entries()[i - past_journal_.size()]};
}

// ---- transcript ----------------------------------------------------------------------------

std::string SessionRunner::Run::stamp() const {
  // The usual stamp is 31 characters: three columns of nine, two single spaces and two at the end.
  // Larger numbers widen it, and snprintf cuts at the buffer's size.
  char buf[64];
  if (world_) {
    const engine::Time& t = world_->time();
    std::snprintf(buf, sizeof buf, "%9llu %9.3f %9.3f  ", static_cast<unsigned long long>(t.frame()), t.real_time(),
                  t.game_time());
  } else {
    std::snprintf(buf, sizeof buf, "%9llu %9.3f %9.3f  ", static_cast<unsigned long long>(last_frame_), last_real_,
                  last_game_);
  }
  return buf;
}

// Everything the transcript shows may hold what a script or the game wrote: it is escaped as
// the store tool escapes, so nothing reaches the terminal raw and each entry stays one line.
// The stream is the caller's for the length of play() only.
void SessionRunner::Run::print(const std::string& text) {
  if (transcript_open_) out_ << stamp() << engine::printable(text) << '\n';
}

void SessionRunner::Run::on_log(const engine::LogLine& line) {
  // Once closed_ is set, lines are neither stored nor shown.
  if (closed_) return;
  // Stored as written, for expect_log; only the copy that is shown has the folder replaced.
  log_.push_back(line.text);
  std::string shown = line.text;
  // Keeps the transcript the same wherever the installations are made: a path to install-1 shows
  // as <data>/install-1.
  if (!work_dir_.empty()) shown = replace_all(std::move(shown), work_dir_.string(), "<data>");
  const char* level = line.level == engine::LogLevel::Error     ? "error: "
                      : line.level == engine::LogLevel::Warning ? "warning: "
                                                                : "";
  print("    | " + std::string(level) + shown);
}

void SessionRunner::Run::note_quit() {
  // Noted once per world; new_world() clears the flag.
  if (world_ && world_->stopped() && !quit_noted_) {
    quit_noted_ = true;
    print("  -> the application has quit; this run advances no further");
  }
}

// ---- lookups -------------------------------------------------------------------------------

GameObject* SessionRunner::Run::object_at(const std::string& text, std::string& error) {
  // Null means that error holds the reason, whether the path did not parse or no object was found
  // for it.
  const auto path = parse_object_path(text, error);
  if (!path) return nullptr;
  return resolve_object(w(), *path, error);
}

std::optional<int> SessionRunner::Run::scene_index(const std::string& ref, std::string& error) {
  const engine::Scenes& scenes = w().scenes();
  // A number is tried first and is never looked up as a name. With five scenes 0 to 4 are
  // accepted, and 5 fails even if a scene is called "5".
  if (const auto n = read_whole(ref)) {
    if (*n >= 0 && *n < scenes.count()) return static_cast<int>(*n);
    error = "no scene has the build index " + ref + " (" + std::to_string(scenes.count()) + " scenes)";
    return std::nullopt;
  }
  const int i = scenes.index_of(ref);
  if (i >= 0) return i;
  error = "no scene is named " + quote_text(ref);
  return std::nullopt;
}

// ---- waiting -------------------------------------------------------------------------------

Outcome SessionRunner::Run::advance_until(const std::function<bool()>& done, double limit, const std::string& what) {
  // The limit is in seconds of real time, so a game paused with a time scale of 0 cannot make the
  // wait endless.
  World& world = w();
  const double start = world.time().real_time();
  if (world.run_until(done, limit))
    return pass("after " + seconds_text(world.time().real_time() - start));
  // Told apart from running out of time, because a world that has quit advances no further and a
  // longer limit would not help.
  if (world.stopped()) return fail(what + ": the application quit before it held");
  return fail(what + ": still not so after " + seconds_text(limit) + " of real time");
}

// ---- the runner ------------------------------------------------------------------------------

SessionRunner::SessionRunner(RunOptions options) : options_(std::move(options)) {}

// Defined here, where Run is a complete type, as destroying the pointer that owns it requires.
SessionRunner::~SessionRunner() = default;

RunResult SessionRunner::run(const Script& script, std::ostream& transcript) {
  // The previous Run and its world are destroyed before the next is built, so the two never exist
  // side by side.
  run_.reset();
  run_ = std::make_unique<Run>(options_, script, transcript);
  return run_->play();
}

// Null before the first run. The pointer is borrowed and ends with the next run() or with the
// runner.
engine::World* SessionRunner::world() const { return run_ ? run_->world() : nullptr; }

int run_session_file(const fs::path& file, const RunOptions& options, std::ostream& out, std::ostream& err) {
  ScriptError error;
  const auto script = read_script(file, error);
  if (!script) {
    err << engine::printable(file.string()) << ":" << error.line << ": " << engine::printable(error.reason) << '\n';
    return kScriptRefused;
  }
  SessionRunner runner(options);
  const RunResult result = runner.run(*script, out);
  // The failure is in the transcript too; repeating it on err lets a caller that discards the
  // transcript still see the reason.
  if (result.failure) err << engine::printable(result.failure->text()) << '\n';
  return result.exit_code;
}

}  // namespace app::session
