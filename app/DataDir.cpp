#include "app/DataDir.h"

#include <cstdlib>

namespace app {

std::filesystem::path default_data_dir() {
  namespace fs = std::filesystem;
  // Relative values are invalid by the XDG rules and are ignored, as other programs do.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "torquebound";
  if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute())
    return fs::path(home) / ".local" / "share" / "torquebound";
  return {};
}

}  // namespace app
