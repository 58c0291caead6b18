#pragma once
// The routes of the gameplay scene's levels, per world: for each goal trigger the waypoints a
// vehicle follows with its own controls to reach it (a flight path for aeroplanes). Filled
// when the scene is built; a reloaded scene replaces them.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class World;
}

namespace content {

struct Route {
  engine::Ref<engine::GameObject> goal;
  engine::Ref<engine::GameObject> level;
  bool flight = false;
  bool hazard = false;  // leads into a hazard (a failed level), not to a goal
  std::vector<engine::Vector3> points;  // world positions, the goal's last
};

class LevelRoutes {
 public:
  explicit LevelRoutes(engine::World&) {}
  static LevelRoutes& of(engine::World& world);

  void clear() { routes_.clear(); }
  void add(Route route) { routes_.push_back(std::move(route)); }
  // The route that ends at `goal` (null when none does, or its scene is gone).
  const Route* to(const engine::GameObject& goal) const;
  // Every route of `level`, in data order.
  std::vector<const Route*> of_level(const engine::GameObject& level) const;
  std::size_t size() const { return routes_.size(); }

 private:
  std::vector<Route> routes_;
};

}  // namespace content
