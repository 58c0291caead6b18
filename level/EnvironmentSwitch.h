#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// Swaps the city scenery for the airport when the player passes: `city` off, `Airport` on.
class EnvironmentSwitch : public engine::Behaviour<EnvironmentSwitch> {
 public:
  engine::Ref<engine::GameObject> city;
  engine::Ref<engine::GameObject> Airport;

  void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
