/*
 * Turns the demo, window and shot sub-commands into one WindowRequest and hands it to a module
 * loaded at run time. The constructor binds the command-line options straight to the request's
 * fields, so parsing fills them in; run then adds the command and the data directory, while play
 * copies its settings from the caller's request. Both end in run_module, which returns the exit
 * code of the module's entry function, or 1 when that cannot be reached.
 */
#include "app/DisplayCommands.h"

#include <CLI/CLI.hpp>

#include <dlfcn.h>

#include <ostream>
#include <system_error>

namespace app {

namespace {

// The window's module beside this executable, opened once; null with `error` when it cannot be.
WindowEntry open_window_module(std::string& error) {
  std::error_code ec;
  // The link gives the executable's own path whatever the working directory, so the module is
  // looked for beside it.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    error = "cannot find the executable's folder (" + ec.message() + ")";
    return nullptr;
  }
  const std::filesystem::path module = self.parent_path() / kWindowModule;
  // Never closed: the drivers it brings may keep threads for the rest of the process.
  void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    error = "cannot load the window's module " + module.string() + ": " + ::dlerror();
    return nullptr;
  }
  auto entry = reinterpret_cast<WindowEntry>(::dlsym(handle, kWindowEntry));
  // A module that loads but lacks the symbol leaves entry null with error set, so the caller tests
  // only the pointer.
  if (!entry) error = module.string() + " has no " + kWindowEntry;
  return entry;
}

}  // namespace

DisplayCommands::DisplayCommands(CLI::App& cli, std::function<std::filesystem::path()> data_dir)
    : data_dir_(std::move(data_dir)) {
  // The options keep references to these fields, so this object must stay at its address until
  // parsing is done.
  WindowRequest& r = request_;
  demo_ = cli.add_subcommand("demo", "Drive the demo in a window (arrows or WASD, space, C camera, R reset)");
  demo_->add_flag("--mute", r.mute, "No sound");
  window_ = cli.add_subcommand("window", "Open a registered scene in a window");
  window_->add_option("SCENE", r.scene, "Scene name")->required();
  window_->add_flag("--mute", r.mute, "No sound");
  shot_ = cli.add_subcommand("shot", "Write pictures of the game as PNG files, drawn offscreen");
  shot_->add_option("SCRIPT", r.script, "Session script whose 'shot NAME' lines take pictures");
  shot_->add_flag("--demo", r.shot_demo, "Picture the demo after a few seconds of scripted driving");
  shot_->add_option("--out", r.out_dir, "Folder for the pictures")->required();
  shot_->add_option("--size", r.size, "Picture size WxH")->capture_default_str();
  shot_->add_option("--measure", r.measure, "After each picture, time this many frames and print their median");
}

bool DisplayCommands::selected() const { return demo_->parsed() || window_->parsed() || shot_->parsed(); }

int DisplayCommands::run(std::ostream& out, std::ostream& err) {
  // Shot is what remains when neither other command was parsed, so this expects selected() to be
  // true.
  request_.command = demo_->parsed()     ? WindowRequest::Command::Demo
                     : window_->parsed() ? WindowRequest::Command::Window
                                         : WindowRequest::Command::Shot;
  request_.data_dir = data_dir_();
  return run_module(out, err);
}

int DisplayCommands::play(const play::PlayRequest& r, std::ostream& out, std::ostream& err) {
  request_.command = WindowRequest::Command::Play;
  request_.until_menu = r.until_menu;
  request_.seed = r.seed;
  request_.record_file = r.record_file;
  request_.data_dir = r.data_dir;
  return run_module(out, err);
}

int DisplayCommands::run_module(std::ostream& out, std::ostream& err) {
  std::string error;
  const WindowEntry entry = open_window_module(error);
  if (!entry) {
    err << "error: " << error << "\n";
    return 1;
  }
  return entry(request_, out, err);
}

}  // namespace app
