#pragma once
#include "engine/core/Component.h"

namespace game {

// The count of a ring chain: rings collected since the component started.
class Total_Rings_Count : public engine::Behaviour<Total_Rings_Count> {
 public:
  int ring_count = 0;

  // One more ring; plays the ding cue.
  void change_count();

  void on_start() override;
};

}  // namespace game
