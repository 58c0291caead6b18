#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace platform {

// A minimap panel centred on its target. The game shows one map object or another (ground or
// aeroplane); this component only keeps the view it would draw: centre, heading and the world
// span shown across.
class Minimap : public engine::Behaviour<Minimap> {
 public:
  engine::Ref<engine::GameObject> target;
  float world_span = 200.0f;  // metres across the map
  bool rotate_with_target = true;

  engine::Vector2 view_center() const { return center_; }
  float view_heading() const { return heading_; }  // degrees, 0 = north (+Z)
  // Where a world point falls on the map, -1..1 across, before rotation.
  engine::Vector2 map_point(const engine::Vector3& world_point) const;

  void on_cloned(const engine::CloneMap& map) override { target = map.remap(target); }
  void on_late_update() override;

 private:
  engine::Vector2 center_{0.0f};
  float heading_ = 0.0f;
};

}  // namespace platform
