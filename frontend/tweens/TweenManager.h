#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace game::Vovedo {

// The menus' all-purpose pop-in: each time its element becomes active it stops the element's
// earlier tweens and runs, in real time, any of
// - a move of the anchored x and/or y from their start to their end (with `ease`, after
//   `positionDelay`, forever when `isLoopable`), with the menu's card sound as it starts and,
//   with `playSound`, as it ends;
// - a uniform scale from `startScale` to `endScale` (after `delayDuration`, forever when
//   `isScaleLoop`), followed by a shake of the anchored position when `isShake`;
// - a fade of the own image and, with `isChild`, of every image and text below it (the own
//   image among them, so it is faded twice), the images forever with `fadeLoopType` when
//   `isLoop`.
class TweenManager : public engine::Behaviour<TweenManager> {
 public:
  bool isScale = false;
  bool isScaleLoop = false;
  float startScale = 2.0f;
  float endScale = 1.0f;
  float delayDuration = 0.0f;
  // Kept for the scenes that set it; the scale loop always restarts.
  engine::LoopType scaleLoopType = engine::LoopType::Yoyo;
  bool isPosition = true;
  bool isLoopable = false;
  bool playSound = false;
  // Set again at every activation, whatever the scene says.
  bool playSoundOnStart = false;
  float positionDelay = 0.0f;
  bool isX = false;
  float startX = 0.0f;
  float endX = 0.0f;
  bool isY = true;
  float startY = 0.0f;
  float endY = 0.0f;
  bool isShake = false;
  float strength = 0.0f;
  float shakeDuration = 0.0f;
  bool isFade = false;
  bool isChild = true;
  bool isLoop = false;
  engine::LoopType fadeLoopType = engine::LoopType::Yoyo;
  float startFadeVal = 1.0f;
  float endFadeVal = 0.0f;
  float duration = 1.0f;
  engine::Ease ease = engine::Ease::Linear;

  void on_enable() override;

 private:
  void position_part();
  void scale_part();
  void fade_part();
  void shake();
};

}  // namespace game::Vovedo
