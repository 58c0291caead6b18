#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

// Runway lights that chase: over the n direct children of its object (each a light with a
// mesh), from when it starts, child `temp` is lit and remembered in `lightNumber`, and `delay`
// seconds of game time later the next; once children 0 to n - 2 are lit, all go dark and the
// chase starts again at once. The last child is never lit; a cycle lasts (n - 1) × `delay`.
// A holder with fewer than two children has nothing to chase: it logs and does nothing.
class RunWay_Lights_Handler : public engine::Behaviour<RunWay_Lights_Handler> {
 public:
  float delay = 0.0f;
  std::int32_t temp = 0;
  engine::Ref<engine::GameObject> lightNumber;

  void on_start() override;

 private:
  engine::Routine chase();
};

}  // namespace game
