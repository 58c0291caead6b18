#pragma once
#include "engine/core/Component.h"

namespace game {

// Fails the level 3 s of game time after it starts (its object active for the first time).
class LevelFailCrash : public engine::Behaviour<LevelFailCrash> {
 public:
  static constexpr double kDelaySeconds = 3.0;

  void on_start() override;
};

}  // namespace game
