#pragma once
// `torquebound play [--terminal] [--record FILE] [--seed N]`: the game from a real boot. With a
// display (DISPLAY or WAYLAND_DISPLAY) it opens the window; else, when standard output is a
// terminal, the terminal front end; else a short autoplay prints its summary. `--terminal`
// chooses the terminal whatever the display. `--record FILE` writes what the person did as a
// session script that `torquebound run FILE` replays.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

namespace app::play {

// Where a play run goes.
enum class PlayTarget { Window, Terminal, Autoplay };

// The choice by the environment: `terminal` asked for, a display there, standard output a terminal.
PlayTarget choose_target(bool terminal_asked, bool has_display, bool stdout_is_terminal);

struct PlayRequest {
  std::filesystem::path data_dir;
  std::uint32_t seed = 1;
  std::filesystem::path record_file;  // empty: none
  bool until_menu = false;            // the window closes at the main menu's first frame
};

class PlayCommand {
 public:
  // `open_window` runs the game in the window from its boot (the display commands' module);
  // `autoplay` runs the short bot session with its summary. Both give the exit code.
  using Runner = std::function<int(const PlayRequest& request, std::ostream& out, std::ostream& err)>;
  PlayCommand(CLI::App& cli, std::function<std::filesystem::path()> data_dir, Runner open_window, Runner autoplay);

  bool selected() const;
  int run(std::ostream& out, std::ostream& err);

 private:
  CLI::App* command_ = nullptr;
  std::function<std::filesystem::path()> data_dir_;
  Runner open_window_, autoplay_;
  bool terminal_ = false;
  bool until_menu_ = false;
  std::string record_;
  std::uint32_t seed_ = 1;
};

}  // namespace app::play
