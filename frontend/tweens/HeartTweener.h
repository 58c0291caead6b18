#pragma once
#include "engine/core/Component.h"

namespace game {

// A beating heart: from its scale at creation it squashes a tenth on y, then on x, one real
// second each, and back again, forever. Restarts from that scale at every activation.
class HeartTweener : public engine::Behaviour<HeartTweener> {
 public:
  // The object's local x scale when the component was created (a scene value is replaced).
  float startScale = 1.0f;
  // How far each squash goes: startScale / 10.
  float diff = 0.1f;

  void on_create() override;
  void on_enable() override;
};

}  // namespace game
