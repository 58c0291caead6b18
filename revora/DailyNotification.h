#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Statics.h"

namespace revora {

// One repeating local notification: at each app start the pending one is replaced by one that
// fires Hours hours later and then every Hours hours, titled with the product name from the
// build settings. Scheduled once per run, whichever copy of the component starts first. Its
// lines go to the engine log whatever the package's log setting says.
//
// A refused notification permission does not stop the schedule: delivery is the platform's
// business.
class DailyNotification : public engine::Behaviour<DailyNotification> {
 public:
  static DailyNotification* Instance() { return instance_.get(); }

  std::string channelID = "DailyNotification";
  std::string channelName = "DailyNotificationCH";
  int NotificationID = 1234;
  int Hours = 24;  // the interval, and the time from start to the first firing
  std::string MessageText;

  // Set once a run has scheduled its notification.
  static engine::ProcessValue<bool> done;

  void on_create() override;
  void on_start() override;

 private:
  static engine::Published<DailyNotification> instance_;

  void schedule();
};

}  // namespace revora
