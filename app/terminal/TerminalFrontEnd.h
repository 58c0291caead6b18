#pragma once
// `torquebound play --terminal`: the game over a plain terminal or SSH, at real time. Menus and
// dialogs are the active canvases' buttons with a key each and their texts; in a level, the
// top-down map around the player with a status line and the HUD's buttons beside it; a
// full-screen ad is a panel to close or watch; `?` shows the keys.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/play/PlaySession.h"
#include "app/terminal/MenuView.h"
#include "app/terminal/TerminalControls.h"

namespace app::terminal {

// One picture of the game for a terminal of `width` x `height`: the lines and the rows drawn
// inverted (the title bar). `help` adds the key table; `metres` is the map's scale.
struct Frame {
  std::vector<std::string> lines;
  std::vector<int> reverse_rows;
};
Frame compose(play::PlaySession& game, const MenuView& menu, int width, int height, bool help, float metres,
              const std::string& message);

// The full-screen ad on screen, as "mediation Interstitial" or "ad network Rewarded", or empty.
std::string showing_ad(engine::World& world);

// How the player's vehicle is driven, by its controller's class.
Drive drive_of(engine::GameObject& player);

// The player's object in a level (tagged "Player", in the gameplay scene), or null.
engine::GameObject* level_player(engine::World& world);

struct TerminalOptions {
  play::PlayOptions play;
  std::filesystem::path record_file;  // empty: no recording
};

// Runs until the player quits or the game does; the exit code. Errors go to `err`.
int run_terminal(const TerminalOptions& options, std::ostream& err);

}  // namespace app::terminal
