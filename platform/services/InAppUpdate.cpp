/*
 * Simulates a store update from check to install, using scripted outcomes and real-time timers. A
 * successful check fills last_info_, which start_update requires before it shows the prompt. An
 * accepted flexible update reports progress step by step and then waits for a separate
 * complete_update, while an immediate one calls complete_update itself after the download. Callers
 * follow progress through the shared UpdateRequest, and downloaded_ and installed_ carry the
 * result between the stages.
 */
#include "platform/services/InAppUpdate.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "platform/services/Journal.h"

namespace platform {

namespace {
constexpr const char* kService = "update";
constexpr double kProgressStep = 0.1;  // real seconds between download progress reports
}  // namespace

const char* update_availability_name(UpdateAvailability availability) {
  switch (availability) {
    case UpdateAvailability::Unknown: return "Unknown";
    case UpdateAvailability::UpdateNotAvailable: return "UpdateNotAvailable";
    case UpdateAvailability::UpdateAvailable: return "UpdateAvailable";
    case UpdateAvailability::DeveloperTriggeredUpdateInProgress: return "DeveloperTriggeredUpdateInProgress";
  }
  return "Unknown";
}

const char* update_status_name(UpdateStatus status) {
  switch (status) {
    case UpdateStatus::Unknown: return "Unknown";
    case UpdateStatus::Pending: return "Pending";
    case UpdateStatus::Downloading: return "Downloading";
    case UpdateStatus::Downloaded: return "Downloaded";
    case UpdateStatus::Installing: return "Installing";
    case UpdateStatus::Installed: return "Installed";
    case UpdateStatus::Failed: return "Failed";
    case UpdateStatus::Canceled: return "Canceled";
  }
  return "Unknown";
}

// Enumerators other than NoError gain an "Error" prefix in the journal, and a value outside the
// enum is reported as an internal error.
const char* update_error_name(AppUpdateErrorCode code) {
  switch (code) {
    case AppUpdateErrorCode::NoError: return "NoError";
    case AppUpdateErrorCode::UpdateUnavailable: return "ErrorUpdateUnavailable";
    case AppUpdateErrorCode::UpdateNotAllowed: return "ErrorUpdateNotAllowed";
    case AppUpdateErrorCode::DownloadNotPresent: return "ErrorDownloadNotPresent";
    case AppUpdateErrorCode::InstallNotAllowed: return "ErrorInstallNotAllowed";
    case AppUpdateErrorCode::InstallUnavailable: return "ErrorInstallUnavailable";
    case AppUpdateErrorCode::InstallInProgress: return "ErrorInstallInProgress";
    case AppUpdateErrorCode::ApiNotAvailable: return "ErrorApiNotAvailable";
    case AppUpdateErrorCode::StoreNotFound: return "ErrorStoreNotFound";
    case AppUpdateErrorCode::InternalError: return "ErrorInternalError";
  }
  return "ErrorInternalError";
}

// Returns a fraction from 0 to 1: 25 of 100 bytes gives 0.25. An unknown or zero size gives 0
// instead of dividing by zero. The division is done in double because the byte counts are integers
// and would truncate.
float UpdateRequest::download_progress() const {
  if (total_bytes_ <= 0) return 0.0f;
  return static_cast<float>(static_cast<double>(bytes_downloaded_) / static_cast<double>(total_bytes_));
}

InAppUpdate::InAppUpdate(engine::World& world) : world_(world), journal_(Journal::of(world)) {}

InAppUpdate& InAppUpdate::of(engine::World& world) { return world.extension<InAppUpdate>(); }

void InAppUpdate::get_app_update_info(std::function<void(AppUpdateErrorCode, const AppUpdateInfo&)> done) {
  journal_.record(kService, "check");
  const UpdateCheckOutcome outcome = policy.check.next();
  world_.after_real(std::max(0.0, outcome.delay), [this, outcome, done = std::move(done)] {
    AppUpdateInfo info;
    if (outcome.error == AppUpdateErrorCode::NoError) {
      // Once an update has been installed, this overrides the scripted availability, so the same
      // world is not offered it again.
      info.availability = installed_ ? UpdateAvailability::UpdateNotAvailable : outcome.availability;
      const bool available = info.availability == UpdateAvailability::UpdateAvailable;
      // Details are filled in only for an available update. Otherwise version, priority and size
      // are zero, staleness is empty and both update types are disallowed.
      info.available_version_code = available ? outcome.version_code : 0;
      info.staleness_days = available ? outcome.staleness_days : std::nullopt;
      info.priority = available ? outcome.priority : 0;
      info.flexible_allowed = available;
      info.immediate_allowed = available;
      info.total_bytes = available ? outcome.total_bytes : 0;
      // Stored only when the check succeeds, so a failed check keeps the result of the previous
      // one.
      last_info_ = info;
    }
    journal_.record(kService, "checked",
                    {{"error", update_error_name(outcome.error)},
                     {"availability", update_availability_name(info.availability)},
                     {"staleness_days", info.staleness_days ? std::to_string(*info.staleness_days) : std::string{}},
                     {"priority", std::to_string(info.priority)}});
    if (done) done(outcome.error, info);
  });
}

// Sets done_, which lets start_update accept a new request after this one.
void InAppUpdate::finish(const std::shared_ptr<UpdateRequest>& request, UpdateStatus status,
                         AppUpdateErrorCode error) {
  request->status_ = status;
  request->error_ = error;
  request->done_ = true;
  journal_.record(kService, "update_finished",
                  {{"status", update_status_name(status)}, {"error", update_error_name(error)}});
}

// Returns the request at once, before anything is decided; even a refusal shows up in it later,
// through a timer. The caller keeps the pointer and polls it.
std::shared_ptr<const UpdateRequest> InAppUpdate::start_update(const AppUpdateInfo& info, AppUpdateOptions options) {
  const bool flexible = options.type == AppUpdateType::Flexible;
  journal_.record(kService, "start_update",
                  {{"type", flexible ? "Flexible" : "Immediate"},
                   {"allow_asset_pack_deletion", options.allow_asset_pack_deletion ? "true" : "false"}});
  auto request = std::make_shared<UpdateRequest>();
  request->total_bytes_ = info.total_bytes;

  AppUpdateErrorCode refusal = AppUpdateErrorCode::NoError;
  // The order decides which error is reported: a call made during a running download gives
  // InstallInProgress even if its info is also unavailable. After that, both the info passed in
  // and the last successful check must say an update is available, so an info object alone is not
  // enough.
  if (running_ && !running_->done_)
    refusal = AppUpdateErrorCode::InstallInProgress;
  else if (info.availability != UpdateAvailability::UpdateAvailable || !last_info_ ||
           last_info_->availability != UpdateAvailability::UpdateAvailable)
    refusal = AppUpdateErrorCode::UpdateUnavailable;
  else if (flexible ? !info.flexible_allowed : !info.immediate_allowed)
    refusal = AppUpdateErrorCode::UpdateNotAllowed;
  if (refusal != AppUpdateErrorCode::NoError) {
    // A refused request is never stored in running_, so it cannot displace the one in progress,
    // and it uses up no scripted flow outcome.
    world_.after_real(0.0, [this, request, refusal] { finish(request, UpdateStatus::Failed, refusal); });
    return request;
  }

  running_ = request;
  const UpdateFlowOutcome outcome = policy.flow.next();
  prompt_showing_ = true;
  journal_.record(kService, "prompt_shown");
  world_.after_real(std::max(0.0, outcome.prompt_delay), [this, request, outcome, flexible] {
    prompt_showing_ = false;
    if (!outcome.accepted) {
      journal_.record(kService, "declined");
      // Declining is the user's choice, not a fault, so the status is Canceled while the error
      // stays NoError.
      finish(request, UpdateStatus::Canceled, AppUpdateErrorCode::NoError);
      return;
    }
    journal_.record(kService, "accepted");
    request->status_ = UpdateStatus::Downloading;
    // The clock starts at acceptance, so time spent on the prompt does not count as download time.
    const double started = world_.time().real_time();
    const double seconds = std::max(0.0, outcome.download_seconds);
    const AppUpdateErrorCode error = outcome.download_error;
    if (flexible) {
      download_step(request, started, seconds, error);
    } else {
      // An immediate update downloads behind its own full-screen progress, then installs.
      world_.after_real(seconds, [this, request, error] {
        // A scripted download error appears after the full download time, as it does in the
        // flexible flow.
        if (error != AppUpdateErrorCode::NoError) {
          finish(request, UpdateStatus::Failed, error);
          return;
        }
        request->bytes_downloaded_ = request->total_bytes_;
        // Must be set before complete_update, which reads it immediately and would otherwise
        // choose DownloadNotPresent.
        downloaded_ = true;
        complete_update({});
      });
    }
  });
  return request;
}

// Reschedules itself until the time is up, measuring from the start instead of adding up steps, so
// late timers do not accumulate drift. With seconds at 0.25 it is due at about 0, 0.1, 0.2 and
// 0.25.
void InAppUpdate::download_step(std::shared_ptr<UpdateRequest> request, double started, double seconds,
                                AppUpdateErrorCode error) {
  const double elapsed = world_.time().real_time() - started;
  // The small tolerance absorbs floating-point rounding, which could otherwise leave a tiny
  // remainder and cause one more step. A duration of zero finishes on the first call.
  if (elapsed + 1e-9 >= seconds) {
    if (error != AppUpdateErrorCode::NoError) {
      finish(request, UpdateStatus::Failed, error);
      return;
    }
    request->bytes_downloaded_ = request->total_bytes_;
    downloaded_ = true;
    journal_.record(kService, "downloaded");
    // The request is done once downloaded; installing is a separate step the caller starts with
    // complete_update.
    finish(request, UpdateStatus::Downloaded, AppUpdateErrorCode::NoError);
    return;
  }
  const double part = seconds > 0 ? elapsed / seconds : 1.0;
  // Progress is linear in time: 0.5 of 2 seconds with 1000 bytes in total gives 250.
  request->bytes_downloaded_ = static_cast<std::int64_t>(part * static_cast<double>(request->total_bytes_));
  // The last wait is shortened to what remains, so 0.2 of 0.25 seconds waits 0.05 and not a full
  // step.
  world_.after_real(std::min(kProgressStep, seconds - elapsed),
                    [this, request, started, seconds, error] { download_step(request, started, seconds, error); });
}

void InAppUpdate::complete_update(std::function<void(AppUpdateErrorCode)> done) {
  journal_.record(kService, "complete_update", {{"downloaded", downloaded_ ? "true" : "false"}});
  const UpdateCompleteOutcome outcome = policy.complete.next();
  // Decided when the call is made, not when the delay ends. A missing download takes precedence
  // over the scripted error, though the scripted outcome has been consumed either way.
  const AppUpdateErrorCode error = !downloaded_ ? AppUpdateErrorCode::DownloadNotPresent : outcome.error;
  world_.after_real(std::max(0.0, outcome.delay), [this, error, done = std::move(done)] {
    if (error != AppUpdateErrorCode::NoError) {
      // downloaded_ is not cleared on failure, so an install that failed with a scripted error can
      // be tried again without a new download.
      journal_.record(kService, "complete_failed", {{"error", update_error_name(error)}});
      if (done) done(error);
      return;
    }
    // Installed: the app restarts, so the caller never hears back.
    downloaded_ = false;
    installed_ = true;
    if (running_) running_->status_ = UpdateStatus::Installed;
    journal_.record(kService, "installed");
    // Comes last, so the flags, the request status and the journal entry are in place before the
    // app is told to quit.
    world_.device().quit();
  });
}

}  // namespace platform
