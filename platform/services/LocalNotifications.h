#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "platform/services/Scripted.h"

namespace engine {
class World;
}

namespace platform {

class Journal;

enum class PermissionStatus { NotRequested, Allowed, Denied };
const char* permission_status_name(PermissionStatus status);

enum class Importance { None, Low, Default, High };
// "None", "Low", "Default", "High".
const char* importance_name(Importance importance);

struct NotificationChannel {
  std::string id{};
  std::string name{};
  Importance importance = Importance::Default;
  std::string description{};
};

struct LocalNotification {
  std::string title{};
  std::string text{};
  engine::DateTime fire_time{};               // first firing
  std::optional<double> repeat_seconds{};     // none: fires once
};

struct ScheduledNotification {
  int id = 0;
  std::string channel_id{};
  LocalNotification notification;
  engine::DateTime scheduled_at{};
};

// One firing up to now, and whether the user saw it.
struct NotificationDelivery {
  int id = 0;
  engine::DateTime at{};
  bool shown = false;  // false without permission or on an unregistered channel
};

struct NotificationResult {
  bool ok = true;
  std::string error{};
};

struct PermissionAnswer {
  PermissionStatus answer = PermissionStatus::Allowed;
  double delay = 0.5;  // real seconds the system prompt is up
};

struct LocalNotificationsPolicy {
  Scripted<PermissionAnswer> permission{};
  Scripted<std::string> schedule_error{};  // empty: scheduling works
  Scripted<std::string> cancel_error{};    // empty: cancelling works
};

// Local notifications on the device: the notification permission, channels, scheduling (one
// shot or repeating, on the wall clock of the world) and cancelling. Firings are worked out from
// the wall clock when asked, so a test can run hours of time and read what was delivered.
class LocalNotifications {
 public:
  static constexpr const char* kPostPermission = "android.permission.POST_NOTIFICATIONS";

  explicit LocalNotifications(engine::World& world);
  static LocalNotifications& of(engine::World& world);

  LocalNotificationsPolicy policy;

  PermissionStatus permission_status(const std::string& permission = kPostPermission) const;
  bool has_permission(const std::string& permission = kPostPermission) const {
    return permission_status(permission) == PermissionStatus::Allowed;
  }
  // Answers on a later frame; a permission already answered is not asked again.
  void request_permission(const std::string& permission, std::function<void(PermissionStatus)> done = {});

  void register_channel(NotificationChannel channel);
  const NotificationChannel* channel(const std::string& id) const;

  NotificationResult cancel_all();
  // An id already scheduled is replaced.
  NotificationResult send_notification(LocalNotification notification, std::string channel_id, int id);

  const std::vector<ScheduledNotification>& scheduled() const { return scheduled_; }
  const ScheduledNotification* find(int id) const;
  // The next firing after the present moment, or none.
  std::optional<engine::DateTime> next_fire_time(int id) const;
  // Every firing from scheduling until now, in time order.
  std::vector<NotificationDelivery> deliveries() const;

  // The next moment on the local wall clock that shows hour:minute, strictly after `after`.
  static engine::DateTime next_time_of_day(const engine::DateTime& after, int hour, int minute);

 private:
  engine::World& world_;
  Journal& journal_;
  std::map<std::string, PermissionStatus> permissions_;
  std::map<std::string, NotificationChannel> channels_;
  std::vector<ScheduledNotification> scheduled_;
};

}  // namespace platform
