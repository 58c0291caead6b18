#pragma once
#include "engine/core/Component.h"

namespace game {

// Makes its object wiggle and pulse for attention, in scaled time: a 0.75 s wiggle between
// −15° and 15° about z begins every 1.5 s, while the scale swells to 1.1 and back once a
// second. Deactivation stops every tween of the object.
class Vibrator : public engine::Behaviour<Vibrator> {
 public:
  static constexpr float kAngle = 15.0f;
  static constexpr double kSwingSeconds = 0.075;
  static constexpr int kSwings = 10;
  static constexpr double kWiggleEvery = 1.5;
  static constexpr float kPulseScale = 1.1f;
  static constexpr double kPulseSeconds = 1.0;

  void on_enable() override;
  void on_disable() override;

 private:
  // A wiggle after `delay`; as it begins it sets up the next one.
  void wiggle(double delay);
};

}  // namespace game
