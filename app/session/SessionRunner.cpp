/*
 * Plays a parsed script against a live game world and writes a time-stamped transcript. Run::play
 * finds the method for each command in kRows by its op and calls it; the Outcome it returns is
 * noted, and the first failed one ends the session. Commands reach the world through w(), which
 * makes a first installation when there is none. new_world and end_world swap worlds, while the
 * log lines, the journal entries of ended runs, the device settings and the search cursors stay
 * with the session, so an expectation can match what an earlier run wrote.
 */
#include "app/session/SessionRunner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <stdlib.h>  // mkdtemp
#include <unistd.h>  // getpid

#include "app/session/AdSimulators.h"
#include "app/session/ObjectPaths.h"
#include "app/session/SceneDump.h"
#include "content/GameScenes.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/Registry.h"
#include "engine/registry/Target.h"
#include "engine/text/ExactText.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "platform/services/Journal.h"
#include "platform/services/RemoteConfig.h"
#include "revora/Revora.h"

namespace app::session {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::World;

std::string Failure::text() const { return file + ":" + std::to_string(line) + ": " + reason; }

namespace {

// How long the waiting commands may take, in real seconds of the run.
constexpr double kBootLimit = 60.0;
// The default limit of `until`, and the least time `wait_game` allows itself.
constexpr double kUntilLimit = 120.0;
constexpr double kSceneLimit = 30.0;
// Numbers compared as text (fields, fills, prefs) agree within this; the time scale to kScaleTolerance.
constexpr double kTolerance = 1e-4;
// Tighter than kTolerance, so that a very slow clock is not taken for a stopped one: a scale of
// 0.00005 fails against an expected 0 here, but would pass within 1e-4.
constexpr double kScaleTolerance = 1e-6;
// The distance `expect_position` allows when the command gives no tolerance of its own.
constexpr double kPositionTolerance = 0.01;

// The three analytics services and how their journals name an event.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kEventServices{{
    {"analytics", "event"},
    {"telemetry", "custom_event"},
    {"attribution", "event"},
}};

// Quotes inside the text are not escaped: the result is for a person to read, not for split_words.
std::string quote_text(std::string_view s) { return "\"" + std::string(s) + "\""; }
std::string number_text(double v) { return engine::text::of(v); }
// Durations of a run, to the millisecond: frames are 1/60 s, so more digits are noise.
std::string seconds_text(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f s", v);
  return buf;
}

std::string replace_all(std::string text, const std::string& what, std::string_view with) {
  // An empty `what` is found at each position, so the loop below would never end.
  if (what.empty()) return text;
  // The search goes on behind the inserted text, so a replacement that contains `what` is not
  // replaced again.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// Numbers separated by white space; nothing when any word is not a number.
std::optional<std::vector<double>> numbers_in(std::string_view text) {
  // "1 2 3" gives three numbers and "1 x" gives nothing. Blank text gives an empty list, which is
  // not the same as nothing; expect_field tests for both.
  std::vector<double> out;
  std::string word;
  std::istringstream in{std::string(text)};
  while (in >> word) {
    const auto v = read_number(word);
    if (!v) return std::nullopt;
    out.push_back(*v);
  }
  return out;
}

// What a command method reports back to play(). A pass with an empty note adds no "->" line to the
// transcript.
struct Outcome {
  bool ok = true;
  std::string note;  // what happened, for the transcript; the reason when not ok
};
Outcome pass(std::string note = {}) { return {true, std::move(note)}; }
Outcome fail(std::string reason) { return {false, std::move(reason)}; }

// What belongs to the device and the world outside the game: it stays from one run to the next.
struct Outside {
  // An option left empty means no command has set it, and apply_outside then leaves the new
  // world's own value alone.
  std::optional<int> memory_mb;
  std::optional<engine::ScreenOrientation> orientation;
  std::optional<engine::NetworkReachability> reachability;
  std::optional<std::string> platform;
  std::map<std::string, std::string> remote_values;
  // Filled by end_world from the fetch queue and read by apply_outside. While a world is live the
  // true count is in its queue, not here.
  std::size_t remote_failures = 0;  // fetches still to fail
  struct Ads {
    AdNetwork network;
    AdFormatName format;
    AdBehaviour behaviour;
    double seconds;
  };
  std::vector<Ads> ads;  // in the order given; later ones override earlier ones
};

// One journal entry of any run of this session.
struct SeenEntry {
  int run;
  // Points into past_journal_ or the live world's journal, so it is for use within one command and
  // must not be kept across new_world.
  const platform::JournalEntry* entry;
};

}  // namespace

// ---- one session ---------------------------------------------------------------------------

class SessionRunner::Run {
 public:
  // Options, script and stream are held by reference. Tearing down the world can still write log
  // lines to the transcript, and the runner keeps this Run after play() returns, so the stream has
  // to outlive it.
  Run(const RunOptions& options, const Script& script, std::ostream& out)
      : options_(options), script_(script), out_(out) {}
  // The world goes first, because its data directory lies inside the work folder that is removed
  // next.
  ~Run() {
    end_world();
    remove_work_dir();
  }
  // The callbacks given to the world capture `this`, so a copied Run would leave them pointing at
  // the wrong object.
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  RunResult play();
  World* world() const { return world_.get(); }

 private:
  void remove_work_dir();
  using Exec = Outcome (Run::*)(const Command&);
  // The op stands beside the method only so that play() can check the row's position; the lookup
  // itself goes by index.
  struct Row {
    Op op;
    Exec exec;
  };
  static const std::array<Row, kCommandCount> kRows;

  // ---- runs and installations ----
  void new_world(bool fresh_install);
  void end_world();
  // Makes the world on demand, so a script need not begin with `fresh`. If its first command is a
  // `pref` or `device` one, that already creates installation 1, and a `fresh` after it creates
  // installation 2.
  World& w() {
    if (!world_) new_world(true);
    return *world_;
  }
  void apply_outside(World& world);
  const fs::path& work_dir();

  // ---- transcript ----
  void on_log(const engine::LogLine& line);
  std::string stamp() const;
  void print(const std::string& text);
  void note_quit();

  // ---- lookups ----
  GameObject* object_at(const std::string& text, std::string& error);
  std::optional<int> scene_index(const std::string& ref, std::string& error);
  // Past and live entries share one row of indexes. With 10 past entries and 4 live ones, index 12
  // is the live entry 2; when the run ends, end_world appends the 4 in order and index 12 still
  // means the same entry. This is why the cursors need no change at a restart.
  std::size_t journal_size() const {
    return past_journal_.size() + (world_ ? platform::Journal::of(*world_).entries().size() : 0);
  }
  SeenEntry journal_at(std::size_t i) const;

