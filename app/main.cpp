// torquebound: the game's executable. Its commands open the game's scenes in a window (`window`,
// `demo`), draw pictures of them (`shot`), play session scripts (`run`) and inspect the stored
// progress (`prefs`); without one it prints its help.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "app/DataDir.h"
#include "app/DisplayCommands.h"
#include "app/PrefsTool.h"
#include "app/StoreReport.h"
#include "app/autoplay/AutoplayCommand.h"
#include "app/play/PlayCommand.h"
#include "app/session/RunCommand.h"
#include "engine/resources/ContentFolder.h"

namespace {

// The shipped content files and the build's settings; a build run from elsewhere names the
// folder in TORQUEBOUND_CONTENT_DIR.
std::filesystem::path content_dir() {
  // A variable that is set but empty counts as unset and falls back to the built-in folder.
  if (const char* dir = std::getenv("TORQUEBOUND_CONTENT_DIR"); dir && *dir) return dir;
  return TB_CONTENT_DIR;
}

}  // namespace

int main(int argc, char** argv) {
  engine::register_content_folder(content_dir());
  app::report_store_changes_from_environment();

  CLI::App cli{"torquebound: a vehicle-mission game", "torquebound"};
  cli.set_version_flag("--version", "torquebound " TB_VERSION);
  std::string data_dir;
  CLI::Option* data_dir_option =
      cli.add_option("--data-dir", data_dir,
                     "Directory of the stored progress (default: $XDG_DATA_HOME/torquebound or "
                     "~/.local/share/torquebound)");

  app::PrefsTool prefs(cli, [&data_dir, data_dir_option] {
    return data_dir_option->count() ? std::filesystem::path(data_dir) : app::default_data_dir();
  });

  app::session::RunCommand run(cli, [&data_dir, data_dir_option]() -> std::optional<std::filesystem::path> {
    if (!data_dir_option->count()) return std::nullopt;
    return std::filesystem::path(data_dir);
  });
  app::DisplayCommands display(cli, [&data_dir, data_dir_option] {
    return data_dir_option->count() ? std::filesystem::path(data_dir) : app::default_data_dir();
  });

  const auto user_data_dir = [&data_dir, data_dir_option] {
    return data_dir_option->count() ? std::filesystem::path(data_dir) : app::default_data_dir();
  };
  // The bot plays a fresh installation unless --data-dir names one.
  app::autoplay::AutoplayCommand autoplay(cli, [&data_dir, data_dir_option] {
    return data_dir_option->count() ? std::filesystem::path(data_dir) : std::filesystem::path();
  });
  app::play::PlayCommand play(
      cli, user_data_dir,
      [&display](const app::play::PlayRequest& r, std::ostream& out, std::ostream& err) {
        return display.play(r, out, err);
      },
      [&autoplay](const app::play::PlayRequest& r, std::ostream& out, std::ostream& err) {
        return autoplay.run_short(r.data_dir, r.seed, out, err);
      });

  CLI11_PARSE(cli, argc, argv);

  if (prefs.selected()) return prefs.run(std::cout, std::cerr);
  if (run.selected()) return run.run(std::cout, std::cerr);
  if (display.selected()) return display.run(std::cout, std::cerr);
  if (play.selected()) return play.run(std::cout, std::cerr);
  if (autoplay.selected()) return autoplay.run(std::cout, std::cerr);
  std::cout << cli.help();
  return 0;
}
