#pragma once
#include "frontend/tweens/StartEndTweener.h"

namespace game::TweenLibraries {

// Animates its own interface element from `startVector` to `endVector` each time it becomes
// active: the local scale, the anchored position (with depth) or the local angles. With
// `isSound`, every completed play ends with the sound manager's button click, played as a
// one-shot on an audio source of this object (one is added when the object has none).
class RectTweener : public engine::Behaviour<RectTweener, StartEndTweener> {
 public:
  void on_enable() override;

 private:
  void sound_step();
};

}  // namespace game::TweenLibraries
