#pragma once
// What the window commands (`demo`, `window`, `shot`, and `play` in the window) were asked to do, handed from the
// executable to the window's module (app/window/), which alone links the window's libraries
// (SDL2, sound, X11, GL). The module is opened only when one of them runs, so the headless
// commands start without loading any of it.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

namespace app {

struct WindowRequest {
  enum class Command { Demo, Window, Shot, Play };
  Command command = Command::Demo;
  std::filesystem::path data_dir;
  std::string scene;   // window
  std::string script;  // shot SCRIPT
  std::string out_dir;
  std::string size = "1280x720";
  bool mute = false;
  bool shot_demo = false;
  int measure = 0;
  // window: close at the main menu's first frame and say whether the splash came before it
  bool until_menu = false;
  // play: the game's seed, and the file its recording goes to (empty: none)
  std::uint32_t seed = 1;
  std::filesystem::path record_file;
};

// The module's one entry point, found by this name: the command's exit code.
inline constexpr const char* kWindowEntry = "torquebound_window_run";
using WindowEntry = int (*)(const WindowRequest& request, std::ostream& out, std::ostream& err);

// The module's file, beside the executable.
inline constexpr const char* kWindowModule = "torquebound-window.so";

}  // namespace app
