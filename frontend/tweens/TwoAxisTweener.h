#pragma once
#include "engine/core/Component.h"
#include "engine/registry/Registry.h"

namespace game::Vovedo {

// The scene fields btnShine and ScaleTween share: which of x and y move, from where to where,
// over how long, and whether the tween repeats forever from its start.
class TwoAxisTweener : public engine::Component {
 public:
  bool isX = false;
  bool isY = false;
  bool isLoop = true;
  float startX = 0.0f;
  float endX = 0.0f;
  float startY = 0.0f;
  float endY = 0.0f;
  float duration = 2.0f;

 protected:
  int loop_count() const { return isLoop ? -1 : 1; }
};

template <class T>
void two_axis_fields(engine::TypeBuilder<T>& t) {
  t.field("isX", &TwoAxisTweener::isX)
      .field("isY", &TwoAxisTweener::isY)
      .field("isLoop", &TwoAxisTweener::isLoop)
      .field("startX", &TwoAxisTweener::startX)
      .field("endX", &TwoAxisTweener::endX)
      .field("startY", &TwoAxisTweener::startY)
      .field("endY", &TwoAxisTweener::endY)
      .field("duration", &TwoAxisTweener::duration);
}

}  // namespace game::Vovedo
