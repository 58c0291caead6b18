/*
 * Checks a picture's size and its name before anything reaches the disk, reporting refusals
 * through the error string.
 */
#include "display/Png.h"

#include <stb_image_write.h>

#include <algorithm>

namespace display {

bool write_png(const std::filesystem::path& file, Size size, const std::vector<std::uint8_t>& rgba,
               std::string& error) {
  // Widening before the multiplication avoids int overflow; 1280 by 720 needs 3,686,400 bytes.
  const auto expected = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4;
  if (size.width <= 0 || size.height <= 0 || rgba.size() != expected) {
    error = "picture has no pixels";
    return false;
  }
  // The last argument is the row stride in bytes, so rows must be packed without padding.
  if (!stbi_write_png(file.c_str(), size.width, size.height, 4, rgba.data(), size.width * 4)) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace display

namespace display {

std::filesystem::path picture_file(const std::filesystem::path& dir, std::string_view name, std::string& error) {
  const bool ok_chars = std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
  });
  // Two dots in a row are refused anywhere, even in "a..b". The length is checked before the
  // extension is added, so the result may have 68 characters.
  if (name.empty() || name.size() > 64 || !ok_chars || name.front() == '.' || name.find("..") != std::string_view::npos) {
    error = "picture name '" + std::string(name) + "' refused: use letters, digits, '-', '_' and inner dots";
    return {};
  }
  std::string file(name);
  if (!file.ends_with(".png")) file += ".png";
  return dir / file;
}

}  // namespace display
