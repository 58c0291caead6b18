/*
 * Registers the `play` subcommand, gathers its options into a PlayRequest and sends it to one of
 * three front ends. The window and the autoplay are callbacks given to the constructor, while the
 * terminal is called directly. The chosen front end's return value becomes the exit code.
 */
#include "app/play/PlayCommand.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <ostream>
#include <system_error>

#include <unistd.h>

#include "app/terminal/TerminalFrontEnd.h"

namespace app::play {

// The order of the tests is the priority: an explicit request beats a display, and a display beats
// a terminal on standard output.
PlayTarget choose_target(bool terminal_asked, bool has_display, bool stdout_is_terminal) {
  if (terminal_asked) return PlayTarget::Terminal;
  if (has_display) return PlayTarget::Window;
  if (stdout_is_terminal) return PlayTarget::Terminal;
  return PlayTarget::Autoplay;
}

PlayCommand::PlayCommand(CLI::App& cli, std::function<std::filesystem::path()> data_dir, Runner open_window,
                         Runner autoplay)
    : data_dir_(std::move(data_dir)), open_window_(std::move(open_window)), autoplay_(std::move(autoplay)) {
  command_ = cli.add_subcommand(
      "play", "Play the game from its start: in the window, else in the terminal, else a short autoplay");
  command_->add_flag("--terminal", terminal_, "Play in this terminal (ncurses), even with a display");
  command_->add_option("--record", record_, "Write what you did as a session script to FILE");
  command_->add_option("--seed", seed_, "Seed of the game's random generator (default 1)");
  command_->add_flag("--until-menu", until_menu_,
                     "Window: close at the main menu's first frame and say whether the splash came before it");
}

bool PlayCommand::selected() const { return command_->parsed(); }

int PlayCommand::run(std::ostream& out, std::ostream& err) {
  PlayRequest r;
  // Asked here and not in the constructor, because --data-dir is known only after parsing.
  r.data_dir = data_dir_();
  r.seed = seed_;
  r.record_file = record_;
  r.until_menu = until_menu_;
  if (r.data_dir.empty()) {
    err << "error: no data directory: set HOME or XDG_DATA_HOME, or pass --data-dir\n";
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(r.data_dir, ec);
  // A variable set to an empty string counts as unset, so DISPLAY="" does not choose the window.
  const auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  switch (choose_target(terminal_, set("DISPLAY") || set("WAYLAND_DISPLAY"), ::isatty(STDOUT_FILENO) == 1)) {
    case PlayTarget::Window: return open_window_(r, out, err);
    case PlayTarget::Terminal: {
      // The terminal has its own options type, so the request is copied field by field; until_menu
      // concerns the window and is left out.
      terminal::TerminalOptions o;
      o.play.data_dir = r.data_dir;
      o.play.seed = r.seed;
      o.record_file = r.record_file;
      return terminal::run_terminal(o, err);
    }
    case PlayTarget::Autoplay:
      // Only a warning: the short run still goes ahead and its result decides the exit code.
      if (!r.record_file.empty()) err << "warning: nobody plays without a window or terminal: nothing is recorded\n";
      return autoplay_(r, out, err);
  }
  return 1;
}

}  // namespace app::play
