#pragma once
#include <cstdint>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

// One animated cut-scene: its object plays by itself; only its clip's length is used.
struct CutsceneData {
  engine::Ref<engine::GameObject> cutscene;
  engine::AnimationClipRef cutsceneClip;
};

// An endless random player of animated cut-scenes. Each time its object becomes active, and
// again at the end of each cut-scene (its clip's length in real time), every cut-scene is
// hidden and one drawn at random (the same may come twice) is shown. It runs until its object
// is deactivated. With no cut-scenes, or a drawn one without a clip, it logs and stops.
class Cutscenes : public engine::Behaviour<Cutscenes> {
 public:
  std::vector<CutsceneData> cutscenes;
  std::int32_t currentCutsceneID = 0;

  void on_enable() override;

 private:
  engine::Routine cycle();
};

}  // namespace game
