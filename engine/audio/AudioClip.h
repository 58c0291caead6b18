#pragma once
#include <memory>
#include <string>

namespace engine {

// A sound asset: a name and a length in seconds. Clips are shared by reference.
struct AudioClip {
  std::string name;
  float length = 1.0f;
};
using ClipRef = std::shared_ptr<const AudioClip>;

inline ClipRef make_clip(std::string name, float length) {
  return std::make_shared<const AudioClip>(AudioClip{std::move(name), length});
}

}  // namespace engine
