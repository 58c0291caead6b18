#include "display/Png.h"

#include <stb_image_write.h>

namespace display {

bool write_png(const std::filesystem::path& file, Size size, const std::vector<std::uint8_t>& rgba,
               std::string& error) {
  const auto expected = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4;
  if (size.width <= 0 || size.height <= 0 || rgba.size() != expected) {
    error = "picture has no pixels";
    return false;
  }
  if (!stbi_write_png(file.c_str(), size.width, size.height, 4, rgba.data(), size.width * 4)) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace display
