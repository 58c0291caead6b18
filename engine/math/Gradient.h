#pragma once
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// A colour that varies over 0..1: colour keys (RGB) and alpha keys, each evaluated on its own
// and combined. Before the first key the first key's value holds, after the last the last's.
// Without keys a channel is white (colour) or opaque (alpha).
class Gradient {
 public:
  struct ColorKey {
    Color color;  // its alpha is ignored: alpha comes from the alpha keys
    float time;
  };
  struct AlphaKey {
    float alpha;
    float time;
  };
  // Blend interpolates linearly between neighbouring keys; Fixed holds each key's value from
  // the previous key up to its own time.
  enum class Mode { Blend, Fixed };

  Gradient() = default;
  Gradient(std::vector<ColorKey> color_keys, std::vector<AlphaKey> alpha_keys, Mode mode = Mode::Blend);

  // Keys are kept sorted by time, with times clamped to 0..1.
  void set_keys(std::vector<ColorKey> color_keys, std::vector<AlphaKey> alpha_keys);
  const std::vector<ColorKey>& color_keys() const { return color_keys_; }
  const std::vector<AlphaKey>& alpha_keys() const { return alpha_keys_; }

  Mode mode = Mode::Blend;

  // t is clamped to 0..1.
  Color evaluate(float t) const;

 private:
  std::vector<ColorKey> color_keys_;
  std::vector<AlphaKey> alpha_keys_;
};

}  // namespace engine