  // ---- waiting ----
  Outcome advance_until(const std::function<bool()>& done, double limit, const std::string& what);

  // ---- commands ----
  Outcome fresh(const Command&);
  Outcome restart(const Command&);
  Outcome device_memory(const Command&);
  Outcome device_orientation(const Command&);
  Outcome device_network(const Command&);
  Outcome device_platform(const Command&);
  Outcome pref_set(const Command&);
  Outcome pref_delete(const Command&);
  Outcome remote_set(const Command&);
  Outcome remote_fail(const Command&);
  Outcome boot(const Command&);
  Outcome scene(const Command&);
  Outcome frames(const Command&);
  Outcome wait(const Command&);
  Outcome wait_game(const Command&);
  Outcome until(const Command&);
  Outcome press(const Command&);
  Outcome call(const Command&);
  Outcome set(const Command&);
  Outcome back(const Command&);
  Outcome focus(const Command&);
  Outcome drive(const Command&);
  Outcome ads(const Command&);
  Outcome expect_active(const Command&);
  Outcome expect_text(const Command&);
  Outcome expect_interactable(const Command&);
  Outcome expect_fill(const Command&);
  Outcome expect_field(const Command&);
  Outcome expect_position(const Command&);
  Outcome expect_pref(const Command&);
  Outcome expect_timescale(const Command&);
  Outcome expect_log(const Command&);
  Outcome expect_no_log(const Command&);
  Outcome expect_event(const Command&);
  Outcome expect_no_event(const Command&);
  Outcome expect_ad(const Command&);
  Outcome expect_scene(const Command&);
  Outcome shot(const Command&);
  Outcome dump(const Command&);

  const RunOptions& options_;
  const Script& script_;
  std::ostream& out_;

  // Null before the first command that needs a world, and while an old world is being destroyed.
  std::unique_ptr<World> world_;
  int run_number_ = 0;
  int installs_ = 0;
  // Empty until work_dir() is first called; on_log and dump test for that before they replace the
  // path.
  fs::path work_dir_;
  bool temporary_work_dir_ = false;
  // The current installation's folder. `restart` keeps it, `fresh` moves to a new one.
  fs::path data_dir_;
  // True once `boot` has been tried in the current run; new_world clears it.
  bool booted_ = false;
  bool quit_noted_ = false;
  // Loads finished in the current world, counted by the on_loaded callback; the `scene` command
  // compares it before and after.
  int scene_loads_ = 0;
  Outside outside_;
  // Times shown for lines written while no run is live (a run being torn down).
  std::uint64_t last_frame_ = 0;
  double last_real_ = 0, last_game_ = 0;

  // Every debug-log line of the session, and where `expect log` searches from.
  std::vector<std::string> log_;
  std::size_t log_cursor_ = 0;
  // Journal entries of runs that have ended (the current run's are read from its journal).
  std::vector<std::pair<int, platform::JournalEntry>> past_journal_;
  // One cursor for each service, since one event may be journalled by several of them at different
  // indexes.
  std::array<std::size_t, kEventServices.size()> event_cursor_{};
  // Shared by all networks and formats, so ads have to be expected in the order they were
  // journalled.
  std::size_t ad_cursor_ = 0;
};

// The rows must stand in the order of the Op values, because play() uses the op as the index. A
// new command needs its row at the matching place. If a row is left out, the last one is
// zero-filled and the check in play() finds the mismatch.
const std::array<SessionRunner::Run::Row, kCommandCount> SessionRunner::Run::kRows{{
    {Op::Fresh, &Run::fresh},
    {Op::Restart, &Run::restart},
    {Op::DeviceMemory, &Run::device_memory},
    {Op::DeviceOrientation, &Run::device_orientation},
    {Op::DeviceNetwork, &Run::device_network},
    {Op::DevicePlatform, &Run::device_platform},
    {Op::PrefSet, &Run::pref_set},
    {Op::PrefDelete, &Run::pref_delete},
    {Op::RemoteSet, &Run::remote_set},
    {Op::RemoteFail, &Run::remote_fail},
    {Op::Boot, &Run::boot},
    {Op::Scene, &Run::scene},
    {Op::Frames, &Run::frames},
    {Op::Wait, &Run::wait},
    {Op::WaitGame, &Run::wait_game},
    {Op::Until, &Run::until},
    {Op::Press, &Run::press},
    {Op::Call, &Run::call},
    {Op::Set, &Run::set},
    {Op::Back, &Run::back},
    {Op::Focus, &Run::focus},
    {Op::Drive, &Run::drive},
    {Op::Ads, &Run::ads},
    {Op::ExpectActive, &Run::expect_active},
    {Op::ExpectText, &Run::expect_text},
    {Op::ExpectInteractable, &Run::expect_interactable},
    {Op::ExpectFill, &Run::expect_fill},
    {Op::ExpectField, &Run::expect_field},
    {Op::ExpectPosition, &Run::expect_position},
    {Op::ExpectPref, &Run::expect_pref},
    {Op::ExpectTimescale, &Run::expect_timescale},
    {Op::ExpectLog, &Run::expect_log},
    {Op::ExpectNoLog, &Run::expect_no_log},
    {Op::ExpectEvent, &Run::expect_event},
    {Op::ExpectNoEvent, &Run::expect_no_event},
    {Op::ExpectAd, &Run::expect_ad},
    {Op::ExpectScene, &Run::expect_scene},
    {Op::Shot, &Run::shot},
    {Op::Dump, &Run::dump},
}};

