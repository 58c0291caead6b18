/*
 * Runs a countdown that survives leaving the game because it stores the end moment, not the time
 * left. On activation, on_enable either opens the button at once, when the unlock preference is 1,
 * or takes the moment from stored_moment and starts the timer routine. The routine refreshes the
 * label about once a second from remaining_, which remaining_now recomputes from the clock. Once
 * the span has run out it records the unlock, and end_timer frees the button and deactivates the
 * component's own object.
 */
#include "frontend/TimedUnlock.h"

#include <algorithm>
#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/text/ExactText.h"

namespace game {

namespace {

using T = TimedUnlock;
const engine::Registration<T> registration("TimedUnlock", [](auto& t) {
  t.field("timePrefString", &T::timePrefString)
      .field("unlockPrefString", &T::unlockPrefString)
      .field("minutesToUnlock", &T::minutesToUnlock)
      .field("timerTextComponent", &T::timerTextComponent)
      .field("normalButton", &T::normalButton);
});

constexpr std::uint64_t kLocalFlag = std::uint64_t{1} << 63;
constexpr std::uint64_t kUtcFlag = std::uint64_t{1} << 62;
// The low 62 bits. kMaxTicks is about 3.16e18 and 2^62 about 4.61e18, so a moment within range
// does not reach the flag bits.
constexpr std::uint64_t kTicksMask = kUtcFlag - 1;

}  // namespace

std::string TimedUnlock::pack_local(std::int64_t utc_ticks) {
  // Without the clamp a negative moment would already have the flag bits set, and unpack would
  // read back a different value.
  const std::uint64_t bits = (static_cast<std::uint64_t>(std::clamp<std::int64_t>(utc_ticks, 0, kMaxTicks))) | kLocalFlag;
  return engine::text::of(static_cast<std::int64_t>(bits));
}

std::optional<std::int64_t> TimedUnlock::unpack(std::string_view text, int offset_minutes) {
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing stops at the first unusable character, so the end test turns down text such as "12x";
  // empty and overflowing text arrive as an error code.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  const auto bits = static_cast<std::uint64_t>(value);
  // With an offset of 60 minutes, a value without flags loses 36,000,000,000 ticks below to become
  // UTC.
  auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
  // The local flag and the UTC kind both hold UTC ticks; the unspecified kind holds the
  // local clock's.
  if ((bits & (kLocalFlag | kUtcFlag)) == 0) ticks -= std::int64_t{offset_minutes} * kTicksPerMinute;
  // The mask lets through values above kMaxTicks, and the zone shift can push an early moment
  // below 0.
  if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
  return ticks;
}

std::string TimedUnlock::countdown_text(std::int64_t remaining_ticks) {
  // 5,990,000,000 ticks are 599 seconds and give 0, 9 and 59; a span of 25 hours shows 01 for the
  // hours.
  const std::int64_t hours = remaining_ticks / kTicksPerHour % 24;
  const std::int64_t minutes = remaining_ticks / kTicksPerMinute % 60;
  const std::int64_t seconds = remaining_ticks / kTicksPerSecond % 60;
  return engine::text::padded(static_cast<double>(hours)) + ":" + engine::text::padded(static_cast<double>(minutes)) +
         ":" + engine::text::padded(static_cast<double>(seconds));
}

void TimedUnlock::on_enable() {
  if (world().prefs().get_int(unlockPrefString, 0) == 1) {
    end_timer();
    return;
  }
  unlockMoment_ = stored_moment();
  remaining_ = remaining_now();
  start_routine(timer());
}

std::int64_t TimedUnlock::stored_moment() {
  engine::PrefStore& prefs = world().prefs();
  if (prefs.has_key(timePrefString)) {
    const std::string stored = prefs.get_string(timePrefString);
    if (const std::optional<std::int64_t> moment = unpack(stored, world().time().zone_offset_minutes())) return *moment;
    // A damaged store must not keep the button locked for good: count afresh from now.
    world().log().warning("TimedUnlock: the unlock moment under '" + timePrefString + "' cannot be read ('" + stored +
                              "'); a new one is counted from now",
                          log_context());
  }
  // Ten minutes add 6,000,000,000 ticks. Clamping to the same range as pack_local makes the
  // returned moment equal the stored one.
  const std::int64_t moment = std::clamp<std::int64_t>(
      world().time().now_utc_ticks() + std::int64_t{minutesToUnlock} * kTicksPerMinute, 0, kMaxTicks);
  prefs.set_string(timePrefString, pack_local(moment));
  return moment;
}

std::int64_t TimedUnlock::remaining_now() const { return unlockMoment_.value_or(0) - world().time().now_utc_ticks(); }

engine::Routine TimedUnlock::timer() {
  if (engine::Button* button = normalButton.get()) button->interactable = false;
  for (;;) {
    // Unlocked once a whole second has passed beyond the moment. Testing the whole span rather
    // than its minutes and seconds parts alone keeps a span of exactly some hours past (whose
    // minutes and seconds read 0) from showing "-01:00:00" for one more second.
    if (remaining_ / kTicksPerSecond < 0) {
      // Stored before the object is deactivated, so the next activation takes the short path in
      // on_enable.
      world().prefs().set_int(unlockPrefString, 1);
      end_timer();
      co_return;
    }
    world().log().info("TIME SPAN " + engine::text::of(remaining_ / kTicksPerMinute % 60), log_context());
    if (engine::Text* label = timerTextComponent.get()) label->text = countdown_text(remaining_);
    co_await engine::wait_real(1.0);
    remaining_ = remaining_now();
  }
}

void TimedUnlock::end_timer() {
  if (engine::Button* button = normalButton.get()) button->interactable = true;
  game_object().set_active(false);
  if (engine::Text* label = timerTextComponent.get()) label->text.clear();
}

}  // namespace game
