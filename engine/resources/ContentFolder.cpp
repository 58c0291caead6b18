/*
 * Selects the folder's settings.json as the settings file, then registers the folder's files as
 * text resources.
 */
#include "engine/resources/ContentFolder.h"

#include "engine/resources/TextResources.h"
#include "engine/settings/Settings.h"

namespace engine {

std::size_t register_content_folder(const std::filesystem::path& dir) {
  Settings::use_file(dir / "settings.json");
  return TextResources::register_directory(dir);
}

}  // namespace engine
