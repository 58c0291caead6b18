#pragma once
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// A camera's own sky, drawn instead of the world's when the camera clears to the sky.
class Skybox : public Behaviour<Skybox> {
 public:
  MaterialRef material;
};

}  // namespace engine
