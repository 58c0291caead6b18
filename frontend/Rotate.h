#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game {

// A turntable: turns its object about its own axes by (rot_x, rot_y, rot_z) degrees a second,
// times `speed`, in unscaled time, so it keeps turning while the game's time scale is 0 (the
// garage and gun screens, and spinning scenery in the levels). Disabling the component stops
// it for a while; StopRotation stops it for good.
class Rotate : public engine::Behaviour<Rotate> {
 public:
  float rot_x = 0.0f;
  float rot_y = 0.0f;
  float rot_z = 0.0f;
  float speed = 1.0f;
  bool stopped = false;

  void on_update() override;
  void StopRotation();

  // The three rates as one vector: scenery data names them "rot".
  engine::Vector3 rot() const { return {rot_x, rot_y, rot_z}; }
  void set_rot(const engine::Vector3& degrees_per_second);
};

}  // namespace game
