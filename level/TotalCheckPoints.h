#pragma once
#include "engine/core/Component.h"
#include "engine/core/Statics.h"

namespace game {

// The holder of a level's checkpoint rings: one direct child per ring that counts, counted
// once when it is created. The rings that open the final parking spot compare the gameplay
// controller's counter with `totalchecks`.
class TotalCheckPoints : public engine::Behaviour<TotalCheckPoints> {
 public:
  // The holder created last; null once it is destroyed and in every new world.
  static engine::Published<TotalCheckPoints> TCP;

  int totalchecks = 0;

  void on_create() override;
};

}  // namespace game
