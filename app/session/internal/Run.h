#pragma once
// The state of one session run, shared by the files that implement it: SessionRunner.cpp (the
// play loop, runs and installations, transcript, lookups, waiting), RunActions.cpp (the commands
// that act) and RunExpectations.cpp (the expectations). Only app/session includes it.
//
// Adding a command: its row in the parser table (Commands.cpp), its case in Run::execute and
// its member function here.
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/session/AdSimulators.h"
#include "app/session/Commands.h"
#include "app/session/Script.h"
#include "app/session/SessionRunner.h"
#include "engine/core/Printable.h"
#include "engine/core/World.h"
#include "engine/text/ExactText.h"
#include "platform/services/Journal.h"
#include "platform/vehicles/ScriptedInput.h"

namespace app::session {

// The three analytics services and how their journals name an event.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kEventServices{{
    {"analytics", "event"},
    {"telemetry", "custom_event"},
    {"attribution", "event"},
}};

// Text from the script or the game repeated in a line: cut when long, control bytes escaped.
inline std::string quote_text(std::string_view s) {
  return "\"" + engine::printable(engine::excerpt(s)) + "\"";
}
inline std::string number_text(double v) { return engine::text::of(v); }
// Durations of a run, to the millisecond: frames are 1/60 s, so more digits are noise.
inline std::string seconds_text(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f s", v);
  return buf;
}

inline std::string replace_all(std::string text, const std::string& what, std::string_view with) {
  if (what.empty()) return text;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

struct Outcome {
  bool ok = true;
  std::string note;  // what happened, for the transcript; the reason when not ok
};
inline Outcome pass(std::string note = {}) { return {true, std::move(note)}; }
inline Outcome fail(std::string reason) { return {false, std::move(reason)}; }

// What belongs to the device and the world outside the game: it stays from one run to the next.
struct Outside {
  std::optional<int> memory_mb;
  std::optional<engine::ScreenOrientation> orientation;
  std::optional<engine::NetworkReachability> reachability;
  std::optional<std::string> platform;
  std::map<std::string, std::string> remote_values;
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
  const platform::JournalEntry* entry;
};

// ---- one session ---------------------------------------------------------------------------

class SessionRunner::Run {
 public:
  Run(const RunOptions& options, const Script& script, std::ostream& out)
      : options_(options), script_(script), out_(out) {}
  ~Run() {
    // The transcript has ended: what the world logs while it is torn down (components that
    // complain as they go) is not written to a stream the caller may already have closed.
    closed_ = true;
    // A work folder of our own goes first: its installations end with the session, and a store
    // whose file is gone skips folding its log into it on close (three syncs of a file about
    // to be deleted).
    remove_work_dir();
    end_world();
    remove_work_dir();  // anything the world's teardown wrote there
  }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  RunResult play();
  engine::World* world() const { return world_.get(); }

 private:
  void remove_work_dir();
  // Runs one command: a case per command, so a command without one does not build.
  Outcome execute(const Command& c);

  // ---- runs and installations ----
  void new_world(bool fresh_install);
  void end_world();
  engine::World& w() {
    if (!world_) new_world(true);
    return *world_;
  }
  void apply_outside(engine::World& world);
  const std::filesystem::path& work_dir();

  // ---- transcript ----
  void on_log(const engine::LogLine& line);
  std::string stamp() const;
  void print(const std::string& text);
  void note_quit();

  // ---- lookups ----
  engine::GameObject* object_at(const std::string& text, std::string& error);
  std::optional<int> scene_index(const std::string& ref, std::string& error);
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
  Outcome hold(const Command&);
  Outcome release(const Command&);
  Outcome call(const Command&);
  Outcome set(const Command&);
  Outcome back(const Command&);
  Outcome focus(const Command&);
  Outcome drive(const Command&);
  Outcome place(const Command&);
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
  Outcome seed(const Command&);
  Outcome input(const Command&);
  Outcome ad_close(const Command&);

  const RunOptions& options_;
  const Script& script_;
  std::ostream& out_;

  std::unique_ptr<engine::World> world_;
  int run_number_ = 0;
  int installs_ = 0;
  std::filesystem::path work_dir_;
  bool temporary_work_dir_ = false;
  std::filesystem::path data_dir_;
  bool booted_ = false;
  bool closed_ = false;
  bool quit_noted_ = false;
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
  std::array<std::size_t, kEventServices.size()> event_cursor_{};
  std::size_t ad_cursor_ = 0;
  // The seed of the runs made from now on (`seed N`), and the driver input `input` sets.
  std::uint32_t seed_ = options_.seed;
  std::shared_ptr<platform::ScriptedInput> input_;
  // The transcript's stream is the caller's for the length of play() only: lines logged later
  // (the world torn down with the runner) are kept in the log, not printed.
  bool transcript_open_ = true;
};

}  // namespace app::session
