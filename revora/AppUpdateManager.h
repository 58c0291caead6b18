#pragma once
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Statics.h"
#include "platform/services/InAppUpdate.h"

namespace revora {

// The flexible in-app update: check, start, then poll the running update every frame and
// complete it once it is done. App-open ads stay paused from the start of the update until it
// is done; the completion releases them. The service decides whether there is anything to
// install: the update is started after every successful check, and a refusal comes back as the
// update's own error.
//
// Completing a downloaded update installs it and restarts the app, so only a failed completion
// is ever heard of.
class AppUpdateManager : public engine::Behaviour<AppUpdateManager> {
 public:
  static AppUpdateManager* Instance() { return instance_.get(); }

  void on_create() override;
  void on_update() override;

  // Asks the service for the app's update information and, when it answers, starts the update.
  void startCheckingForAnUpdate();

  // Flexible, keeping asset packs.
  const platform::AppUpdateOptions& update_options() const { return appUpdateOptions_; }
  // The information of the last successful check, if any.
  const std::optional<platform::AppUpdateInfo>& update_info() const { return appUpdateInfo_; }
  bool updating() const { return request_ != nullptr; }

 private:
  static engine::Published<AppUpdateManager> instance_;

  void check_succeeded(const platform::AppUpdateInfo& info);
  void start_update();
  void complete_update();

  platform::InAppUpdate* appUpdateManager_ = nullptr;
  std::optional<platform::AppUpdateInfo> appUpdateInfo_;
  platform::AppUpdateOptions appUpdateOptions_{platform::AppUpdateType::Flexible, false};
  std::shared_ptr<const platform::UpdateRequest> request_;
};

}  // namespace revora
