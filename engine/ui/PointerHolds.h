#pragma once
// Controls held down by pointers, several at once, as fingers hold a touch panel's pedals and
// arrows: the window's pointer and a session's `hold` put them here, and what acts while a
// control is down (a car's touch panel) reads them. Holding is not pressing: a button held and
// let go here runs no press listener (the window's pointer clicks on its own).
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"

namespace engine {

class World;

class PointerHolds {
 public:
  explicit PointerHolds(World& world) : world_(world) {}
  ~PointerHolds();
  PointerHolds(const PointerHolds&) = delete;
  PointerHolds& operator=(const PointerHolds&) = delete;
  static PointerHolds& of(World& world);

  // Holds `control` down (again: its time starts over); with `game_seconds`, lets go of it once
  // that much game time has passed (a delayed call, so the time scale stretches it).
  void hold(GameObject& control, std::optional<double> game_seconds = std::nullopt);
  // Lets go; false when it was not held.
  bool release(const GameObject& control);
  // Lets go of every control in the tree of `root` (a panel being hidden).
  void release_under(const GameObject& root);
  // Held down now; a destroyed control is held no more.
  bool held(const GameObject& control) const;
  // Held and named `name` in the tree of `root`, `root` excluded.
  bool held_under(const GameObject& root, std::string_view name) const;
  std::vector<GameObject*> held_controls() const;

 private:
  struct Hold {
    Ref<GameObject> control;
    DelayedCall release_at;
  };
  void drop(std::size_t i);

  World& world_;
  std::vector<Hold> holds_;
};

}  // namespace engine
