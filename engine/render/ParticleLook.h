#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace engine {

// How the particles of the ParticleSystem on the same object look to a renderer: emitted at
// `rate` a second along the object's +Y within a cone, each living the system's start lifetime
// and fading from the start colour to the end colour. A system without one is drawn with these
// defaults.
class ParticleLook : public Behaviour<ParticleLook> {
 public:
  Color start_color{1.0f, 0.85f, 0.4f, 1.0f};
  Color end_color{0.5f, 0.5f, 0.5f, 0.0f};
  float size = 0.3f;          // metres across
  float speed = 3.0f;         // metres a second at emission
  float rate = 30.0f;         // particles a second
  float cone_angle = 25.0f;   // degrees from +Y
  float gravity = -2.0f;      // metres a second², along world Y
};

}  // namespace engine
