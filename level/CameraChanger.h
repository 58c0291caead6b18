#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// A shot sequencer, each time its object becomes active: shows each of `cutScenes` alone for the `durations`
// entry of the same index, in game seconds, and ends with every shot inactive.
class CameraChanger : public engine::Behaviour<CameraChanger> {
 public:
  std::vector<engine::Ref<engine::GameObject>> cutScenes;
  std::vector<float> durations;

  void on_enable() override;
};

}  // namespace game