// Runs the commands in order until one fails. The world is left standing in either case, so the
// caller can still look at it through SessionRunner::world().
RunResult SessionRunner::Run::play() {
  for (std::size_t i = 0; i < kRows.size(); ++i)
    if (static_cast<std::size_t>(kRows[i].op) != i) {
      // A row out of order would run the wrong command: refuse to run at all.
      return {kSessionFailed, Failure{script_.file.string(), 0, "internal: the command table is out of order"}};
    }
  out_ << "# session " << script_.file.string() << ", seed " << options_.seed << '\n';
  // The headings end in the same columns as the numbers from stamp(): nine characters each, with
  // one space between them.
  out_ << "#   frame      real      game\n";
  for (const Command& c : script_.commands) {
    // Printed before the command runs, so the stamp shows when it started and the log lines it
    // causes follow beneath it.
    print("L" + std::to_string(c.line) + " " + c.text);
    Outcome outcome;
    // An exception from game or engine code becomes an ordinary failure with this command's line
    // number, instead of ending the whole program.
    try {
      outcome = (this->*kRows[static_cast<std::size_t>(c.op)].exec)(c);
    } catch (const std::exception& e) {
      outcome = fail(std::string("the command stopped with an exception: ") + e.what());
    }
    // Comes before the test of the outcome, so that a quit is noted in the transcript ahead of the
    // FAILED line it may have caused.
    note_quit();
    if (!outcome.ok) {
      Failure f{script_.file.string(), c.line, c.text + ": " + outcome.note};
      print("FAILED " + f.text());
      return {kSessionFailed, std::move(f)};
    }
    if (!outcome.note.empty()) print("  -> " + outcome.note);
  }
  print("passed: " + std::to_string(script_.commands.size()) + " commands");
  return {};
}

// ---- runs and installations ----------------------------------------------------------------

