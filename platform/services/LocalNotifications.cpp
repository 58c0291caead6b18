/*
 * Simulates permission prompts, channels and scheduled notifications against the world's clocks.
 * No timer runs for a notification: send_notification only stores it, and next_fire_time and
 * deliveries compute the firings from the stored first time, the interval and the present wall
 * clock. Permission answers do go through the world's real-time delay and reach the caller by
 * callback. Scripted policy values decide the answers and the errors, and the calls that change
 * state are written to the journal.
 */
#include "platform/services/LocalNotifications.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "platform/services/Journal.h"

namespace platform {

namespace {
constexpr const char* kService = "notifications";
constexpr std::int64_t kDayMs = 86'400'000;
constexpr int kMaxFiringsReported = 10'000;  // per notification; a tiny interval must not run away

// Division rounding down, where C++ rounds toward zero: for -7 and 2 the quotient is -3 with a
// remainder and differing signs, so the result is -4. Times before 1970 are negative and need this
// to land on the right day.
std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

const char* permission_status_name(PermissionStatus status) {
  switch (status) {
    case PermissionStatus::NotRequested: return "NotRequested";
    case PermissionStatus::Allowed: return "Allowed";
    case PermissionStatus::Denied: return "Denied";
  }
  // Reached only for a value outside the enumerators; it then reads like a permission that was
  // never requested.
  return "NotRequested";
}

const char* importance_name(Importance importance) {
  switch (importance) {
    case Importance::None: return "None";
    case Importance::Low: return "Low";
    case Importance::Default: return "Default";
    case Importance::High: return "High";
  }
  return "Default";
}

LocalNotifications::LocalNotifications(engine::World& world) : world_(world), journal_(Journal::of(world)) {}

LocalNotifications& LocalNotifications::of(engine::World& world) { return world.extension<LocalNotifications>(); }

PermissionStatus LocalNotifications::permission_status(const std::string& permission) const {
  // Looked up with find so that asking about an unknown permission does not add it to the map.
  auto it = permissions_.find(permission);
  return it == permissions_.end() ? PermissionStatus::NotRequested : it->second;
}

void LocalNotifications::request_permission(const std::string& permission, std::function<void(PermissionStatus)> done) {
  journal_.record(kService, "request_permission", {{"permission", permission}});
  const PermissionStatus known = permission_status(permission);
  // A settled answer is repeated without taking an entry from the scripted answers, yet still by a
  // deferred callback, so callers see the same order of events in both cases.
  if (known != PermissionStatus::NotRequested) {
    world_.after_real(0.0, [this, permission, known, done = std::move(done)] {
      journal_.record(kService, "permission", {{"permission", permission}, {"status", permission_status_name(known)}});
      if (done) done(known);
    });
    return;
  }
  // The answer is drawn now but stored only when the prompt closes. A second request made in
  // between still finds NotRequested and draws an answer of its own; whichever callback runs last
  // sets the stored status.
  const PermissionAnswer answer = policy.permission.next();
  world_.after_real(std::max(0.0, answer.delay), [this, permission, answer, done = std::move(done)] {
    permissions_[permission] = answer.answer;
    journal_.record(kService, "permission",
                    {{"permission", permission}, {"status", permission_status_name(answer.answer)}});
    if (done) done(answer.answer);
  });
}

void LocalNotifications::register_channel(NotificationChannel channel) {
  journal_.record(kService, "register_channel",
                  {{"id", channel.id},
                   {"name", channel.name},
                   {"importance", importance_name(channel.importance)},
                   {"description", channel.description}});
  const std::string id = channel.id;
  // Registering an id again overwrites the earlier channel. Pointers handed out by channel() stay
  // valid when other ids are added, as map nodes do not move.
  channels_[id] = std::move(channel);
}

const NotificationChannel* LocalNotifications::channel(const std::string& id) const {
  auto it = channels_.find(id);
  return it == channels_.end() ? nullptr : &it->second;
}

NotificationResult LocalNotifications::cancel_all() {
  const std::string error = policy.cancel_error.next();
  journal_.record(kService, "cancel_all", {{"cancelled", error.empty() ? std::to_string(scheduled_.size()) : "0"},
                                           {"error", error}});
  // On a scripted error the schedule is left untouched, which is why the journal entry gives 0 as
  // the cancelled count.
  if (!error.empty()) return {false, error};
  scheduled_.clear();
  return {};
}

NotificationResult LocalNotifications::send_notification(LocalNotification notification, std::string channel_id, int id) {
  const std::string error = policy.schedule_error.next();
  std::vector<std::pair<std::string, std::string>> fields{
      {"id", std::to_string(id)},
      {"channel", channel_id},
      {"title", notification.title},
      {"text", notification.text},
      {"fire_time", notification.fire_time.iso()},
      {"repeat_seconds", notification.repeat_seconds ? journal_number(*notification.repeat_seconds) : std::string{}}};
  if (!error.empty()) fields.emplace_back("error", error);
  journal_.record(kService, "schedule", std::move(fields));
  if (!error.empty()) return {false, error};
  // Written as a negated comparison so that NaN is refused along with zero and negative intervals.
  // Both error returns come before the erase, so a refused call leaves an earlier notification
  // with the same id in place.
  if (notification.repeat_seconds && !(*notification.repeat_seconds > 0)) return {false, "repeat interval must be positive"};
  std::erase_if(scheduled_, [id](const ScheduledNotification& s) { return s.id == id; });
  // The scheduling moment is kept because deliveries needs it to tell whether the first firing was
  // already past. The vector may reallocate here, so pointers from find must not be held across
  // this call.
  scheduled_.push_back(
      ScheduledNotification{id, std::move(channel_id), std::move(notification), world_.time().now_local()});
  return {};
}

const ScheduledNotification* LocalNotifications::find(int id) const {
  for (const auto& s : scheduled_)
    if (s.id == id) return &s;
  return nullptr;
}

std::optional<engine::DateTime> LocalNotifications::next_fire_time(int id) const {
  const ScheduledNotification* s = find(id);
  if (!s) return std::nullopt;
  const engine::DateTime now = world_.time().now_local();
  engine::DateTime t = s->notification.fire_time;
  if (t.unix_ms > now.unix_ms) return t;
  if (!s->notification.repeat_seconds) return std::nullopt;
  const auto step = static_cast<std::int64_t>(std::llround(*s->notification.repeat_seconds * 1000.0));
  // Counts the intervals up to the first firing strictly after now. With a first firing at 1000
  // ms, a step of 1000 and now at 3500, floor_div gives 2, plus 1 makes 3, and the result is 4000.
  // With now at exactly 3000 it is 4000 as well.
  const std::int64_t passed = floor_div(now.unix_ms - t.unix_ms, step) + 1;
  t.unix_ms += passed * step;
  return t;
}

std::vector<NotificationDelivery> LocalNotifications::deliveries() const {
  std::vector<NotificationDelivery> out;
  const std::int64_t now = world_.time().now_utc().unix_ms;
  for (const auto& s : scheduled_) {
    // Permission and channel are judged at the time of asking, not of firing, so granting
    // permission later also changes how earlier firings are reported.
    const bool shown = has_permission() && channel(s.channel_id) != nullptr;
    engine::DateTime t = s.notification.fire_time;
    const std::int64_t step = s.notification.repeat_seconds
                                  ? static_cast<std::int64_t>(std::llround(*s.notification.repeat_seconds * 1000.0))
                                  : 0;
    // A first firing already past when scheduled goes off at once, and only once.
    if (t.unix_ms < s.scheduled_at.unix_ms) {
      if (now >= s.scheduled_at.unix_ms) out.push_back(NotificationDelivery{s.id, s.scheduled_at, shown});
      if (step <= 0) continue;
      // Moves on to the first regular firing after scheduling. First time 1000 ms, scheduled at
      // 3500, step 1000: one delivery at 3500, then the series goes on from 1000 + 3 * 1000 =
      // 4000.
      t.unix_ms += (floor_div(s.scheduled_at.unix_ms - t.unix_ms, step) + 1) * step;
    }
    // The cap keeps the earliest firings of the series: at one per second, 10,000 of them cover 2
    // h 46 min 40 s.
    for (int n = 0; t.unix_ms <= now && n < kMaxFiringsReported; ++n) {
      out.push_back(NotificationDelivery{s.id, t, shown});
      if (step <= 0) break;
      t.unix_ms += step;
    }
  }
  // Firings were gathered notification by notification, so they must be merged by time; the stable
  // sort keeps simultaneous ones in the order of scheduled_.
  std::stable_sort(out.begin(), out.end(),
                   [](const NotificationDelivery& a, const NotificationDelivery& b) { return a.at.unix_ms < b.at.unix_ms; });
  return out;
}

// Works in local civil milliseconds and converts back to UTC at the end, keeping the offset of
// `after`. At 09:30 with offset +120, asking for 09:00 gives a candidate already past, so a day is
// added; subtracting 120 minutes stores 07:00 UTC of the next day.
engine::DateTime LocalNotifications::next_time_of_day(const engine::DateTime& after, int hour, int minute) {
  const std::int64_t civil = after.civil_ms();
  const std::int64_t day_start = floor_div(civil, kDayMs) * kDayMs;
  std::int64_t candidate = day_start + (std::int64_t{hour} * 60 + minute) * 60'000;
  if (candidate <= civil) candidate += kDayMs;
  return engine::DateTime{candidate - std::int64_t{after.offset_minutes} * 60'000, after.offset_minutes};
}

}  // namespace platform
