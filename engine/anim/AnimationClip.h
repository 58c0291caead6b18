#pragma once
#include <memory>
#include <string>
#include <utility>

namespace engine {

enum class WrapMode { Once, Loop, PingPong, ClampForever };

// An animation asset: a name and a length in seconds (no curves are kept here).
struct AnimationClip {
  std::string name;
  float length = 1.0f;
  WrapMode wrap_mode = WrapMode::Once;
};
using AnimationClipRef = std::shared_ptr<const AnimationClip>;

inline AnimationClipRef make_animation_clip(std::string name, float length, WrapMode wrap = WrapMode::Once) {
  return std::make_shared<const AnimationClip>(AnimationClip{std::move(name), length, wrap});
}

}  // namespace engine
