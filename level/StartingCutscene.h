#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// A shot sequencer, when it starts: shows each of `cutscenes` alone for the `durations`
// entry of the same index, in game seconds, and ends with every shot inactive.
class StartingCutscene : public engine::Behaviour<StartingCutscene> {
 public:
  std::vector<engine::Ref<engine::GameObject>> cutscenes;
  std::vector<float> durations;

  void on_start() override;
};

}  // namespace game
