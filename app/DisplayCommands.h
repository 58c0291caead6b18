#pragma once
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

namespace CLI {
class App;
}
namespace display {
struct DisplayOptions;
}

namespace app {

// The sub-commands that need a display: `demo` (the drivable demo in a window), `window SCENE`
// (any registered scene in a window; the game's scenes start from the bootstrap scene, as the
// platform starts them) and `shot` (pictures drawn offscreen: `shot SCRIPT` plays a session
// script and writes one at each `shot NAME` line; `--demo` pictures the demo after a few
// seconds of scripted driving, and `--measure N` then times N frames).
class DisplayCommands {
 public:
  DisplayCommands(CLI::App& cli, std::function<std::filesystem::path()> data_dir);
  bool selected() const;
  int run(std::ostream& out, std::ostream& err);
  // The game in a window from its boot, as `torquebound play` opens it. `until_menu` closes it
  // once the main menu's first frame has been shown and says whether the splash came first
  // (exit 0 when both were drawn): the check that a build opens its window.
  int play(bool until_menu, std::ostream& out, std::ostream& err);

 private:
  int run_window(const std::string& scene, std::ostream& err, bool until_menu = false, std::ostream* out = nullptr);
  int run_shot(std::ostream& out, std::ostream& err);
  int run_script(const display::DisplayOptions& options, std::ostream& out, std::ostream& err);

  std::function<std::filesystem::path()> data_dir_;
  CLI::App* demo_ = nullptr;
  CLI::App* window_ = nullptr;
  CLI::App* shot_ = nullptr;
  std::string scene_;
  std::string script_;
  std::string out_dir_;
  std::string size_ = "1280x720";
  bool mute_ = false;
  bool shot_demo_ = false;
  int measure_ = 0;
};

}  // namespace app
