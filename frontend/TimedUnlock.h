#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "state/PrefKeys.h"

namespace game {

// Keeps one button locked until `minutesToUnlock` minutes after the component was first shown,
// with a countdown ("00:09:59") on its overlay, which is the component's own object.
//
// The unlock moment is fixed at the first showing and stored under `timePrefString` as the
// decimal text of a 64-bit packed date-time: the moment in UTC as 100-nanosecond ticks since
// 0001-01-01 in bits 0-61 and the date-time kind in bits 62-63, set to "local" (bit 63), so
// the text starts with a minus sign. The moment is absolute: time spent outside the game
// counts. Once the time has run out, `unlockPrefString` holds 1 and every later showing opens
// the button at once.
class TimedUnlock : public engine::Behaviour<TimedUnlock> {
 public:
  std::string timePrefString{keys::TIMED_UNLOCK_};
  std::string unlockPrefString{keys::UNLOCK_STATUS_};
  int minutesToUnlock = 10;
  engine::Ref<engine::Text> timerTextComponent;
  engine::Ref<engine::Button> normalButton;

  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
  // The latest moment the packed form holds: the last tick of year 9999.
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

  // Each activation reads the stored state again and runs the countdown while active.
  void on_enable() override;

  // The packed text of a moment given in UTC ticks, and the moment (UTC ticks) read back from
  // such a text; nothing for a text that is not one. A text of the unspecified kind holds
  // local clock ticks and is read as local time in the zone `offset_minutes`.
  static std::string pack_local(std::int64_t utc_ticks);
  static std::optional<std::int64_t> unpack(std::string_view text, int offset_minutes);
  // "HH:MM:SS" of a signed span: whole hours within the day, minutes within the hour and
  // seconds within the minute, each truncated toward zero and carrying the span's sign
  // ("00:00:-05"); days are not shown.
  static std::string countdown_text(std::int64_t remaining_ticks);

  // The unlock moment (UTC ticks) of this activation, once read.
  std::optional<std::int64_t> unlock_moment() const { return unlockMoment_; }

 private:
  engine::Routine timer();
  void end_timer();
  // The stored moment; a missing or damaged one is written anew from now.
  std::int64_t stored_moment();
  std::int64_t remaining_now() const;

  std::optional<std::int64_t> unlockMoment_;
  std::int64_t remaining_ = 0;
};

}  // namespace game
