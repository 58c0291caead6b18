#pragma once
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

namespace app {

// The sub-commands that need a display: `demo` (the drivable demo in a window), `window SCENE`
// (any registered scene in a window) and `shot` (pictures: `--demo` of the demo after a few
// seconds of scripted driving, drawn offscreen; `--measure N` also times N frames).
class DisplayCommands {
 public:
  DisplayCommands(CLI::App& cli, std::function<std::filesystem::path()> data_dir);
  bool selected() const;
  int run(std::ostream& out, std::ostream& err);

 private:
  int run_window(const std::string& scene, std::ostream& err);
  int run_shot(std::ostream& out, std::ostream& err);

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
