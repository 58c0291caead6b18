/*
 * Holds an offscreen picture: a colour texture with a depth buffer, which can be drawn into,
 * sampled and read back. resize() must run before bind() or read_rgba() has a picture to work on,
 * and all of it needs the GL context current, including destruction.
 */
#include "display/internal/Framebuffer.h"

#include <epoxy/gl.h>

#include <cstring>

namespace display {

Framebuffer::~Framebuffer() { release(); }

void Framebuffer::release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Zeroed so that a later release() does not delete names GL may have handed out again.
  fbo_ = color_ = depth_ = 0;
}

// Sizes below 1 become 1 before the comparison, so repeated calls with 0 by 0 keep the same 1 by 1
// buffer. A real change discards the old picture and leaves the new framebuffer bound.
void Framebuffer::resize(Size size) {
  if (size.width < 1) size.width = 1;
  if (size.height < 1) size.height = 1;
  if (fbo_ && size == size_) return;
  release();
  size_ = size;
  glGenTextures(1, &color_);
  glBindTexture(GL_TEXTURE_2D, color_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.width, size.height);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

void Framebuffer::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }

std::vector<std::uint8_t> Framebuffer::read_rgba() const {
  const auto w = static_cast<std::size_t>(size_.width), h = static_cast<std::size_t>(size_.height);
  std::vector<std::uint8_t> bottom_up(w * h * 4), out(w * h * 4);
  bind();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size_.width, size_.height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
  // GL returns the bottom row first, so rows are flipped: with h = 3, output row 0 comes from row
  // 2.
  for (std::size_t y = 0; y < h; ++y) std::memcpy(&out[y * w * 4], &bottom_up[(h - 1 - y) * w * 4], w * 4);
  return out;
}

}  // namespace display
