/*
 * Runs the daily notification inside simulated worlds and checks what reaches the notification
 * service: the permission request, the channel, one repeating schedule and the log lines around
 * it. A test puts its settings and service policy in place before it runs a frame, because the
 * scheduling happens during the first one. Later frames only move the simulated clock forward.
 * Results are then read back from the journal, from the service's schedule and deliveries, and
 * from the world's log.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/settings/Settings.h"
#include "platform/services/Journal.h"
#include "platform/services/LocalNotifications.h"
#include "revora/DailyNotification.h"
#include "revora/RevoraBuilder.h"

using namespace engine;
using platform::LocalNotifications;
using revora::DailyNotification;

namespace {

constexpr std::int64_t kHourMs = 3'600'000;

// A world whose frames last a minute, so days of wall clock pass quickly.
WorldOptions minute_frames() {
  WorldOptions options;
  // At 60 s a frame, the 49 hours run below take about 2,940 frames.
  options.real_frame_length = 60.0;
  return options;
}

TEST(DailyNotification, SchedulesOneRepeatingNotificationAtStart) {
  World w;
  // Set before the facade is built, since the notification's title is expected to be this product
  // name.
  Settings::of(w).set("product_name", "Torquebound Test");
  revora::Revora& facade = revora::build_revora(w);
  facade.EnableLogs = false;  // the notification's lines do not depend on it
  w.run_frames(1);

  platform::Journal& journal = platform::Journal::of(w);
  const platform::JournalEntry* permission = journal.last("notifications", "request_permission");
  ASSERT_NE(permission, nullptr);
  EXPECT_EQ(permission->field("permission"), "android.permission.POST_NOTIFICATIONS");
  const platform::JournalEntry* channel = journal.last("notifications", "register_channel");
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(channel->field("id"), "DailyNotification");
  EXPECT_EQ(channel->field("name"), "DailyNotificationCH");
  EXPECT_EQ(channel->field("importance"), "Default");
  EXPECT_EQ(channel->field("description"), "Generic notifications");
  EXPECT_EQ(journal.count("notifications", "cancel_all"), 1u);

  const LocalNotifications& notifications = LocalNotifications::of(w);
  // An ASSERT, because front() below must not be called on an empty list.
  ASSERT_EQ(notifications.scheduled().size(), 1u);
  const platform::ScheduledNotification& s = notifications.scheduled().front();
  EXPECT_EQ(s.id, 1234);
  EXPECT_EQ(s.channel_id, "DailyNotification");
  EXPECT_EQ(s.notification.title, "Torquebound Test");
  // Compared with the component's own text, so the wording may change freely. The next line rules
  // out that both are empty.
  EXPECT_EQ(s.notification.text, DailyNotification::Instance()->MessageText);
  EXPECT_FALSE(s.notification.text.empty());

  EXPECT_EQ(w.log().count("Notification: Daily Notification Canceled."), 1u);
  EXPECT_EQ(w.log().count("Notification: Scheduled Success."), 1u);
}

TEST(DailyNotification, FiresHoursAfterEachStartAndThenEveryHours) {
  for (int hours : {24, 6}) {
    SCOPED_TRACE(hours);
    World w(minute_frames());
    w.time().set_zone_offset_minutes(120);  // local time: the interval is the same in any zone
    revora::build_revora(w);
    // The instance exists only once build_revora has run, and the first frame reads Hours to
    // schedule, so the assignment has to sit between the two.
    DailyNotification::Instance()->Hours = hours;
    const std::int64_t started = w.time().now_utc().unix_ms;
    w.run_frames(1);
    // The first frame already moved the clock by a minute; the schedule counts from that moment.
    const std::int64_t scheduled = LocalNotifications::of(w).scheduled().front().scheduled_at.unix_ms;
    EXPECT_LE(scheduled - started, 60'000);
    ASSERT_TRUE(LocalNotifications::of(w).next_fire_time(1234));
    // The first firing is one full interval after scheduling, not at once: for 6 hours that is
    // 21,600,000 ms later.
    EXPECT_EQ(LocalNotifications::of(w).next_fire_time(1234)->unix_ms, scheduled + hours * kHourMs);

    // One hour more than 48, so that the firing due at 48 hours falls inside the run although
    // scheduling came up to a minute after the start.
    w.run_for(49.0 * 3600.0);
    std::vector<std::int64_t> firings, expected;
    for (const platform::NotificationDelivery& d : LocalNotifications::of(w).deliveries()) {
      EXPECT_TRUE(d.shown);
      firings.push_back(d.at.unix_ms);
    }
    // 24 hours gives k = 1 and 2, 6 hours gives k = 1 to 8. Comparing whole vectors checks the
    // number, the order and the exact time of the firings together.
    for (int k = 1; k * hours <= 48; ++k) expected.push_back(scheduled + k * hours * kHourMs);
    EXPECT_EQ(firings, expected);
  }
}

TEST(DailyNotification, ARefusedPermissionStillSchedules) {
  World w(minute_frames());
  // The answer must be in place before the first frame, when the permission is requested.
  LocalNotifications::of(w).policy.permission = platform::PermissionAnswer{platform::PermissionStatus::Denied};
  revora::build_revora(w);
  w.run_frames(1);
  ASSERT_EQ(LocalNotifications::of(w).scheduled().size(), 1u);
  EXPECT_TRUE(w.log().has("Notification: Scheduled Success."));
  w.run_for(25.0 * 3600.0);
  const std::vector<platform::NotificationDelivery> deliveries = LocalNotifications::of(w).deliveries();
  // Hours keeps its default here, and 25 hours hold exactly one firing. A refused permission does
  // not remove the delivery record, it only leaves shown false.
  ASSERT_EQ(deliveries.size(), 1u);
  EXPECT_FALSE(deliveries.front().shown) << "the platform does not show it";
}

TEST(DailyNotification, SchedulesOncePerRun) {
  {
    // The inner scope ends this world before the next one is made, so the two stand for separate
    // runs in one process.
    World w;
    revora::build_revora(w);
    w.run_frames(1);
    // Another copy of the component in the same run, as a later scene might carry.
    w.create("Another").add<DailyNotification>();
    w.run_frames(2);
    EXPECT_EQ(platform::Journal::of(w).count("notifications", "schedule"), 1u);
    EXPECT_EQ(w.log().count("Notification: Scheduled Success."), 1u);
  }
  // The once-only rule has to belong to the run: a flag that outlived the first world would make
  // this count 0.
  World next_run;
  revora::build_revora(next_run);
  next_run.run_frames(1);
  EXPECT_EQ(platform::Journal::of(next_run).count("notifications", "schedule"), 1u) << "a new run schedules again";
}

TEST(DailyNotification, ServiceFailuresAreLoggedAndTheRestStillRuns) {
  struct Case {
    const char* name;
    std::string cancel_error, schedule_error;
    std::vector<const char*> lines;
    // Entries left in the schedule after the first frame: a failed cancel does not stop the
    // scheduling, a failed schedule leaves nothing.
    std::size_t scheduled;
  };
  const std::vector<Case> cases = {
      {"cancel fails",
       "no binder",
       "",
       {"Notification: Exception in Scheduling...no binder", "Notification: Scheduled Success."},
       1},
      {"schedule fails",
       "",
       "alarm limit",
       {"Notification: Daily Notification Canceled.", "Notification: Exception in Creating...alarm limit"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    LocalNotifications::of(w).policy.cancel_error = c.cancel_error;
    LocalNotifications::of(w).policy.schedule_error = c.schedule_error;
    revora::build_revora(w);
    w.run_frames(1);
    for (const char* line : c.lines) EXPECT_TRUE(w.log().has(line)) << line;
    EXPECT_EQ(LocalNotifications::of(w).scheduled().size(), c.scheduled);
  }
}

}  // namespace
