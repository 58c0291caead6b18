/*
 * Checks a picture's size against its bytes before writing it as a PNG, and builds the path for a
 * picture's name.
 */
#include "display/Png.h"

#include <stb_image_write.h>
#include <algorithm>

#include "engine/core/Printable.h"
#include "engine/resources/PlainName.h"

namespace display {

bool write_png(const std::filesystem::path& file, Size size, const std::vector<std::uint8_t>& rgba,
               std::string& error) {
  // Four bytes a pixel, so 2 by 3 needs 24. A negative side turns into a huge number here, but the
  // sign tests below refuse it whatever the product.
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

namespace display {

std::filesystem::path picture_file(const std::filesystem::path& dir, std::string_view name, std::string& error) {
  if (!engine::is_plain_name(name)) {
    error = "picture name '" + engine::printable(engine::excerpt(name)) + "' refused: use " +
            std::string(engine::kPlainNameRule);
    return {};
  }
  std::string file(name);
  // The ending is matched by case: "shot" becomes "shot.png" and "shot.PNG" becomes
  // "shot.PNG.png".
  if (!file.ends_with(".png")) file += ".png";
  return dir / file;
}

}  // namespace display
