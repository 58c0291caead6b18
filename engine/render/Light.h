#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Spot, Directional, Point, Area };

// A light source as data: what a renderer would light the scene with. Disable the component
// to switch it off.
class Light : public Behaviour<Light> {
 public:
  LightType type = LightType::Point;
  Color color = Color::white();
  float intensity = 1.0f;
  float range = 10.0f;        // point and spot lights
  float spot_angle = 30.0f;   // degrees
  std::uint32_t culling_mask = ~0u;
};

}  // namespace engine
