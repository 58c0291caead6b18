/*
 * Holds the type check that tweeners run before touching their target, and the timing they give
 * each tween they start.
 */
#include "frontend/tweens/StartEndTweener.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/text/ExactText.h"

namespace game::TweenLibraries {

bool StartEndTweener::known_type() const {
  switch (tweenType) {
    case TweenType::Scale:
    case TweenType::Position:
    case TweenType::Rotation:
      return true;
  }
  // Reached when the field holds a number that matches no enumerator, for instance 3, as the enum
  // is an int underneath.
  world().log().warning("Tweener on '" + game_object().name() + "' has tween type " +
                            engine::text::of(static_cast<int>(tweenType)) +
                            "; only 0 (scale), 1 (position) and 2 (rotation) animate",
                        log_context());
  return false;
}

void StartEndTweener::timing(engine::Tween& tween) const {
  tween.delay(static_cast<double>(delay)).loops(isLoop ? -1 : 1, engine::LoopType::Restart).real_time();
}

}  // namespace game::TweenLibraries
