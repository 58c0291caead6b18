#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace game {

// Blinks its object's graphic (an image or a text): after `delay` it shows it for
// `onDuration`, hides it for `offDuration`, and shows it again while `isLoop` is set or
// fewer than `loopCount` showings have ended; otherwise the graphic stays hidden. With
// `loopCount` 0 or 1 it shows once. All waits are real time.
//
// The switches are delayed calls that belong to no object: hiding the object does not stop a
// chain, and each activation starts another chain beside any still running (they share
// `loopID`). A chain ends quietly once the component or its graphic is destroyed.
class BlinkingTweener : public engine::Behaviour<BlinkingTweener> {
 public:
  float delay = 0.0f;
  float onDuration = 1.0f;
  float offDuration = 1.0f;
  bool isLoop = false;
  int loopCount = 0;
  // Showings ended so far by the latest chain.
  int loopID = 0;

  void on_enable() override;

 private:
  void switch_on(engine::Ref<engine::Graphic> graphic);
  void switch_off(engine::Ref<engine::Graphic> graphic);
  void after(double seconds, void (BlinkingTweener::*step)(engine::Ref<engine::Graphic>),
             engine::Ref<engine::Graphic> graphic);
};

}  // namespace game
