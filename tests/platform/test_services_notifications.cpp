/*
 * Tests local notifications, toasts and the quality control class against the simulated clock of a
 * World. Notifications go through permission, channel and scheduling, and are then delivered as
 * time passes; long spans are covered by making each frame stand for many seconds. Toasts queue
 * and take turns on screen, while quality control depends on create being called before start.
 * Results are read from the services' own lists and from the journal.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "platform/services/Journal.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/QualityControl.h"
#include "platform/services/Toast.h"

using namespace platform;
using engine::DateTime;

namespace {

// The daily flow: permission, channel, cancel all, one repeating notification `hours` from now.
void schedule_daily(engine::World& world, int hours) {
  // A failed ASSERT in here leaves only this helper, not the calling test, which goes on with
  // whatever was set up so far.
  LocalNotifications& n = LocalNotifications::of(world);
  n.request_permission(LocalNotifications::kPostPermission);
  n.register_channel({"DailyNotification", "DailyNotificationCH", Importance::Default, "Generic notifications"});
  // Clears what an earlier call scheduled, so that running the flow twice leaves one pending
  // notification instead of two.
  ASSERT_TRUE(n.cancel_all().ok);
  DateTime first = world.time().now_local();
  // Moves the first firing by whole hours in milliseconds: 24 hours add 86,400,000. The 64-bit
  // factor matters because a 32-bit product would overflow from 597 hours on.
  first.unix_ms += std::int64_t{hours} * 3'600'000;
  // The repeat interval is in seconds, unlike the millisecond timestamp above: 24 hours give
  // 86,400. The channel id must match the one registered, or the notification is not shown.
  ASSERT_TRUE(n.send_notification({"Torquebound", "Come back", first, hours * 3600.0}, "DailyNotification", 1234).ok);
}

TEST(Notifications, PermissionIsAskedOnceAndAnsweredLater) {
  engine::World world;
  LocalNotifications& n = LocalNotifications::of(world);
  n.policy.permission = PermissionAnswer{.answer = PermissionStatus::Denied, .delay = 0.5};
  std::vector<PermissionStatus> answers;
  n.request_permission(LocalNotifications::kPostPermission, [&](PermissionStatus s) { answers.push_back(s); });
  EXPECT_EQ(n.permission_status(), PermissionStatus::NotRequested);
  world.run_for(0.6);
  // The policy now says Allowed, yet the second request must still report Denied. This shows that
  // the stored answer is returned and the policy is not asked again.
  n.policy.permission = PermissionAnswer{.answer = PermissionStatus::Allowed};
  n.request_permission(LocalNotifications::kPostPermission, [&](PermissionStatus s) { answers.push_back(s); });
  world.step();
  EXPECT_EQ(answers, (std::vector<PermissionStatus>{PermissionStatus::Denied, PermissionStatus::Denied}))
      << "a refusal stands";
  EXPECT_FALSE(n.has_permission());
}

TEST(Notifications, ADailyNotificationFiresEveryIntervalAfterTheStart) {
  engine::World world;
  world.time().set_start_moment(DateTime::from_civil(2026, 5, 1, 9, 30).unix_ms);
  // The start moment of 09:30 has no offset, so with a zone 60 minutes ahead the local clock
  // begins at 10:30. That is the hour expected in the firing times below.
  world.time().set_zone_offset_minutes(60);
  schedule_daily(world, 24);
  LocalNotifications& n = LocalNotifications::of(world);
  // Gives the permission answer time to arrive. The notification was scheduled before this second
  // passed, so its firing time stays at exactly 10:30:00.
  world.run_for(1);
  ASSERT_TRUE(n.has_permission());
  EXPECT_EQ(n.next_fire_time(1234)->iso(), "2026-05-02T10:30:00") << "24 hours on, shown in local time";
  EXPECT_TRUE(n.deliveries().empty());
  const JournalEntry* channel = Journal::of(world).last("notifications", "register_channel");
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(channel->field("name"), "DailyNotificationCH");
  EXPECT_EQ(channel->field("importance"), "Default");
  EXPECT_EQ(channel->field("description"), "Generic notifications");

  // One frame per minute covers three days in about 4,320 steps.
  world.time().set_real_frame_length(60.0);
  world.run_for(3 * 24 * 3600.0);
  const auto deliveries = n.deliveries();
  // Firings fall 24, 48 and 72 hours after scheduling, and the clock now stands just past the
  // third. The next one is therefore due on the fifth of May.
  ASSERT_EQ(deliveries.size(), 3u);
  for (const auto& d : deliveries) EXPECT_TRUE(d.shown);
  EXPECT_EQ(deliveries[2].at.iso(), "2026-05-04T10:30:00");
  EXPECT_EQ(n.next_fire_time(1234)->iso(), "2026-05-05T10:30:00");
}

TEST(Notifications, ANewStartReplacesThePendingNotification) {
  engine::World world;
  LocalNotifications& n = LocalNotifications::of(world);
  schedule_daily(world, 24);
  world.time().set_real_frame_length(60.0);
  // Ten hours in, the first notification is still 14 hours from firing, so the second run has
  // something pending to replace.
  world.run_for(10 * 3600.0);
  schedule_daily(world, 24);
  ASSERT_EQ(n.scheduled().size(), 1u);
  // The 24 hours count from the second scheduling, so each new start pushes the notification back
  // instead of keeping the old time.
  EXPECT_EQ(n.next_fire_time(1234)->unix_ms, n.scheduled()[0].scheduled_at.unix_ms + 24 * 3'600'000);
  EXPECT_EQ(Journal::of(world).count("notifications", "cancel_all"), 2u);
}

TEST(Notifications, NothingShowsWithoutPermissionOrChannel) {
  struct Case {
    const char* name;
    PermissionStatus answer;
    bool register_channel;
    bool shown;
  };
  for (const Case c : {Case{"allowed", PermissionStatus::Allowed, true, true},
                       Case{"refused", PermissionStatus::Denied, true, false},
                       Case{"no channel", PermissionStatus::Allowed, false, false}}) {
    SCOPED_TRACE(c.name);
    engine::World world;
    LocalNotifications& n = LocalNotifications::of(world);
    n.policy.permission = PermissionAnswer{.answer = c.answer};
    n.request_permission(LocalNotifications::kPostPermission);
    if (c.register_channel) n.register_channel({"ch", "Channel"});
    DateTime at = world.time().now_local();
    at.unix_ms += 60'000;
    // No interval makes this a one-shot, due 60 seconds from now. Scheduling succeeds in all three
    // cases; a missing permission or channel matters only at delivery.
    ASSERT_TRUE(n.send_notification({"t", "x", at, std::nullopt}, "ch", 1).ok);
    world.time().set_real_frame_length(1.0);
    world.run_for(600);
    const auto d = n.deliveries();
    // A notification that could not be shown is still recorded as a delivery, so the shown flag
    // must be checked and not just the number of entries.
    ASSERT_EQ(d.size(), 1u) << "a one-shot fires once";
    EXPECT_EQ(d[0].shown, c.shown);
    // Once a one-shot has fired, shown or not, there is no further firing time to report.
    EXPECT_FALSE(n.next_fire_time(1));
  }
}

TEST(Notifications, SchedulingAndCancellingFailuresAreReported) {
  engine::World world;
  LocalNotifications& n = LocalNotifications::of(world);
  // Queues an error for one later call. The first send uses it up, which is why the last send in
  // this test succeeds.
  n.policy.schedule_error.then("alarm service unavailable");
  n.policy.cancel_error.then("not allowed");
  const NotificationResult cancel = n.cancel_all();
  EXPECT_FALSE(cancel.ok);
  EXPECT_EQ(cancel.error, "not allowed");
  const NotificationResult sent = n.send_notification({"t", "x", world.time().now_local(), 3600.0}, "ch", 5);
  EXPECT_FALSE(sent.ok);
  EXPECT_EQ(sent.error, "alarm service unavailable");
  EXPECT_TRUE(n.scheduled().empty());
  // The queued error is already spent here, so this refusal comes from the zero interval itself.
  EXPECT_FALSE(n.send_notification({"t", "x", world.time().now_local(), 0.0}, "ch", 5).ok) << "zero interval";
  EXPECT_TRUE(n.send_notification({"t", "x", world.time().now_local(), 3600.0}, "ch", 5).ok) << "queue used up";
}

TEST(Notifications, NextTimeOfDay) {
  struct Case {
    DateTime after;
    int hour, minute;
    const char* expected;  // local
  };
  // The result must lie strictly after the given moment: asked at 19:00 for 19:00, it gives the
  // next day. The last row crosses a year: from 23:30 on 31 December, 00:15 falls on 1 January
  // 2027.
  const std::vector<Case> cases = {
      {DateTime::from_civil(2026, 5, 1, 9, 0, 0, 120), 19, 0, "2026-05-01T19:00:00"},
      {DateTime::from_civil(2026, 5, 1, 20, 0, 0, 120), 19, 0, "2026-05-02T19:00:00"},
      {DateTime::from_civil(2026, 5, 1, 19, 0, 0, 120), 19, 0, "2026-05-02T19:00:00"},  // strictly after
      {DateTime::from_civil(2026, 12, 31, 23, 30, 0, -300), 0, 15, "2027-01-01T00:15:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    const DateTime t = LocalNotifications::next_time_of_day(c.after, c.hour, c.minute);
    EXPECT_EQ(t.iso(), c.expected);
    // The result keeps the offset of the input, so the expected strings are in the caller's local
    // time, not in UTC.
    EXPECT_EQ(t.offset_minutes, c.after.offset_minutes);
  }
}

TEST(Toast, RecordedOnlyWithAHostActivity) {
  engine::World world;
  Toast& toast = Toast::of(world);
  EXPECT_TRUE(toast.show("Please Check Your Internet Connection Before Retrying."));
  // Without a host, show returns false and leaves no record, so the list stays at one entry and
  // last() still gives the first message.
  toast.host_activity_available = false;
  EXPECT_FALSE(toast.show("lost"));
  ASSERT_EQ(toast.shown().size(), 1u);
  EXPECT_EQ(toast.last()->message, "Please Check Your Internet Connection Before Retrying.");
  EXPECT_EQ(toast.last()->duration, Toast::kLengthShort);
}

// Two quick toasts: the second waits for the first to go, then stays for its own length.
TEST(Toast, QueuedToastsShowOneAfterAnotherForTheirLength) {
  engine::World world;
  Toast& toast = Toast::of(world);
  EXPECT_EQ(toast.on_screen(), nullptr);
  toast.show("first");                      // short: 2 s
  toast.show("second", Toast::kLengthLong);  // long: 3.5 s, after the first
  struct Probe {
    double at;
    const char* message;  // null: nothing on screen
  };
  // The probes sit on either side of each change: the first toast ends at 2.0 and the second at
  // 2.0 + 3.5 = 5.5. They must be in rising order, because the clock is never set back between
  // them.
  const Probe probes[] = {{0.5, "first"}, {1.9, "first"}, {2.1, "second"}, {5.4, "second"}, {5.6, nullptr}};
  for (const Probe& p : probes) {
    // Waits for an absolute time rather than running for a difference, so frame overshoot does not
    // add up from probe to probe.
    world.run_until([&] { return world.time().real_time() >= p.at; }, 10);
    SCOPED_TRACE(p.at);
    const ToastRecord* t = toast.on_screen();
    if (!p.message) {
      EXPECT_EQ(t, nullptr);
    } else {
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->message, p.message);
    }
  }
  EXPECT_DOUBLE_EQ(Toast::length_seconds(7), 2.0) << "any other code is short";
}

TEST(QualityControlClass, StartsOnlyAfterCreateAndFailsWhenAbsent) {
  {
    engine::World world;
    EXPECT_FALSE(QualityControl::start(world)) << "not created yet";
    EXPECT_TRUE(QualityControl::create(world));
    EXPECT_TRUE(QualityControl::start(world));
    EXPECT_TRUE(QualityControl::of(world).started());
    // The refused first start counts as well: start, create and start make three static calls.
    EXPECT_EQ(Journal::of(world).count("native", "call_static"), 3u);
  }
  engine::World world;
  // With the class absent, create fails too, so the start after it is refused and started() stays
  // false.
  QualityControl::of(world).class_present = false;
  EXPECT_FALSE(QualityControl::create(world));
  EXPECT_FALSE(QualityControl::start(world));
  EXPECT_FALSE(QualityControl::of(world).started());
}

}  // namespace
