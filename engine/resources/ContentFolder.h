#pragma once
#include <cstddef>
#include <filesystem>

namespace engine {

// What the application does at start with its content folder: every file becomes a text
// resource under its name (TextResources::register_directory) and its settings.json the build's
// settings file (Settings::use_file). Returns how many resources were registered.
std::size_t register_content_folder(const std::filesystem::path& dir);

}  // namespace engine
