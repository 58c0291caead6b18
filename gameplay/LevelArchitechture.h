#pragma once
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "gameplay/SceneRefs.h"

namespace game {

// A level's descriptor: its spawn point, look (sky, light, fog) and its opening cut-scene.
class LevelArchitechture : public engine::Behaviour<LevelArchitechture> {
 public:
  ObjectRef spawnPoint;
  bool containsCutScene = false;
  bool isFirstLevel = false;
  float delay = 0.0f;
  ObjectRef cutscene;
  ObjectRef endCamera1;
  engine::Color skyColor{0.5f, 0.7f, 1.0f, 1.0f};
  engine::Color equatorColor{0.6f, 0.6f, 0.6f, 1.0f};
  engine::Color groundColor{0.3f, 0.3f, 0.3f, 1.0f};
  engine::Color fogColor{0.7f, 0.7f, 0.7f, 1.0f};
  std::string skyBox;
  ObjectRef directional_light;
  bool isNosAvailable = false;
  bool isRain = false;

  // The cut-scene sequence: shows `cutscene`, steps through its first four children on the
  // first level or waits `delay`, then hides it. Game time.
  void CutScene();

 private:
  engine::Routine cut_scene_routine();
};

}  // namespace game
