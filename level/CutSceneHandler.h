#pragma once
#include "engine/core/Component.h"

namespace game {

// Picks one of four cut-scene animations when created: the animator of its own object gets the
// trigger of the first flag set ("CutScene1" to "CutScene4"), or none when all are false.
class CutSceneHandler : public engine::Behaviour<CutSceneHandler> {
 public:
  bool CutScene1 = false;
  bool CutScene2 = false;
  bool CutScene3 = false;
  bool CutScene4 = false;

  void on_create() override;

  // The trigger the flags choose, or null for none.
  const char* chosen_trigger() const;
};

}  // namespace game