const fs::path& SessionRunner::Run::work_dir() {
  // Chosen once and kept for the whole session, so the installations lie side by side in one
  // folder.
  if (!work_dir_.empty()) return work_dir_;
  std::error_code ec;
  if (options_.work_dir) {
    // Made absolute so that a later change of the current directory does not move it.
    // temporary_work_dir_ stays false, and the caller's folder is therefore kept at the end.
    work_dir_ = fs::absolute(*options_.work_dir, ec);
  } else {
    // A folder of our own under the system's temporary folder, made atomically.
    std::string pattern = (fs::temp_directory_path(ec) / "torquebound-session-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters, so it needs the string's own writable
    // buffer. It creates the folder itself and returns null on failure.
    if (char* made = ::mkdtemp(pattern.data())) {
      work_dir_ = made;
      temporary_work_dir_ = true;
    } else {
      // The process id keeps sessions that run at the same time apart.
      work_dir_ = fs::temp_directory_path(ec) / ("torquebound-session-" + std::to_string(::getpid()));
    }
  }
  fs::create_directories(work_dir_, ec);
  return work_dir_;
}

void SessionRunner::Run::remove_work_dir() {
  // Only a folder made by mkdtemp is deleted; a folder the caller named keeps its installations
  // for later inspection.
  if (!temporary_work_dir_) return;
  std::error_code ec;
  fs::remove_all(work_dir_, ec);
}

// Ends the current run and starts the next, on a new empty installation or on the one already
// there. The order matters: the clock is read before the old world goes, and scenes and device
// settings are in place before the on_world hook sees the new one.
void SessionRunner::Run::new_world(bool fresh_install) {
  std::optional<std::int64_t> clock;
  // The new run takes up the calendar time where the old one stopped, so the game does not see the
  // date jump back after a restart. The first world has nothing to carry over and keeps its own
  // start.
  if (world_) clock = world_->time().now_utc().unix_ms;
  end_world();
  // Lines written while the new world opens its store belong to its frame 0.
  last_frame_ = 0;
  last_real_ = last_game_ = 0;
  // The second test covers a script whose first command is `restart`: there is no installation to
  // go on with, so number 1 is made.
  if (fresh_install || data_dir_.empty()) {
    ++installs_;
    data_dir_ = work_dir() / ("install-" + std::to_string(installs_));
    std::error_code ec;
    // A named work folder may still hold an install-1 from an earlier session; it is cleared so
    // that the installation really starts empty.
    fs::remove_all(data_dir_, ec);
    fs::create_directories(data_dir_, ec);
  }
  ++run_number_;
  engine::WorldOptions o;
  o.seed = options_.seed;
  o.data_dir = data_dir_;
  // Set in the options rather than on the finished world, so that lines logged during construction
  // are caught too. world_ is still null then, and stamp() uses the zeroed last_ values.
  o.log_echo = [this](const engine::LogLine& line) { on_log(line); };
  world_ = std::make_unique<World>(o);
  World& world = *world_;
  if (clock) world.time().set_start_moment(*clock);
  if (!platform::Journal::of(world).write_to_data_dir())
    world.log().warning("the services journal cannot be written to the data directory");
  // A hook given in the options replaces the game's scenes instead of adding to them.
  if (options_.scenes)
    options_.scenes(world);
  else
    content::add_game_scenes(world);
  scene_loads_ = 0;
  world.scenes().on_loaded([this](const std::string&, int) { ++scene_loads_; });
  // Done before `boot` loads the first scene, so the game finds the device, remote values and ads
  // as the script left them.
  apply_outside(world);
  booted_ = false;
  quit_noted_ = false;
  // Last, so the hook gets a world that is fully set up.
  if (options_.on_world) options_.on_world(world);
}

// Saves what the session still needs from the world, then destroys it. Does nothing without a
// world, so the destructor and new_world can call it freely.
void SessionRunner::Run::end_world() {
  if (!world_) return;
  World& world = *world_;
  // A fetch failure asked for and not yet used waits for the next run's fetch.
  outside_.remote_failures = platform::RemoteConfig::of(world).policy.fetch.queued.size();
  // The final times go into the last_ fields, which stamp() uses for lines logged while the world
  // is being destroyed.
  last_frame_ = world.time().frame();
  last_real_ = world.time().real_time();
  last_game_ = world.time().game_time();
  // The entries are copied because the journal goes with its world. The run number is stored
  // beside each one, since frame numbers start again in the next run.
  for (const platform::JournalEntry& e : platform::Journal::of(world).entries()) past_journal_.emplace_back(run_number_, e);
  platform::Journal::of(world).stop_file();
  // reset() clears the pointer before it deletes the object, so on_log, called from the world's
  // destructor, finds world_ null and does not touch the half-destroyed world.
  world_.reset();
}

// Writes the settings that outlive a run into a new world. The commands also write to the live
// world themselves, so this is needed only when a world is made.
void SessionRunner::Run::apply_outside(World& world) {
  engine::Device& d = world.device();
  if (outside_.memory_mb) d.system_memory_mb = *outside_.memory_mb;
  if (outside_.orientation) d.orientation = *outside_.orientation;
  if (outside_.reachability) d.reachability = *outside_.reachability;
  if (outside_.platform) d.platform = *outside_.platform;
  auto& remote = platform::RemoteConfig::of(world).policy;
  for (const auto& [k, v] : outside_.remote_values) remote.backend[k] = v;
  for (std::size_t i = 0; i < outside_.remote_failures; ++i) {
    // Starts from the standing outcome and changes only the success flag, as remote_fail does, so
    // the other properties of a fetch stay the same.
    platform::FetchOutcome failed = remote.fetch.standing;
    failed.success = false;
    remote.fetch.then(failed);
  }
  // Replayed in the order given, which lets a later setting for the same network and format win
  // again.
  for (const Outside::Ads& a : outside_.ads) set_ad_behaviour(world, a.network, a.format, a.behaviour, a.seconds);
}

// The index must be below journal_size(). Without a world that leaves only past entries, so world_
// is not dereferenced when null.
SeenEntry SessionRunner::Run::journal_at(std::size_t i) const {
  if (i < past_journal_.size()) return {past_journal_[i].first, &past_journal_[i].second};
  return {run_number_, &platform::Journal::of(*world_).entries()[i - past_journal_.size()]};
}

// ---- transcript ----------------------------------------------------------------------------

std::string SessionRunner::Run::stamp() const {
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

void SessionRunner::Run::print(const std::string& text) { out_ << stamp() << text << '\n'; }

// Called by the world for its log lines. The log keeps the text unchanged for the expectations,
// while the transcript gets an edited copy.
void SessionRunner::Run::on_log(const engine::LogLine& line) {
  log_.push_back(line.text);
  std::string shown = line.text;
  // The temporary folder has a different name in each session; with a placeholder, transcripts of
  // the same script can be compared.
  if (!work_dir_.empty()) shown = replace_all(std::move(shown), work_dir_.string(), "<data>");
  // One transcript line per log line, whatever the line holds.
  shown = replace_all(replace_all(std::move(shown), "\r", "\\r"), "\n", "\\n");
  // Levels other than error and warning get no prefix.
  const char* level = line.level == engine::LogLevel::Error     ? "error: "
                      : line.level == engine::LogLevel::Warning ? "warning: "
                                                                : "";
  print("    | " + std::string(level) + shown);
}

void SessionRunner::Run::note_quit() {
  // The flag makes the note appear once per run, although play() asks after each command;
  // new_world clears it.
  if (world_ && world_->stopped() && !quit_noted_) {
    quit_noted_ = true;
    print("  -> the application has quit; this run advances no further");
  }
}

// ---- lookups -------------------------------------------------------------------------------

GameObject* SessionRunner::Run::object_at(const std::string& text, std::string& error) {
  // Either step can fail, and both put their reason in `error`. The object belongs to the world,
  // so the pointer must not be kept past the command.
  const auto path = parse_object_path(text, error);
  if (!path) return nullptr;
  return resolve_object(w(), *path, error);
}

std::optional<int> SessionRunner::Run::scene_index(const std::string& ref, std::string& error) {
  const engine::Scenes& scenes = w().scenes();
  // A whole number is always read as a build index and never looked up as a name. With 3 scenes,
  // "2" is the last one and "3" is refused.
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
  // Runs frames until `done` holds or `limit` real seconds have passed. A false result from
  // run_until can mean either that time ran out or that the application quit, and stopped() tells
  // the two apart for the message.
  World& world = w();
  const double start = world.time().real_time();
  if (world.run_until(done, limit))
    return pass("after " + seconds_text(world.time().real_time() - start));
  if (world.stopped()) return fail(what + ": the application quit before it held");
  return fail(what + ": still not so after " + seconds_text(limit) + " of real time");
}

// ---- commands: runs, device, store, remote values, ads --------------------------------------

Outcome SessionRunner::Run::fresh(const Command&) {
  // Saved data goes out of use with the old folder, but device, remote and ad settings stay,
  // because new_world applies them again.
  new_world(true);
  return pass("installation " + std::to_string(installs_) + ", run " + std::to_string(run_number_));
}

Outcome SessionRunner::Run::restart(const Command&) {
  new_world(false);
  return pass("run " + std::to_string(run_number_) + " on installation " + std::to_string(installs_));
}

Outcome SessionRunner::Run::device_memory(const Command& c) {
  // The number is read without a test because parse_script has run the table entry's check on
  // these arguments before the first command starts. Whoever loosens a check must also look at the
  // method that relies on it. The value is stored for later runs and then written to the live
  // device.
  outside_.memory_mb = static_cast<int>(*read_whole(c.args[0]));
  w().device().system_memory_mb = *outside_.memory_mb;
  return pass();
}

Outcome SessionRunner::Run::device_orientation(const Command& c) {
  // A word other than "portrait" selects landscape left.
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

Outcome SessionRunner::Run::device_platform(const Command& c) {
  // The script's lower-case word is turned into the spelling the device reports; a word other than
  // "ios" means Android.
  outside_.platform = c.args[0] == "ios" ? "iOS" : "Android";
  w().device().platform = *outside_.platform;
  return pass();
}

Outcome SessionRunner::Run::pref_set(const Command& c) {
  engine::PrefStore& prefs = w().prefs();
  const std::string& type = c.args[0];
  const std::string& key = c.args[1];
  // A type that is neither int nor float is stored as a string, exactly as written in the script.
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
  // The file is read when the command runs, and its text, not its name, is stored. Later runs
  // serve the same text even if the file has changed since.
  if (value.starts_with("@")) {
    std::string error;
    // Looked up again although the script was checked when read, since the file may have gone in
    // the meantime.
    const auto file = file_beside_script(script_.directory, std::string_view(value).substr(1), error);
    if (!file) return fail(error);
    std::ifstream in(*file, std::ios::binary);
    if (!in) return fail("cannot read " + quote_text(value.substr(1)));
    std::ostringstream text;
    text << in.rdbuf();
    value = text.str();
  }
  // Stored for later runs as well as given to the current one, so the value is still served after
  // `restart` and `fresh`.
  outside_.remote_values[c.args[0]] = value;
  platform::RemoteConfig::of(w()).policy.backend[c.args[0]] = value;
  return pass(std::to_string(value.size()) + " characters served under " + quote_text(c.args[0]));
}

Outcome SessionRunner::Run::remote_fail(const Command&) {
  // Nothing is written to outside_ here, as end_world counts what is left in the queue. After two
  // `remote fail` commands and one fetch, a restart passes one failure on to the next run.
  auto& fetch = platform::RemoteConfig::of(w()).policy.fetch;
  platform::FetchOutcome failed = fetch.standing;
  failed.success = false;
  fetch.then(failed);
  return pass();
}

Outcome SessionRunner::Run::ads(const Command& c) {
  // The fourth argument may be missing, and the seconds are then 0.
  Outside::Ads a{static_cast<AdNetwork>(*read_whole(c.args[0])), *read_ad_format(c.args[1]),
                 read_ad_behaviour(c.args[2]), c.args.size() > 3 ? *read_number(c.args[3]) : 0.0};
  outside_.ads.push_back(a);
  set_ad_behaviour(w(), a.network, a.format, a.behaviour, a.seconds);
  return pass();
}

// ---- commands: time and scenes ---------------------------------------------------------------

Outcome SessionRunner::Run::boot(const Command&) {
  World& world = w();
  // One start per run: scene 0 is loaded here, and loading it again would not be the start of an
  // application.
  if (booted_) return fail("this run has been started already; `restart` begins a new one");
  booted_ = true;
  world.scenes().load(0);
  // The facade is asked for at each test because it may not exist until the loading scenes have
  // created it. All three conditions must hold in the same frame: menu active, facade present,
  // init call made.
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
  const revora::Revora* facade = revora::Revora::Instance();
  // Puts together how far the start got, for use in either failure message.
  std::string state = "the active scene is " + quote_text(world.scenes().active_name());
  state += facade ? (facade->isSDKInitialized() ? ", the init call was made" : ", the package's init call was not made")
                  : ", there is no package facade";
  if (world.stopped()) return fail("the application quit while starting; " + state);
  return fail("the main menu was not up after " + seconds_text(kBootLimit) + ": " + state);
}

Outcome SessionRunner::Run::scene(const Command& c) {
  std::string error;
  const auto index = scene_index(c.args[0], error);
  if (!index) return fail(error);
  World& world = w();
  // The active index alone is not enough: when the wanted scene is active already, it would hold
  // at once and the reload would not be awaited. A higher load count shows that a load has
  // finished since the command began.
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

// Waits for game time, which the time scale slows down or stops, and gives up after a limit in
// real time.
Outcome SessionRunner::Run::wait_game(const Command& c) {
  World& world = w();
  const double seconds = *read_number(c.args[0]);
  // The small margin absorbs rounding in the summed frame times; without it the clock could end a
  // hair below the target and cost an extra frame.
  const double target = world.time().game_time() + seconds - 1e-9;
  // A stopped clock (time scale 0) would never get there.
  const double limit = std::max(kUntilLimit, 10 * seconds);
  const double start = world.time().game_time();
  if (world.run_until([&] { return world.time().game_time() >= target; }, limit)) return pass();
  return fail("only " + seconds_text(world.time().game_time() - start) + " of game time passed in " +
              seconds_text(limit) + " of real time (time scale " + number_text(world.time().time_scale()) + ")");
}

Outcome SessionRunner::Run::until(const Command& c) {
  std::string error;
  const auto path = parse_object_path(c.args[0], error);
  const bool want_active = c.args[1] == "active";
  const double limit = c.args.size() > 2 ? *read_number(c.args[2]) : kUntilLimit;
  // Active: the path finds one object and it is active. Inactive: nothing the path may lead to
  // is active (an object that has gone counts as inactive).
  const auto holds = [&] {
    if (want_active) {
      std::string e;
      const GameObject* o = resolve_object(w(), *path, e);
      return o && o->active_in_hierarchy();
    }
    for (const GameObject* o : objects_at(w(), *path))
      if (o->active_in_hierarchy()) return false;
    return true;
  };
  const Outcome o = advance_until(holds, limit, c.args[0] + " " + c.args[1]);
  if (!o.ok && want_active) {
    // Say why the path is not active: missing, ambiguous or hidden.
    if (!resolve_object(w(), *path, error)) return fail(o.note + "; " + error);
  }
  return o;
}

// ---- commands: input -------------------------------------------------------------------------

Outcome SessionRunner::Run::press(const Command& c) {
  // The tests go from the object to its finest setting, so the reason reported is the first thing
  // that stands in the way. The button's press() runs only when all of them pass.
  std::string error;
  GameObject* o = object_at(c.args[0], error);
  if (!o) return fail(error);
  auto* button = o->get<engine::Button>();
  if (!button) return fail("'" + path_of(*o) + "' has no button");
  if (!o->active_in_hierarchy()) return fail("'" + path_of(*o) + "' is not active");
  if (!button->enabled()) return fail("the button of '" + path_of(*o) + "' is disabled");
  if (!button->interactable) return fail("'" + path_of(*o) + "' is not interactable");
  button->press();
  return pass();
}

// The command names a class and not an object, so the whole world is searched for components of
// it. Exactly one must be active and enabled; with none or several the call would have no clear
// receiver, and it fails.
Outcome SessionRunner::Run::call(const Command& c) {
  const auto cm = split_class_member(c.args[0]);
  const engine::TypeInfo* type = engine::Registry::get().find(cm->type);
  std::vector<engine::Component*> live;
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
  if (live.size() > 1) {
    std::string where;
    for (engine::Component* comp : live) where += "\n    " + path_of(comp->game_object());
    return fail(std::to_string(live.size()) + " active " + cm->type + " components:" + where);
  }
  const auto target = engine::Target::on(live.front()->game_object(), cm->type);
  // Remembers the log's length so that, after a refusal, a line written by this call can serve as
  // the reason. An older line must not be taken for it.
  const std::size_t lines = log_.size();
  if (!target || !target->call(cm->member, c.args.size() > 1 ? c.args[1] : std::string())) {
    return fail(log_.size() > lines ? log_.back() : "the call was refused");
  }
  return pass();
}

Outcome SessionRunner::Run::set(const Command& c) {
  std::string error;
  GameObject* o = object_at(c.args[0], error);
  if (!o) return fail(error);
  const auto cm = split_class_member(c.args[1]);
  const auto target = engine::Target::on(*o, cm->type);
  if (!target) return fail("'" + path_of(*o) + "' has no " + cm->type);
  // As in `call`: only a line logged during this set is quoted as the reason.
  const std::size_t lines = log_.size();
  if (!target->set(cm->member, c.args[2])) return fail(log_.size() > lines ? log_.back() : "the value was refused");
  return pass();
}

Outcome SessionRunner::Run::back(const Command&) {
  World& world = w();
  world.device().press_back();
  // One frame is run so that the next command meets the game after it has had the key press.
  world.step();
  return pass();
}

Outcome SessionRunner::Run::focus(const Command& c) {
  World& world = w();
  // A word other than "lost" gives the focus back. One frame follows either way.
  if (c.args[0] == "lost")
    world.device().lose_focus();
  else
    world.device().regain_focus();
  world.step();
  return pass();
}

// Brings about a trigger contact without steering: the object tagged "Player" is moved into the
// collider of the named object, and physics then runs long enough for the contact to be reported.
Outcome SessionRunner::Run::drive(const Command& c) {
  World& world = w();
  std::string error;
  GameObject* goal = object_at(c.args[0], error);
  if (!goal) return fail(error);
  auto* trigger = goal->get<engine::Collider>();
  if (!trigger) return fail("'" + path_of(*goal) + "' has no collider to drive into");
  GameObject* vehicle = world.find_with_tag("Player");
  if (!vehicle) return fail("no active object is tagged \"Player\"");
  // No level data names routes yet: the vehicle is placed inside the trigger, upright and at rest.
  engine::Transform& t = vehicle->transform();
  // The collider's centre is given relative to its object, so it is turned into a world point
  // first.
  const engine::Vector3 inside = goal->transform().transform_point(trigger->center);
  const engine::Vector3 euler = t.euler_angles();
  // Only the heading is kept: angles of (12, 90, 5) become (0, 90, 0).
  t.set_position_and_rotation(inside, engine::euler(0.0f, euler.y, 0.0f));
  // Left-over speed or spin could carry the vehicle out of the trigger before the contact is
  // found. A vehicle without a rigid body is simply placed.
  if (auto* body = vehicle->get<engine::Rigidbody>()) {
    body->velocity = engine::Vector3{0.0f};
    body->angular_velocity = engine::Vector3{0.0f};
  }
  // The contact is found at a physics step and reported at the next; the trigger's own
  // reaction runs in that step's hooks.
  const std::uint64_t steps = world.time().physics_steps();
  // With 100 steps done so far, this waits for step 103. The 10 second limit ends the command when
  // physics does not advance, as in a paused game.
  const Outcome o = advance_until([&] { return world.time().physics_steps() >= steps + 3; }, 10.0,
                                  "three physics steps after placing the vehicle");
  if (!o.ok) return o;
  world.step();
  return pass("'" + path_of(*vehicle) + "' placed in '" + path_of(*goal) + "'");
}

// ---- commands: expectations about objects ----------------------------------------------------

Outcome SessionRunner::Run::expect_active(const Command& c) {
  std::string error;
  GameObject* o = object_at(c.args[0], error);
  if (!o) return fail(error);
  const bool want = *read_flag(c.args[1]);
  if (o->active_in_hierarchy() == want) return pass();
  std::string why = o->active_in_hierarchy() ? "it is active" : "it is not active";
  // The object's own flag is on, so a parent must be what hides it. The walk upwards names the
  // nearest one that is off.
  if (!o->active_in_hierarchy() && o->active_self()) {
    for (const GameObject* p = o->parent(); p; p = p->parent())
      if (!p->active_self()) {
        why += " ('" + path_of(*p) + "' is off)";
        break;
      }
  }
  return fail(why);
}

Outcome SessionRunner::Run::expect_text(const Command& c) {
  std::string error;
  GameObject* o = object_at(c.args[0], error);
  if (!o) return fail(error);
  const auto* text = o->get<engine::Text>();
  if (!text) return fail("'" + path_of(*o) + "' has no text");
  // Compared character for character, so case, spaces and line breaks count.
  if (text->text == c.args[1]) return pass();
  return fail("the text is " + quote_text(text->text));
}

Outcome SessionRunner::Run::expect_interactable(const Command& c) {
  std::string error;
  GameObject* o = object_at(c.args[0], error);
  if (!o) return fail(error);
  // The first part found decides, in the order button, slider, toggle: an object with both a
  // button and a slider is judged by its button.
  std::optional<bool> actual;
  if (const auto* b = o->get<engine::Button>())
    actual = b->interactable;
  else if (const auto* s = o->get<engine::Slider>())
    actual = s->interactable;
  else if (const auto* t = o->get<engine::Toggle>())
    actual = t->interactable;
  if (!actual) return fail("'" + path_of(*o) + "' has no button, slider or toggle");
  if (*actual == *read_flag(c.args[1])) return pass();
  return fail(std::string("it is ") + (*actual ? "interactable" : "not interactable"));
}

Outcome SessionRunner::Run::expect_fill(const Command& c) {
  std::string error;
  GameObject* o = object_at(c.args[0], error);
  if (!o) return fail(error);
  const auto* image = o->get<engine::Image>();
  if (!image) return fail("'" + path_of(*o) + "' has no image");
  // For a fill of one third, 0.33333 passes (about 0.000003 off) and 0.333 fails (about 0.0003
  // off).
  if (std::abs(static_cast<double>(image->fill_amount()) - *read_number(c.args[1])) <= kTolerance) return pass();
  return fail("the fill is " + number_text(image->fill_amount()));
}

// Compares a registered field with the wanted text, in the way that suits the field's kind. Number
// and flag kinds are read as values, so different spellings of one value agree; other kinds must
// match as text.
Outcome SessionRunner::Run::expect_field(const Command& c) {
  std::string error;
  GameObject* o = object_at(c.args[0], error);
  if (!o) return fail(error);
  const auto cm = split_class_member(c.args[1]);
  const auto target = engine::Target::on(*o, cm->type);
  if (!target) return fail("'" + path_of(*o) + "' has no " + cm->type);
  const engine::FieldInfo* field = target->type().field(cm->member);
  const std::string actual = target->get(cm->member).value_or("");
  const std::string& wanted = c.args[2];
  bool same = actual == wanted;
  switch (field->kind) {
    case engine::ValueKind::Int:
    case engine::ValueKind::Float:
    case engine::ValueKind::Vec2:
    case engine::ValueKind::Vec3:
    case engine::ValueKind::Vec4:
    case engine::ValueKind::Rgba: {
      const auto a = numbers_in(actual), b = numbers_in(wanted);
      // An empty wanted value is refused, as it would otherwise equal a field whose text is empty.
      if (!b || b->empty()) return fail(quote_text(wanted) + " is not " + engine::describe(field->kind));
      // The counts must agree before the parts are compared: "1 2" does not match "1 2 3", while
      // "1.00005 2 3" does.
      same = a && a->size() == b->size();
      for (std::size_t i = 0; same && i < a->size(); ++i) same = std::abs((*a)[i] - (*b)[i]) <= kTolerance;
      break;
    }
    case engine::ValueKind::Bool: {
      const auto a = read_flag(actual), b = read_flag(wanted);
      if (!b) return fail(quote_text(wanted) + " is not True or False");
      // Two optionals are compared. `b` holds a value here, so a field text that cannot be read as
      // a flag counts as different.
      same = a == b;
      break;
    }
    default: break;
  }
  if (same) return pass();
  return fail(cm->type + "." + cm->member + " is " + quote_text(actual));
}

Outcome SessionRunner::Run::expect_position(const Command& c) {
  std::string error;
  GameObject* o = object_at(c.args[0], error);
  if (!o) return fail(error);
  const engine::Vector3 want{static_cast<float>(*read_number(c.args[1])), static_cast<float>(*read_number(c.args[2])),
                             static_cast<float>(*read_number(c.args[3]))};
  const double tolerance = c.args.size() > 4 ? *read_number(c.args[4]) : kPositionTolerance;
  const engine::Vector3 at = o->transform().position();
  // The straight distance counts, not the axes one by one. Being 0.008 off in both x and y gives
  // about 0.0113, which fails the default of 0.01.
  const float distance = glm::length(at - want);
  if (static_cast<double>(distance) <= tolerance) return pass();
  return fail("it is at " + engine::text::of(at.x) + " " + engine::text::of(at.y) + " " + engine::text::of(at.z) +
              ", " + engine::text::of(distance) + " away");
}

// ---- commands: expectations about the store, time and scenes --------------------------------

Outcome SessionRunner::Run::expect_pref(const Command& c) {
  const std::string& key = c.args[1];
  std::optional<engine::PrefEntry> found;
  for (engine::PrefEntry& e : w().prefs().entries())
    if (e.key == key) found = std::move(e);
  // Handled before the type test, since "absent" stands in the place of a type and has no value
  // after it.
  if (c.args[0] == "absent") {
    if (!found) return pass();
    return fail(quote_text(key) + " is in the store");
  }
  if (!found) return fail(quote_text(key) + " is absent");
  // The order must follow the alternatives of PrefEntry::value, because the variant's index picks
  // the word.
  static constexpr const char* kTypes[] = {"int", "float", "string"};
  const char* held = kTypes[found->value.index()];
  const std::string shown = std::visit(
      [](const auto& v) -> std::string {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
          return quote_text(v);
        else
          return engine::text::of(v);
      },
      found->value);
  // The type is part of the expectation: an int 1 in the store does not satisfy an expected float
  // 1.
  if (c.args[0] != held) return fail(quote_text(key) + " holds the " + held + " " + shown);
  // The types are known to agree by now, so the wanted text is read as the held type. Floats get
  // kTolerance; ints and strings must be equal.
  bool same = false;
  if (const auto* i = std::get_if<std::int32_t>(&found->value))
    same = *i == *read_whole(c.args[2]);
  else if (const auto* f = std::get_if<float>(&found->value))
    same = std::abs(static_cast<double>(*f) - *read_number(c.args[2])) <= kTolerance;
  else
    same = std::get<std::string>(found->value) == c.args[2];
  if (same) return pass();
  return fail(quote_text(key) + " holds " + shown);
}

Outcome SessionRunner::Run::expect_timescale(const Command& c) {
  const double scale = w().time().time_scale();
  // Uses the tighter scale tolerance, so that a nearly stopped clock does not pass for a stopped
  // one.
  if (std::abs(scale - *read_number(c.args[0])) <= kScaleTolerance) return pass();
  return fail("the time scale is " + number_text(scale));
}

Outcome SessionRunner::Run::expect_scene(const Command& c) {
  std::string error;
  const auto index = scene_index(c.args[0], error);
  if (!index) return fail(error);
  const engine::Scenes& scenes = w().scenes();
  // Tests the scene at this moment and runs no frames; a load still under way does not count.
  if (scenes.active_index() == *index) return pass();
  return fail("the active scene is " + std::to_string(scenes.active_index()) + " " + quote_text(scenes.active_name()));
}

// ---- commands: expectations about what was written ------------------------------------------

Outcome SessionRunner::Run::expect_log(const Command& c) {
  // Finds the first equal line from the cursor on and moves the cursor behind it. With lines A, B,
  // C, expecting B and then C passes, but A can no longer be matched, since the search went past
  // it. The cursor is not set back by a restart.
  for (std::size_t i = log_cursor_; i < log_.size(); ++i)
    if (log_[i] == c.args[0]) {
      log_cursor_ = i + 1;
      return pass();
    }
  // Looks behind the cursor as well, only to tell a line in the wrong order from one that was not
  // written.
  const bool earlier = std::find(log_.begin(), log_.begin() + static_cast<std::ptrdiff_t>(log_cursor_), c.args[0]) !=
                       log_.begin() + static_cast<std::ptrdiff_t>(log_cursor_);
  return fail("no such line was written since the last matched one" +
              std::string(earlier ? " (it was written before that one)" : ""));
}

Outcome SessionRunner::Run::expect_no_log(const Command& c) {
  // Covers just the lines since the last match, and leaves the cursor where it is.
  for (std::size_t i = log_cursor_; i < log_.size(); ++i)
    if (log_[i] == c.args[0]) return fail("the line was written");
  return pass();
}

namespace {

// Which of the three services an entry is an event of, or -1.
int event_service(const platform::JournalEntry& e) {
  // Both the service and the kind of entry must fit, so other entries from the same service are
  // not taken for events.
  for (std::size_t s = 0; s < kEventServices.size(); ++s)
    if (e.service == kEventServices[s].first && e.what == kEventServices[s].second) return static_cast<int>(s);
  return -1;
}

// True when each wanted NAME=VALUE is among the entry's fields. Fields that are not asked for do
// not matter, and an empty list fits any entry.
bool has_parameters(const platform::JournalEntry& e, std::span<const std::string> params) {
  for (const std::string& p : params) {
    const std::size_t eq = p.find('=');
    // Split at the first `=`, so a value may contain more of them: a=b=c is the field a with the
    // value b=c.
    const std::string name = p.substr(0, eq), value = p.substr(eq + 1);
    const bool found = std::any_of(e.fields.begin(), e.fields.end(),
                                   [&](const auto& f) { return f.first == name && f.second == value; });
    if (!found) return false;
  }
  return true;
}

}  // namespace

// Finds an event by name and parameters in the journals of this and earlier runs, then uses it up
// in all services, so that the next expectation needs another sending of it.
Outcome SessionRunner::Run::expect_event(const Command& c) {
  const std::string& name = c.args[0];
  const std::span<const std::string> params(c.args.begin() + 1, c.args.end());
  const std::size_t n = journal_size();
  // The earliest match at or past its service's cursor.
  std::optional<std::size_t> match;
  for (std::size_t i = 0; i < n && !match; ++i) {
    const SeenEntry e = journal_at(i);
    const int s = event_service(*e.entry);
    // An entry behind its own service's cursor has been used up, even if the other services'
    // cursors are still further back.
    if (s < 0 || i < event_cursor_[static_cast<std::size_t>(s)]) continue;
    if (e.entry->field("name") == name && has_parameters(*e.entry, params)) match = i;
  }
  if (!match) {
    std::string seen;
    for (std::size_t i = 0; i < n; ++i) {
      const SeenEntry e = journal_at(i);
      const int s = event_service(*e.entry);
      // Collects unused events with the right name, so the message shows which parameters were
      // really sent.
      if (s >= 0 && i >= event_cursor_[static_cast<std::size_t>(s)] && e.entry->field("name") == name) {
        seen += "\n    " + e.entry->service + ":";
        for (const auto& [k, v] : e.entry->fields) seen += " " + k + "=" + v;
      }
    }
    return fail("no such event was sent since the last matched one" +
                (seen.empty() ? std::string() : "; sent with other parameters:" + seen));
  }
  const SeenEntry hit = journal_at(*match);
  const auto hit_service = static_cast<std::size_t>(event_service(*hit.entry));
  event_cursor_[hit_service] = *match + 1;
  // The same event sent to the other services in that frame is the same event: it is used up too.
  for (std::size_t s = 0; s < kEventServices.size(); ++s) {
    if (s == hit_service) continue;
    for (std::size_t i = event_cursor_[s]; i < n; ++i) {
      const SeenEntry e = journal_at(i);
      if (event_service(*e.entry) != static_cast<int>(s)) continue;
      // The run is compared too, because frame 50 exists in more than one run. Parameters are not
      // compared, as the services may record them differently.
      if (e.run == hit.run && e.entry->frame == hit.entry->frame && e.entry->field("name") == name) {
        event_cursor_[s] = i + 1;
        // Only the first such entry is used up in each service, so an event sent twice in one
        // frame can be expected twice.
        break;
      }
    }
  }
  return pass(hit.entry->service);
}

Outcome SessionRunner::Run::expect_no_event(const Command& c) {
  const std::size_t n = journal_size();
  // Judges by name alone, and one unused event in any of the services is enough to fail. No cursor
  // moves.
  for (std::size_t i = 0; i < n; ++i) {
    const SeenEntry e = journal_at(i);
    const int s = event_service(*e.entry);
    if (s >= 0 && i >= event_cursor_[static_cast<std::size_t>(s)] && e.entry->field("name") == c.args[0])
      return fail("it was sent to " + e.entry->service);
  }
  return pass();
}

Outcome SessionRunner::Run::expect_ad(const Command& c) {
  const auto network = static_cast<AdNetwork>(*read_whole(c.args[0]));
  const AdFormatName format = *read_ad_format(c.args[1]);
  const bool shown = c.args[2] == "shown";
  const std::size_t n = journal_size();
  for (std::size_t i = ad_cursor_; i < n; ++i) {
    const platform::JournalEntry& e = *journal_at(i).entry;
    if (shown ? is_ad_show(e, network, format) : is_ad_request(e, network, format)) {
      // Entries of other networks that were passed over cannot be matched afterwards, because the
      // one cursor now stands behind them.
      ad_cursor_ = i + 1;
      return pass(e.service + " " + e.what);
    }
  }
  return fail(std::string("no ") + (shown ? "show" : "load") + " of that network and format since the last matched one");
}

// ---- commands: pictures and the tree ---------------------------------------------------------

Outcome SessionRunner::Run::shot(const Command& c) {
  // A missing hook is a pass, so the same script also runs where no pictures can be taken.
  if (!options_.picture) return pass("no picture hook: ignored");
  options_.picture(w(), c.args[0]);
  return pass("picture " + quote_text(c.args[0]));
}

Outcome SessionRunner::Run::dump(const Command& c) {
  // A null root makes dump_objects write all loaded scenes.
  GameObject* root = nullptr;
  if (!c.args.empty()) {
    std::string error;
    root = object_at(c.args[0], error);
    if (!root) return fail(error);
  }
  // Written to a string first, so that the work folder's path can be replaced before the tree
  // reaches the transcript. The tree's lines carry no time stamp.
  std::ostringstream tree;
  dump_objects(tree, w(), root);
  std::string text = tree.str();
  if (!work_dir_.empty()) text = replace_all(std::move(text), work_dir_.string(), "<data>");
  out_ << text;
  return pass();
}

// ---- the runner ------------------------------------------------------------------------------

SessionRunner::SessionRunner(RunOptions options) : options_(std::move(options)) {}

// Defined here because destroying run_ needs the complete Run class, which this file defines.
SessionRunner::~SessionRunner() = default;

RunResult SessionRunner::run(const Script& script, std::ostream& transcript) {
  // Ends the previous session with its world and temporary folder. A pointer taken earlier from
  // world() is invalid from here on.
  run_.reset();
  run_ = std::make_unique<Run>(options_, script, transcript);
  return run_->play();
}

// Null before the first run and when no command needed a world. After a failure it is the world as
// the failed command left it, valid until the next run() or the runner's end.
engine::World* SessionRunner::world() const { return run_ ? run_->world() : nullptr; }

// A script that cannot be read or parsed returns kScriptRefused before a world is made; otherwise
// the result of the run decides the exit code. A failed command is reported twice, in the
// transcript on `out` and as one line on `err`.
int run_session_file(const fs::path& file, const RunOptions& options, std::ostream& out, std::ostream& err) {
  ScriptError error;
  const auto script = read_script(file, error);
  if (!script) {
    err << file.string() << ":" << error.line << ": " << error.reason << '\n';
    return kScriptRefused;
  }
  SessionRunner runner(options);
  const RunResult result = runner.run(*script, out);
  if (result.failure) err << result.failure->text() << '\n';
  return result.exit_code;
}

}  // namespace app::session
