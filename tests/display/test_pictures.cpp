/*
 * Checks that a picture's name becomes a .png path directly in the output folder or is refused,
 * and that a picture with too few pixels is refused with an error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "display/Png.h"

namespace {

TEST(PictureFile, NamesStayInsideTheOutputFolder) {
  const std::filesystem::path dir = "/tmp/out";
  struct Case {
    const char* name;
    const char* file;  // empty: refused
  };
  // A name already ending in .png does not get a second ending.
  for (const Case& c : {Case{"menu", "/tmp/out/menu.png"}, Case{"level-4_start", "/tmp/out/level-4_start.png"},
                        Case{"car.v2", "/tmp/out/car.v2.png"}, Case{"done.png", "/tmp/out/done.png"},
                        Case{"../escape", ""}, Case{"a/b", ""}, Case{"/etc/passwd", ""}, Case{".hidden", ""},
                        Case{"", ""}, Case{"a..b", ""}, Case{"sp ace", ""}, Case{"back\\slash", ""}}) {
    std::string error;
    const auto file = display::picture_file(dir, c.name, error);
    EXPECT_EQ(file.string(), c.file) << c.name;
    // An error must be set exactly when no path is given.
    EXPECT_EQ(error.empty(), *c.file != '\0') << c.name;
  }
  std::string error;
  EXPECT_TRUE(display::picture_file(dir, std::string(65, 'a'), error).empty());
}

TEST(WritePng, RefusesAPictureWithoutPixels) {
  std::string error;
  // Three bytes cannot cover the four pixels of a 2 x 2 picture.
  EXPECT_FALSE(display::write_png("/tmp/never.png", {2, 2}, std::vector<std::uint8_t>(3), error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
