/*
 * Runs an in-app update from the availability check to the install, and holds back the facade's
 * open ads while the update request is running. A check that succeeds leads straight into starting
 * the update; from there on_update polls the request each frame and moves on to completion once it
 * is done. A failed check is logged and ends the attempt.
 */
#include "revora/AppUpdateManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/text/ExactText.h"
#include "revora/Revora.h"

namespace revora {

// Reached by name from scenes, scripts and the inspector.
namespace {
const engine::Registration<AppUpdateManager> registration("AppUpdateManager", [](auto& t) {
  t.read_only("updating", &AppUpdateManager::updating)
      .op("startCheckingForAnUpdate", &AppUpdateManager::startCheckingForAnUpdate);
});
}  // namespace

engine::Published<AppUpdateManager> AppUpdateManager::instance_;

void AppUpdateManager::on_create() {
  // The first manager created keeps the slot; a later one, or one whose root is already being
  // destroyed, leaves it untouched.
  if (game_object().root().destroy_requested() || instance_) return;
  instance_ = this;
}

void AppUpdateManager::startCheckingForAnUpdate() {
  appUpdateManager_ = &platform::InAppUpdate::of(world());
  // The answer comes on a later frame; the manager may be gone by then.
  engine::Ref<AppUpdateManager> self(this);
  appUpdateManager_->get_app_update_info(
      [self](platform::AppUpdateErrorCode error, const platform::AppUpdateInfo& info) {
        AppUpdateManager* manager = self.get();
        if (!manager) return;
        if (error != platform::AppUpdateErrorCode::NoError) {
          package_log(manager->world(),
                      std::string("App Update Check Failed with Error: ") + platform::update_error_name(error));
          return;
        }
        manager->check_succeeded(info);
      });
}

void AppUpdateManager::check_succeeded(const platform::AppUpdateInfo& info) {
  appUpdateInfo_ = info;
  // A flexible update downloads while the app stays in use, so installing it needs the separate
  // complete_update call.
  appUpdateOptions_ =
      platform::AppUpdateOptions{platform::AppUpdateType::Flexible, /*allow_asset_pack_deletion=*/false};
  // An absent staleness leaves a blank in the log line, whereas a value of 0 prints as 0.
  const std::string staleness = info.staleness_days ? engine::text::of(*info.staleness_days) : std::string();
  package_log(world(), "App Update Check is Successful.Starting Update Logic with Staneless Days: " + staleness +
                           " and Priroty: " + engine::text::of(info.priority));
  start_update();
}

void AppUpdateManager::start_update() {
  // Dereferences the stored info, so check_succeeded must have filled it first.
  request_ = appUpdateManager_->start_update(*appUpdateInfo_, appUpdateOptions_);
  package_log(world(), "App Update Started.");
  if (Revora* facade = Revora::Instance()) facade->pauseOpenAdsTemporarily();
}

void AppUpdateManager::on_update() {
  if (!request_ || !request_->is_done()) return;
  // Cleared before completing, so the next frame returns early and completion is requested once
  // per request.
  request_.reset();
  package_log(world(), "App Update Finished.");
  complete_update();
}

void AppUpdateManager::complete_update() {
  // Lifts the pause set in start_update before asking for the install, so open ads are enabled
  // again even when completion fails.
  if (Revora* facade = Revora::Instance()) facade->enableOpenAdsWhichWereTemporarilyPaused();
  engine::Ref<AppUpdateManager> self(this);
  // A completion that installs restarts the app and never answers; any answer is a failure.
  appUpdateManager_->complete_update([self](platform::AppUpdateErrorCode error) {
    if (AppUpdateManager* manager = self.get())
      package_log(manager->world(), std::string("Update Failed with Error: ") + platform::update_error_name(error));
  });
}

}  // namespace revora
