#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/registry/Registry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace game::TweenLibraries {

// What a start-to-end tweener animates.
enum class TweenType : int { Scale = 0, Position = 1, Rotation = 2 };

// The scene fields RectTweener and TransformTweener share, and the parts of starting a tween
// they do alike. Both restart from `startVector` at every activation, after stopping the
// earlier tweens of their target, and run in real time so a paused game still animates them.
class StartEndTweener : public engine::Component {
 public:
  TweenType tweenType = TweenType::Scale;
  bool isLoop = false;
  bool isSound = false;
  float delay = 0.0f;
  float duration = 1.0f;
  engine::Vector3 startVector{0.0f};
  engine::Vector3 endVector{0.0f};
  // Kept for the scenes that set it; the loops always restart.
  engine::LoopType loopType = engine::LoopType::Restart;
  engine::RotateMode rotateMode = engine::RotateMode::Fast;
  engine::Ease ease = engine::Ease::Linear;

 protected:
  // False, with a warning naming the object, for a tween type outside 0..2: such a tweener
  // does nothing at all.
  bool known_type() const;
  // The delay, the loops (forever when `isLoop`, restarting) and real time.
  void timing(engine::Tween& tween) const;
};

template <class T>
void start_end_fields(engine::TypeBuilder<T>& t) {
  t.field("tweenType", &StartEndTweener::tweenType)
      .field("isLoop", &StartEndTweener::isLoop)
      .field("isSound", &StartEndTweener::isSound)
      .field("delay", &StartEndTweener::delay)
      .field("duration", &StartEndTweener::duration)
      .field("startVector", &StartEndTweener::startVector)
      .field("endVector", &StartEndTweener::endVector)
      .field("loopType", &StartEndTweener::loopType)
      .field("rotateMode", &StartEndTweener::rotateMode)
      .field("ease", &StartEndTweener::ease);
}

}  // namespace game::TweenLibraries
