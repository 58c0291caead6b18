/*
 * Elects the one live facade and runs what it holds itself: settings, connectivity test, init
 * guard, open-ad pause, toast and log. Instance() and on_create() write the same static slot, so
 * whichever fills it first decides which object stays. Once-per-run facts live in a world
 * extension, while the settings and the pause flag live on the facade. Messages go through log(),
 * so EnableLogs governs them, and package_log() gives callers without a facade a way to write too.
 */
#include "revora/Revora.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/World.h"
#include "platform/services/Toast.h"

namespace revora {

namespace {

// Once-only lines of one run. Kept per world rather than on the facade, so a new world starts
// afresh and a second facade of the same run does not repeat them.
struct RunOnce {
  explicit RunOnce(engine::World&) {}
  bool logs_disabled_written = false;
  bool connection_loss_seen = false;
};

// "std::runtime_error: what" — the type as well as the message, as an exception's full text.
std::string full_text(const std::exception& e) {
  // typeid on a reference to a polymorphic class yields the dynamic type, so a runtime_error
  // passed as std::exception is still named as runtime_error.
  const char* mangled = typeid(e).name();
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. On failure it
  // returns null and the raw name is used: "St13runtime_error" instead of "std::runtime_error".
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string text = status == 0 && demangled ? demangled.get() : mangled;
  return text + ": " + e.what();
}

}  // namespace

engine::Published<Revora> Revora::instance_;

Revora* Revora::Instance() {
  if (Revora* live = instance_.get()) return live;
  engine::World* world = engine::World::current();
  if (!world) return nullptr;
  for (Revora* candidate : world->find_components<Revora>()) {
    if (candidate->game_object().destroy_requested()) continue;  // a later copy on its way out
    instance_ = candidate;
    candidate->game_object().set_persistent();
    return candidate;
  }
  return nullptr;
}

void Revora::on_create() {
  // Reads the slot directly, since Instance() could search the scene and publish another copy. If
  // Instance() already published this object, first equals this and set-up continues normally.
  if (Revora* first = instance_.get(); first && first != this) {
    world().destroy(game_object());
    return;
  }
  instance_ = this;
  game_object().set_persistent();
  // Counts creation as ad activity: with adTimerInter at 30, the interval check refuses
  // interstitials for the first 30 seconds.
  lastAdShownTime = world().time().now_utc();

  if (!EnableTelemetry || (TelemetryHelperObj && TelemetryHelperObj->active_self())) {
    log("Telemetry is Disabled from Revora Prefab. If you intend to use it you must ENABLE it.");
    return;
  }
  if (!TelemetryHelperObj) {
    log("TelemetryHelperObj is not set; the second analytics service stays off.");
    return;
  }
  TelemetryHelperObj->set_active(true);
  log("Telemetry Enabled from Awake");
  hand_over_pending_telemetry_hook();
}

void Revora::on_update() {
  run_requested_analytics_start();
  book_pending_revenue();
}

// Overwrites these fields unconditionally, so values set earlier are lost. EnableTelemetry is not
// among them; on_create() has only the scene's value to go by.
void Revora::apply_config(const AdType& config) {
  EnableLogs = config.SDKEnableLogs;
  DoubleBannerAds = config.SDKDoubleBannerAds;
  EnableQualityControl = config.SDKEnableQualityControl;
  adTimerInter = config.SDK_adTimerInter;
  enableAnalyticsLogs = config.SDKEnableAnalyticsLogs;
  maxWaitToShowOpenAd = static_cast<float>(config.SDKmaxWaitToShowOpenAd);
  UserReviewLevelNo = config.UserReviewLevelNo;
  isTestModeEnabled = config.SDKTestMode;
  EnableNoInternetCheck = config.SDKEnableNoInternetCheck;
  LogAttributionExtraEvents = config.LogAttributionExtraEvents;
  EnableAdBreak = config.SDKEnableAdBreak;
  AdBreakTimer = config.SDKAdBreakTimer;
  byPassCutomRateUsDialog = config.byPassCutomRateUsDialog;
  EnableForceUpdate = config.SDKEnableForceUpdate;
}

bool Revora::isInternetAvailable() {
  if (world().device().reachability != engine::NetworkReachability::NotReachable) {
    log("Network Aavailable.");
    return true;
  }
  // Once per run, however often the connection is tested.
  if (first_connection_loss()) logEvent("NoInternetConnection");
  if (!EnableNoInternetCheck) {
    log("No Internet Dialog is Disabled.");
    return true;
  }
  if (!NoInternetDialog) {
    // Slowing time without the dialog would leave the player no way back to full speed.
    log("NoInternetDialog is not set; the no-connection dialog cannot be shown.");
    return false;
  }
  NoInternetDialog->set_active(true);
  world().time().set_time_scale(kNoInternetTimeScale);
  return false;
}

bool Revora::first_connection_loss() {
  RunOnce& once = world().extension<RunOnce>();
  if (once.connection_loss_seen) return false;
  once.connection_loss_seen = true;
  return true;
}

bool Revora::require_init_call() {
  if (AdsSDKInitialized) return true;
  log("!!!!SDK is not Initialized. Make sure you have called init funtion.!!!");
  world().device().quit();
  // Returning false also stops the caller's ad call, should quit() return before the application
  // ends.
  return false;
}

void Revora::pauseOpenAdsTemporarily() {
  openAdsPaused_ = true;
  log("Temporary OpenAds Paused Enabled");
}

void Revora::enableOpenAdsWhichWereTemporarilyPaused() {
  log("Call sent to Enable Temporary OpenAds Paused");
  // Restarts the countdown: releases at 0 and 10 seconds end the pause at 25, not 15.
  if (openAdsRelease_.valid()) world().scheduler().cancel(openAdsRelease_);
  openAdsRelease_ = world().after_game(
      kOpenAdPauseSeconds,
      [this] {
        openAdsPaused_ = false;
        // Clears the handle of the call that has just run, so the next release does not try to
        // cancel it.
        openAdsRelease_ = {};
        log("Temporary OpenAds Paused Disabled");
      },
      this);
}

void Revora::_ShowAndroidToastMessage(std::string_view message) {
  platform::Toast& toast = platform::Toast::of(world());
  if (!toast.has_host_activity()) return;
  toast.show(std::string(message), platform::Toast::kLengthShort);
}

void Revora::log(std::string_view msg) {
  if (EnableLogs) {
    world().log().info("Revora: " + std::string(msg), log_context());
    return;
  }
  RunOnce& once = world().extension<RunOnce>();
  if (once.logs_disabled_written) return;
  once.logs_disabled_written = true;
  world().log().info("Revora: All Logs are Disabled", log_context());
}

void Revora::LogException(const std::exception* e, std::optional<std::string_view> msg) {
  if (msg) log("Exception Helper Message: " + std::string(*msg));
  if (e) log("Exception: " + full_text(*e));
}

void package_log(engine::World& world, std::string_view msg) {
  // The slot is static and may hold a facade of another world, whose log would be the wrong
  // destination.
  if (Revora* facade = Revora::Instance(); facade && &facade->world() == &world) {
    facade->log(msg);
    return;
  }
  world.log().info("Revora: " + std::string(msg));
}

}  // namespace revora
