#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// A zone without fog: anything entering switches the fog-and-smoke filter on `camera_fog` off,
// anything leaving switches it on again, even while something else is still inside.
class turncameraon : public engine::Behaviour<turncameraon> {
 public:
  engine::Ref<engine::GameObject> camera_fog;

  void on_trigger_enter(engine::Collider& other) override;
  void on_trigger_exit(engine::Collider& other) override;

 private:
  void set_fog(bool on);
};

}  // namespace game
