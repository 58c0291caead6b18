#pragma once

namespace engine {

class World;

// The tween facility: moves, fades, fills, shakes and sequences over the world's clocks.
class Tweens {
 public:
  explicit Tweens(World& world) : world_(world) {}
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;
  // Advances every running tween; run by the world once a frame.
  void update();

 private:
  World& world_;
};

}  // namespace engine
