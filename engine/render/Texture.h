#pragma once
#include <memory>
#include <string>
#include <utility>

namespace engine {

// An image asset: a name and a size in pixels (textures carry no pixels here).
class Texture {
 public:
  Texture() = default;
  Texture(std::string texture_name, int width, int height)
      : name(std::move(texture_name)), width_(width), height_(height) {}
  virtual ~Texture() = default;

  std::string name;
  // Kept out of saved scenes (made at run time).
  bool dont_save = false;
  int width() const { return width_; }
  int height() const { return height_; }

 protected:
  int width_ = 0;
  int height_ = 0;
};

// A texture that cameras draw into. Its storage exists between create() and release().
class RenderTexture : public Texture {
 public:
  static constexpr int kMaxSize = 16384;

  RenderTexture(int width, int height, int depth_bits = 0);

  // Bits of the depth buffer: 0 (none), 16, 24 or 32.
  int depth = 0;
  bool power_of_two = false;

  // The size cannot change while the storage exists.
  bool set_size(int width, int height);
  // Allocates the storage; false (and logged) for a size or depth no renderer can allocate.
  bool create();
  void release() { created_ = false; }
  bool is_created() const { return created_; }

 private:
  bool created_ = false;
};

using TextureRef = std::shared_ptr<Texture>;
using RenderTextureRef = std::shared_ptr<RenderTexture>;

}  // namespace engine
