#pragma once
#include "engine/ui/Listeners.h"
#include "frontend/tweens/StartEndTweener.h"

namespace game::TweenLibraries {

// Animates its own transform from `startVector` to `endVector` each time it becomes active:
// the local scale (always with the library's default ease), position or angles. Every
// completed play calls the scene's `OnCompleted` listeners. `isSound` is kept for the scenes
// that set it and plays nothing.
class TransformTweener : public engine::Behaviour<TransformTweener, StartEndTweener> {
 public:
  engine::Listeners<> OnCompleted;

  void on_enable() override;
};

}  // namespace game::TweenLibraries
