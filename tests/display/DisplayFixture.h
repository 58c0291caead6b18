#pragma once
// A hidden window on a small world, for the drawing tests. Where no GL context can be made at
// all the tests say so and skip, unless TB_REQUIRE_GL is set (CI sets it under Xvfb), in which
// case that is a failure; TB_REQUIRE_WINDOW also fails a run that had to draw without a window.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "display/Display.h"
#include "display/GlSurface.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"

namespace display_test {

inline bool env_set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v && std::string(v) != "0";
}

struct Rgb {
  int r, g, b;
};

class DisplayTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  void SetUp() override {
    display::DisplayOptions o;
    o.size = {kWidth, kHeight};
    o.visible = false;
    o.sound = false;
    std::string error;
    display = display::Display::open(world, o, error);
    if (!display) {
      if (env_set("TB_REQUIRE_GL")) FAIL() << "no GL context could be made: " << error;
      GTEST_SKIP() << "SKIPPED: no GL context could be made here (" << error
                   << "); these tests need a display (run them under xvfb-run) or EGL";
    }
    if (env_set("TB_REQUIRE_WINDOW") && !display->windowed())
      FAIL() << "TB_REQUIRE_WINDOW is set but the picture is drawn without a window";
  }

  // One world frame (cameras record what they would draw), then the picture.
  void frame() {
    world.step();
    display->render();
    pixels = display->pixels();
  }

  // (x, y) from the top left.
  Rgb at(int x, int y) const {
    const auto i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }

  engine::World world;
  std::unique_ptr<display::Display> display;
  std::vector<std::uint8_t> pixels;
};

}  // namespace display_test
