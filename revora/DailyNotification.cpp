/*
 * Replaces pending local notifications with a single repeating one, once per process. Creation
 * publishes the first live instance, but scheduling does not depend on being that instance: the
 * first component to start outside a root that is being destroyed does the work, and the
 * process-wide flag turns later starts away. The channel is registered before the send, which
 * refers to it by id.
 */
#include "revora/DailyNotification.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/settings/Settings.h"
#include "platform/services/LocalNotifications.h"

namespace revora {

// Reached by name from scenes, scripts and the inspector.
namespace {
using N = DailyNotification;
const engine::Registration<N> registration("DailyNotification", [](auto& t) {
  t.field("channelID", &N::channelID)
      .field("channelName", &N::channelName)
      .field("NotificationID", &N::NotificationID)
      .field("Hours", &N::Hours)
      .field("MessageText", &N::MessageText)
      .read_only("done", [](const N&) { return N::done.get(); });
});
}  // namespace

namespace {
constexpr const char* kProductNameSetting = "product_name";
constexpr std::int64_t kMsPerHour = 3'600'000;
}  // namespace

engine::Published<DailyNotification> DailyNotification::instance_;
engine::ProcessValue<bool> DailyNotification::done{false};

void DailyNotification::on_create() {
  if (game_object().root().destroy_requested() || instance_) return;
  instance_ = this;
}

void DailyNotification::on_start() {
  // A copy under a dying root leaves the flag alone, so a surviving copy can still schedule.
  if (game_object().root().destroy_requested() || done) return;
  schedule();
  // Set even after a refused send, which schedule() only logs; this run does not try again.
  done = true;
}

void DailyNotification::schedule() {
  platform::LocalNotifications& notifications = platform::LocalNotifications::of(world());
  engine::Log& log = world().log();

  notifications.request_permission(platform::LocalNotifications::kPostPermission);
  notifications.register_channel(
      platform::NotificationChannel{channelID, channelName, platform::Importance::Default, "Generic notifications"});

  // The call takes no id, so it is not limited to NotificationID. A failure does not stop the send
  // below.
  if (const platform::NotificationResult cancelled = notifications.cancel_all(); cancelled.ok)
    log.info("Notification: Daily Notification Canceled.", log_context());
  else
    log.info("Notification: Exception in Scheduling..." + cancelled.error, log_context());

  platform::LocalNotification notification;
  notification.title = engine::Settings::of(world()).text(kProductNameSetting);
  notification.text = MessageText;
  notification.fire_time = world().time().now_local();
  // Computed in 64 bits: 24 hours add 86,400,000 ms, while from 597 hours on the product would
  // overflow 32 bits.
  notification.fire_time.unix_ms += std::int64_t{Hours} * kMsPerHour;
  notification.repeat_seconds = static_cast<double>(Hours) * 3600.0;
  if (const platform::NotificationResult sent =
          notifications.send_notification(notification, channelID, NotificationID);
      sent.ok)
    log.info("Notification: Scheduled Success.", log_context());
  else
    log.info("Notification: Exception in Creating..." + sent.error, log_context());
}

}  // namespace revora
