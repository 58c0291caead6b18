#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"

namespace game {

// The countdown of a timed level.
//
// When it starts, `TimerText` shows `TimerVal` as a plain number ("90", "12.5"). Each
// activation starts two loops in game time, which stop while the object is inactive:
//  - the tick, every 1 s: unless `Stop`, `TimerVal` drops by 1; with `mm_ss` the value splits
//    into `minutes` (floor of a sixtieth) and `seconds` (the remainder, with the value's
//    sign); unless `Stop`, the text shows "{0:00}:{1:00}" ("01:29", "-01:-01") or the plain
//    number; below 30 the text turns red for good;
//  - the fail check, every 0.5 s: a `TimerVal` of exactly 0 fails the level (so usually
//    twice, which the gameplay controller absorbs).
// The count goes on below zero. Both loops keep to their own beat: each wait ends on the
// multiple of its period since the activation, so late frames never add up.
class TimeScript : public engine::Behaviour<TimeScript> {
 public:
  static constexpr double kTickSeconds = 1.0;
  static constexpr double kCheckSeconds = 0.5;
  static constexpr float kRedBelow = 30.0f;

  engine::Ref<engine::Text> TimerText;
  float TimerVal = 60.0f;
  bool mm_ss = false;
  bool Stop = false;
  float minutes = 0.0f;
  float seconds = 0.0f;

  void on_start() override;
  void on_enable() override;

 private:
  engine::Routine ticking();
  engine::Routine fail_checking();
  void tick();
};

}  // namespace game
