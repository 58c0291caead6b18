#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "display/GlSurface.h"

namespace display {

// Writes RGBA pixels, top row first, as a PNG file. False with `error` set when it cannot.
[[nodiscard]] bool write_png(const std::filesystem::path& file, Size size, const std::vector<std::uint8_t>& rgba,
                             std::string& error);

}  // namespace display

namespace display {

// The file for a picture named `name` in `dir`: the name may hold letters, digits, '-', '_'
// and inner dots (".png" is added unless given), up to 64 characters, so a name from a script
// cannot reach outside `dir`. Empty with `error` set for any other name.
std::filesystem::path picture_file(const std::filesystem::path& dir, std::string_view name, std::string& error);

}  // namespace display
