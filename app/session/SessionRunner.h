#pragma once
// The runner of session scripts: plays a script against the game as the platform would run it,
// prints a transcript and stops at the first expectation that does not hold.
//
//   app::session::RunOptions options;
//   options.seed = 7;
//   options.picture = [&](engine::World& world, const std::string& name) { ... };
//   app::session::SessionRunner runner(options);
//   const app::session::RunResult result = runner.run(script, std::cout);
//
// Each `fresh` makes a new installation (a new data directory with an empty store) and each
// `fresh` or `restart` a new World on it, with the game's scenes in its build list and the
// simulators' journal written to the data directory. What belongs to the device and the
// outside world (device settings, the remote configuration served, the ad behaviour set with
// `ads`) carries over to the next run; the wall clock goes on from where the last run ended.
//
// The transcript has one line per command, one per debug-log line and one per outcome, each
// headed by the frame, real time and game time of the run; data-directory paths read "<data>".
// The same script and seed give the same transcript.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/session/Script.h"

namespace engine {
class World;
}

namespace app::session {

// Draws the frame that `shot NAME` names; the window library installs it. Without one the
// command is noted in the transcript and ignored.
using PictureHook = std::function<void(engine::World& world, const std::string& name)>;

struct RunOptions {
  std::uint32_t seed = 1;
  // The folder that holds each installation's data directory ("install-1", "install-2", ...),
  // kept afterwards. None: a temporary folder, removed when the runner ends.
  std::optional<std::filesystem::path> work_dir;
  // Fills the build list of a new world; the game's four scenes when empty.
  std::function<void(engine::World&)> scenes;
  // Runs once each new world is set up, before the script goes on (a window attaches here; the
  // benchmark sets the simulators' delays).
  std::function<void(engine::World&)> on_world;
  PictureHook picture;
};

struct Failure {
  std::string file;
  int line = 0;
  std::string reason;
  // "FILE:LINE: reason"
  std::string text() const;
};

// Exit codes of `torquebound run`.
inline constexpr int kSessionPassed = 0;
inline constexpr int kSessionFailed = 1;    // an expectation did not hold, or a command could not run
inline constexpr int kScriptRefused = 2;    // the script could not be read or parsed

struct RunResult {
  int exit_code = kSessionPassed;
  std::optional<Failure> failure;
};

class SessionRunner {
 public:
  explicit SessionRunner(RunOptions options = {});
  ~SessionRunner();
  SessionRunner(const SessionRunner&) = delete;
  SessionRunner& operator=(const SessionRunner&) = delete;

  // Runs every command in order until one fails; the transcript goes to `transcript`.
  RunResult run(const Script& script, std::ostream& transcript);

  // The world of the current run (during hooks and after run() returned), or null.
  engine::World* world() const;

 private:
  class Run;
  std::unique_ptr<Run> run_;
  RunOptions options_;
};

// Reads, checks and runs the script in `file`: the transcript on `out`, the failure (a bad
// script, or the first unmet expectation) as "FILE:LINE: reason" on `err`. The exit code.
int run_session_file(const std::filesystem::path& file, const RunOptions& options, std::ostream& out,
                     std::ostream& err);

}  // namespace app::session
