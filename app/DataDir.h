#pragma once
#include <filesystem>

namespace app {

// The user's data directory for the game: $XDG_DATA_HOME/torquebound, or
// ~/.local/share/torquebound when that is unset. Empty when neither can be found.
std::filesystem::path default_data_dir();

}  // namespace app
