/*
 * Guards a render texture's size and creation. Storage is represented by a flag alone: set_size()
 * accepts numbers unchecked while it is clear, and create() validates them before setting it. To
 * resize, call release(), set_size(), then create().
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depth_bits) : Texture("", width, height), depth(depth_bits) {}

bool RenderTexture::set_size(int width, int height) {
  if (created_) {
    debug_log("Can not resize render texture '" + name + "' while it is created", LogLevel::Warning);
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

bool RenderTexture::create() {
  // Repeated calls succeed without checking again.
  if (created_) return true;
  // The limit is inclusive: 16384 passes, 16385 fails.
  if (width_ <= 0 || height_ <= 0 || width_ > kMaxSize || height_ > kMaxSize) {
    debug_log("Render texture '" + name + "' has an invalid size " + std::to_string(width_) + "x" +
                  std::to_string(height_),
              LogLevel::Error);
    return false;
  }
  if (depth != 0 && depth != 16 && depth != 24 && depth != 32) {
    debug_log("Render texture '" + name + "' has an invalid depth of " + std::to_string(depth) + " bits",
              LogLevel::Error);
    return false;
  }
  created_ = true;
  return true;
}

}  // namespace engine
