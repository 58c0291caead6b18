/*
 * Registers the `autoplay` subcommand and turns its option texts into AutoplayOptions for one bot
 * run. Both run and run_short end in play_and_report, which picks the folder, hooks up the
 * progress bar, plays and writes the summary. Exit codes are 2 for options that cannot be parsed,
 * 1 for a run without a folder, without levels or with a failed level, and 0 otherwise.
 */
#include "app/autoplay/AutoplayCommand.h"

#include <CLI/CLI.hpp>

#include <ostream>
#include <system_error>

#include <stdlib.h>  // mkdtemp
#include <unistd.h>

#include "app/autoplay/Autoplay.h"
#include "app/autoplay/ProgressBar.h"

namespace app::autoplay {

namespace {

// A fresh installation in a folder of its own, removed afterwards.
class FreshInstall {
 public:
  // mkdtemp fills in the XXXXXX inside the string it gets, so the pattern must be writable. On
  // failure dir_ stays empty, which play_and_report tests for.
  FreshInstall() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "torquebound-autoplay-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) dir_ = made;
  }
  ~FreshInstall() {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

int play_and_report(AutoplayOptions o, const std::filesystem::path& given_dir, bool json, std::ostream& out,
                    std::ostream& err) {
  // A local, so the folder is removed on return, after the run and its summary.
  FreshInstall fresh;
  o.data_dir = given_dir.empty() ? fresh.dir() : given_dir;
  if (o.data_dir.empty()) {
    err << "error: cannot make a folder for a fresh installation\n";
    return 1;
  }
  ProgressBar bar(err);
  // Without a terminal on standard error no callback is set, which keeps carriage returns out of
  // logs.
  if (::isatty(STDERR_FILENO) == 1)
    o.progress = [&bar](std::size_t done, std::size_t total, const std::string& what) { bar.show(done, total, what); };
  const Summary s = run_autoplay(o);
  if (json)
    out << summary_json(s);
  else
    print_summary(s, out);
  return s.failed() == 0 && !s.levels.empty() ? 0 : 1;
}

}  // namespace

// CLI11 writes into these members while parsing, so the object must stay in place until then.
AutoplayCommand::AutoplayCommand(CLI::App& cli, std::function<std::filesystem::path()> data_dir)
    : data_dir_(std::move(data_dir)) {
  command_ = cli.add_subcommand("autoplay", "A bot plays the game headless from a fresh installation and reports");
  command_->add_option("--modes", modes_, "Modes to play, comma-separated: level,transformation,free,stunt,challenge,shoot")
      ->capture_default_str();
  command_->add_option("--levels", levels_, "Levels of each mode: N, A-B or A- (default: all)");
  command_->add_option("--seed", seed_, "Seed of the game and of the bot's choices (default 1)");
  command_->add_flag("--json", json_, "Write the summary as JSON");
}

bool AutoplayCommand::selected() const { return command_->parsed(); }

int AutoplayCommand::run(std::ostream& out, std::ostream& err) {
  std::string error;
  const auto chosen = parse_modes(modes_, error);
  if (!chosen) {
    err << "error: " << error << "\n";
    return 2;
  }
  LevelRange range;
  if (!levels_.empty()) {
    const auto r = parse_levels(levels_, error);
    if (!r) {
      err << "error: " << error << "\n";
      return 2;
    }
    // Without --levels the range keeps its default of 1 to 0, where 0 means the mode's last level.
    range = *r;
  }
  AutoplayOptions o;
  o.seed = seed_;
  o.modes = *chosen;
  o.levels = range;
  return play_and_report(o, data_dir_(), json_, out, err);
}

int AutoplayCommand::run_short(const std::filesystem::path&, std::uint32_t seed, std::ostream& out, std::ostream& err) {
  // The person's own progress is left alone: the short run plays a fresh installation.
  AutoplayOptions o;
  o.seed = seed;
  o.modes = {find_mode("level")};
  o.levels = {1, 2};
  return play_and_report(o, {}, false, out, err);
}

}  // namespace app::autoplay
