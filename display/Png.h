#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "display/GlSurface.h"

namespace display {

// Writes RGBA pixels, top row first, as a PNG file. False with `error` set when it cannot.
[[nodiscard]] bool write_png(const std::filesystem::path& file, Size size, const std::vector<std::uint8_t>& rgba,
                             std::string& error);

}  // namespace display
