#pragma once
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

#include "app/WindowRequest.h"
#include "app/play/PlayCommand.h"

namespace CLI {
class App;
}

namespace app {

// The sub-commands that need a display: `demo` (the drivable demo in a window), `window SCENE`
// (any registered scene in a window; the game's scenes start from the bootstrap scene, as the
// platform starts them) and `shot` (pictures drawn offscreen: `shot SCRIPT` plays a session
// script and writes one at each `shot NAME` line; `--demo` pictures the demo after a few
// seconds of scripted driving, and `--measure N` then times N frames). Their command lines are
// read here; they run in the window's module, opened when one of them is chosen.
class DisplayCommands {
 public:
  DisplayCommands(CLI::App& cli, std::function<std::filesystem::path()> data_dir);
  bool selected() const;
  int run(std::ostream& out, std::ostream& err);
  // The game in a window from its boot, as `torquebound play` opens it, on the request's data
  // directory and seed, recording to its file when one is named. `until_menu` closes it once
  // the main menu's first frame has been shown and says whether the splash came first (exit 0
  // when both were drawn): the check that a build opens its window.
  int play(const play::PlayRequest& request, std::ostream& out, std::ostream& err);

 private:
  std::function<std::filesystem::path()> data_dir_;
  CLI::App* demo_ = nullptr;
  CLI::App* window_ = nullptr;
  CLI::App* shot_ = nullptr;
  int run_module(std::ostream& out, std::ostream& err);

  WindowRequest request_;
};

}  // namespace app
