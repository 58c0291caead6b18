/*
 * Runs a countdown as two independent coroutines, one lowering and drawing the value, the other
 * polling it for zero. Both begin on each activation and meet only in `TimerVal`. The start
 * handler just draws the first value, before any tick has changed it.
 */
#include "level/TimeScript.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/text/ExactText.h"
#include "level/LevelReports.h"

namespace game {

namespace {
const engine::Registration<TimeScript> registration("TimeScript", [](auto& t) {
  t.field("TimerText", &TimeScript::TimerText)
      .field("TimerVal", &TimeScript::TimerVal)
      .field("mm_ss", &TimeScript::mm_ss)
      .field("Stop", &TimeScript::Stop)
      .field("minutes", &TimeScript::minutes)
      .field("seconds", &TimeScript::seconds);
});
}  // namespace

void TimeScript::on_start() {
  if (engine::Text* t = TimerText.get())
    t->text = engine::text::of(TimerVal);
  else
    world().log().warning("TimerText of '" + game_object().name() + "' is not set", log_context());
}

void TimeScript::on_enable() {
  start_routine(ticking());
  start_routine(fail_checking());
}

engine::Routine TimeScript::ticking() {
  const double began = world().time().game_time();
  for (long n = 1;; ++n) {
    // Waits for what remains until beat n, not a full period: begun at 10.0 and resumed late at
    // 11.2, the next wait is 12.0 - 11.2 = 0.8 s.
    co_await engine::wait_game(began + static_cast<double>(n) * kTickSeconds - world().time().game_time());
    tick();
  }
}

engine::Routine TimeScript::fail_checking() {
  const double began = world().time().game_time();
  for (long n = 1;; ++n) {
    co_await engine::wait_game(began + static_cast<double>(n) * kCheckSeconds - world().time().game_time());
    // Small whole values lose exactly 1 per tick, so the float comparison holds: 60 is 0 after 60
    // ticks, while 12.5 passes from 0.5 to -0.5.
    if (TimerVal == 0.0f) fail_level(*this);
  }
}

void TimeScript::tick() {
  if (!Stop) TimerVal -= 1.0f;
  if (mm_ss) {
    // 89 splits into 1 and 29.
    minutes = std::floor(TimerVal / 60.0f);
    seconds = std::fmod(TimerVal, 60.0f);
  }
  engine::Text* t = TimerText.get();
  if (!t) return;
  // While stopped the text stays as it is, though the split and the colour test still run.
  if (!Stop) t->text = mm_ss ? engine::text::format("{0:00}:{1:00}", {minutes, seconds}) : engine::text::of(TimerVal);
  if (TimerVal < kRedBelow) t->color = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
}

}  // namespace game
