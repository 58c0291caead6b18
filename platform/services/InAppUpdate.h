#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/services/Scripted.h"

namespace engine {
class World;
}

namespace platform {

class Journal;

enum class UpdateAvailability { Unknown, UpdateNotAvailable, UpdateAvailable, DeveloperTriggeredUpdateInProgress };
enum class AppUpdateType { Flexible, Immediate };
enum class UpdateStatus { Unknown, Pending, Downloading, Downloaded, Installing, Installed, Failed, Canceled };
enum class AppUpdateErrorCode {
  NoError,
  UpdateUnavailable,
  UpdateNotAllowed,
  DownloadNotPresent,
  InstallNotAllowed,
  InstallUnavailable,
  InstallInProgress,
  ApiNotAvailable,
  StoreNotFound,
  InternalError,
};
const char* update_availability_name(UpdateAvailability availability);
const char* update_status_name(UpdateStatus status);
const char* update_error_name(AppUpdateErrorCode code);

struct AppUpdateInfo {
  UpdateAvailability availability = UpdateAvailability::Unknown;
  int available_version_code = 0;
  std::optional<int> staleness_days{};  // days since the store has had the update; none if unknown
  int priority = 0;                   // 0..5
  bool flexible_allowed = false;
  bool immediate_allowed = false;
  std::int64_t total_bytes = 0;
};

struct AppUpdateOptions {
  AppUpdateType type = AppUpdateType::Flexible;
  bool allow_asset_pack_deletion = false;
};

// A running update request; the caller polls it every frame until it is done.
class UpdateRequest {
 public:
  bool is_done() const { return done_; }
  UpdateStatus status() const { return status_; }
  AppUpdateErrorCode error() const { return error_; }
  std::int64_t bytes_downloaded() const { return bytes_downloaded_; }
  std::int64_t total_bytes() const { return total_bytes_; }
  // 0..1 of the download.
  float download_progress() const;

 private:
  friend class InAppUpdate;
  bool done_ = false;
  UpdateStatus status_ = UpdateStatus::Pending;
  AppUpdateErrorCode error_ = AppUpdateErrorCode::NoError;
  std::int64_t bytes_downloaded_ = 0, total_bytes_ = 0;
};

struct UpdateCheckOutcome {
  AppUpdateErrorCode error = AppUpdateErrorCode::NoError;
  UpdateAvailability availability = UpdateAvailability::UpdateNotAvailable;
  int version_code = 2;
  std::optional<int> staleness_days{};
  int priority = 0;
  std::int64_t total_bytes = 20'000'000;
  double delay = 0.3;  // real seconds
};

struct UpdateFlowOutcome {
  bool accepted = true;            // the user's answer to the update prompt
  double prompt_delay = 1.0;       // real seconds the prompt is up
  double download_seconds = 3.0;   // real seconds of downloading
  AppUpdateErrorCode download_error = AppUpdateErrorCode::NoError;
};

struct UpdateCompleteOutcome {
  AppUpdateErrorCode error = AppUpdateErrorCode::NoError;
  double delay = 0.5;
};

struct InAppUpdatePolicy {
  Scripted<UpdateCheckOutcome> check{};
  Scripted<UpdateFlowOutcome> flow{};
  Scripted<UpdateCompleteOutcome> complete{};
};

// The in-app update service: check for an update, start a flexible (or immediate) update that
// the user accepts or declines and that then downloads, and complete it. A successful
// completion installs the update and restarts the app: the call never answers and the world
// quits, as the process would end.
class InAppUpdate {
 public:
  explicit InAppUpdate(engine::World& world);
  static InAppUpdate& of(engine::World& world);

  InAppUpdatePolicy policy;

  void get_app_update_info(std::function<void(AppUpdateErrorCode, const AppUpdateInfo&)> done);
  std::shared_ptr<const UpdateRequest> start_update(const AppUpdateInfo& info, AppUpdateOptions options);
  void complete_update(std::function<void(AppUpdateErrorCode)> done);

  bool update_downloaded() const { return downloaded_; }
  bool installed() const { return installed_; }
  bool prompt_showing() const { return prompt_showing_; }

 private:
  void finish(const std::shared_ptr<UpdateRequest>& request, UpdateStatus status, AppUpdateErrorCode error);
  void download_step(std::shared_ptr<UpdateRequest> request, double started, double seconds,
                     AppUpdateErrorCode error);

  engine::World& world_;
  Journal& journal_;
  std::optional<AppUpdateInfo> last_info_;
  std::shared_ptr<UpdateRequest> running_;
  bool downloaded_ = false, installed_ = false, prompt_showing_ = false;
};

}  // namespace platform
