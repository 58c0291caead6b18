#pragma once
#include <cstdint>
#include <vector>

#include "display/GlSurface.h"

namespace display {

// An offscreen picture: a colour texture (RGBA8, linear filtering, so another object can
// sample it) with a depth buffer. What cameras draw into, and what is read back for pictures.
class Framebuffer {
 public:
  Framebuffer() = default;
  ~Framebuffer();
  Framebuffer(const Framebuffer&) = delete;
  Framebuffer& operator=(const Framebuffer&) = delete;

  // (Re)allocates for `size`; nothing happens when the size is unchanged.
  void resize(Size size);
  Size size() const { return size_; }
  unsigned fbo() const { return fbo_; }
  unsigned color_texture() const { return color_; }
  void bind() const;

  // The pixels, RGBA, top row first (as image files store them).
  std::vector<std::uint8_t> read_rgba() const;

 private:
  void release();
  Size size_;
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace display
