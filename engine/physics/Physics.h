#pragma once

namespace engine {

class World;

// Contact detection for game rules: moves bodies and delivers trigger and collision events.
class Physics {
 public:
  explicit Physics(World& world) : world_(world) {}
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;
  // One physics step of `dt` game seconds, run by the world after the physics-step hooks.
  void step(double dt);

 private:
  World& world_;
};

}  // namespace engine
