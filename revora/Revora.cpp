/*
 * Holds the facade's own part of the package: finding and publishing the single live object,
 * copying remote settings onto it, testing connectivity, pausing app-open ads, and writing toasts
 * and log lines. The first facade created or looked up is published and kept across scene loads,
 * and later lookups return it. Service callbacks leave their requests on the facade, and the
 * per-frame hook carries them out in a fixed order. Once-only flags live on the world, while the
 * other state sits in the facade's fields. The table near the top opens those fields and the front
 * doors to callers that know them by name.
 */
#include "revora/Revora.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "platform/services/Toast.h"
#include "platform/services/ads/AdSizeText.h"
#include "revora/StoreReviewManager.h"

namespace revora {

namespace {

// Once-only lines of one run. Kept per world rather than on the facade, so a new world starts
// afresh and a second facade of the same run does not repeat them.
struct RunOnce {
  // The world argument is not used: both flags simply start false for a new world.
  explicit RunOnce(engine::World&) {}
  // Stays set when logs are switched on again, so a second switch-off in the same run writes no
  // further notice.
  bool logs_disabled_written = false;
  // Not cleared when the network returns: losing it three times in one run still gives one event.
  bool connection_loss_seen = false;
};

// "std::runtime_error: what" — the type as well as the message, as an exception's full text.
std::string full_text(const std::exception& e) {
  // The argument is a reference to a polymorphic type, so typeid yields the thrown class, not
  // std::exception. A runtime_error with the message "disk full" comes out as "std::runtime_error:
  // disk full".
  const char* mangled = typeid(e).name();
  int status = 0;
  // The demangler allocates its result with malloc, so the owner must release it with std::free;
  // the default delete would be undefined behaviour.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  // A failed demangle falls back to the raw type name, so the message is still written.
  std::string text = status == 0 && demangled ? demangled.get() : mangled;
  return text + ": " + e.what();
}

// The facade reached by name: its settings, its run-time state through its get/set pairs, and
// its front doors with typed arguments (placements and banner positions by name or number).
// The game's callbacks have no text form: a call from a script passes none.
using R = Revora;
// The quoted names are the contract with callers by name: a C++ member can be renamed freely, but
// changing its string breaks those callers. MediationSDKKey has no entry here, so the key cannot
// be read or written through this table.
const engine::Registration<R> registration("Revora", [](auto& t) {
  // Settings bind straight to the public fields, so a write by name bypasses the setters. Run-time
  // state is private and goes through its get/set pairs; the two timestamps are exposed as ISO
  // text, for reading only.
  t.field("sdkVersion", &R::sdkVersion)
      .field("SplashSceneName", &R::SplashSceneName)
      .field("MainMenuSceneName", &R::MainMenuSceneName)
      .field("EnableTelemetry", &R::EnableTelemetry)
      .field("EnableLogs", &R::EnableLogs)
      .field("DoubleBannerAds", &R::DoubleBannerAds)
      .field("EnableNoInternetCheck", &R::EnableNoInternetCheck)
      .field("EnableBannerOnInit", &R::EnableBannerOnInit)
      .field("isChildDirected", &R::isChildDirected)
      .field("EnableQualityControl", &R::EnableQualityControl)
      .field("adTimerInter", &R::adTimerInter)
      .field("enableAnalyticsLogs", &R::enableAnalyticsLogs)
      .field("UserReviewLevelNo", &R::UserReviewLevelNo)
      .field("maxWaitToShowOpenAd", &R::maxWaitToShowOpenAd)
      .field("isTestModeEnabled", &R::isTestModeEnabled)
      .field("EnableForceUpdate", &R::EnableForceUpdate)
      .field("EnableAdBreak", &R::EnableAdBreak)
      .field("AdBreakTimer", &R::AdBreakTimer)
      .field("byPassCutomRateUsDialog", &R::byPassCutomRateUsDialog)
      .field("LogAttributionExtraEvents", &R::LogAttributionExtraEvents)
      .field("SDKsessionNumber", &R::SDKsessionNumber)
      .field("AdNetworkOpenAdID", &R::AdNetworkOpenAdID)
      .field("AdNetworkBannerID", &R::AdNetworkBannerID)
      .field("AdNetworkBigBannerID", &R::AdNetworkBigBannerID)
      .field("AdNetworkInterID", &R::AdNetworkInterID)
      .field("AdNetworkRVideoID", &R::AdNetworkRVideoID)
      .field("AdNetworkRVInterID", &R::AdNetworkRVInterID)
      .field("MediationOpenAdID", &R::MediationOpenAdID)
      .field("MediationBannerUnitID", &R::MediationBannerUnitID)
      .field("MediationBigBannerUnitID", &R::MediationBigBannerUnitID)
      .field("ApplovoinInterestitialUnitID", &R::ApplovoinInterestitialUnitID)
      .field("MediationInterestitialUnitIDWithoutAdNetwork", &R::MediationInterestitialUnitIDWithoutAdNetwork)
      .field("ApplovoinRewardedVideoUnitID", &R::ApplovoinRewardedVideoUnitID)
      .field("TelemetryHelperObj", &R::TelemetryHelperObj)
      .field("OpenAdBG", &R::OpenAdBG)
      .field("RateUsDialog", &R::RateUsDialog)
      .field("NoInternetDialog", &R::NoInternetDialog)
      .field("RVInterObj", &R::RVInterObj)
      // Run-time state
      .field("Placeholder_Banner", &R::getPlaceholder_Banner, &R::setPlaceholder_Banner)
      .field("Placeholder_BigBanner", &R::getPlaceholder_BigBanner, &R::setPlaceholder_BigBanner)
      .field("Placeholder_Inter", &R::getPlaceholder_Inter, &R::setPlaceholder_Inter)
      .field("Placeholder_RV", &R::getPlaceholder_RV, &R::setPlaceholder_RV)
      .field("Placeholder_RVInter", &R::getPlaceholder_RVInter, &R::setPlaceholder_RVInter)
      .field("Placeholder_OpenAd", &R::getPlaceholder_OpenAd, &R::setPlaceholder_OpenAd)
      .field("AdShowingAtTheMoment", &R::getAdShowingAtTheMoment, &R::setAdShowingAtTheMoment)
      .field("isBannerClicked", &R::getisBannerClicked, &R::setisBannerClicked)
      .field("AdsSDKInitialized", &R::getAdsSDKInitialized, &R::setAdsSDKInitialized)
      .field("SDKInitCallSent", &R::getSDKInitCallSent, &R::setSDKInitCallSent)
      .field("bannerCalledBeforeInit", &R::getbannerCalledBeforeInit, &R::setbannerCalledBeforeInit)
      .field("bannerBeingShown", &R::getbannerBeingShown, &R::setbannerBeingShown)
      .field("BigbannerBeingShown", &R::getBigbannerBeingShown, &R::setBigbannerBeingShown)
      .field("bannerHideCallSent", &R::getbannerHideCallSent, &R::setbannerHideCallSent)
      .field("bigBannerHideCallSent", &R::getbigBannerHideCallSent, &R::setbigBannerHideCallSent)
      .field("OpenAdCheck_BannerBeingShown", &R::getOpenAdCheck_BannerBeingShown, &R::setOpenAdCheck_BannerBeingShown)
      .field("OpenAdCheck_BigBannerBeingShown", &R::getOpenAdCheck_BigBannerBeingShown,
             &R::setOpenAdCheck_BigBannerBeingShown)
      .field("currentActiveSceneName", &R::getcurrentActiveSceneName,
             [](R& r, const std::string& v) { r.setcurrentActiveSceneName(v); })
      .read_only("lastAdShownTime", [](const R& r) { return r.getlastAdShownTime().iso(); })
      .read_only("SDKStartTime", [](const R& r) { return r.getSDKStartTime().iso(); })
      .read_only("isOpenAdsPaused", &R::isOpenAdsPaused)
      .read_only("init_call_done", &R::init_call_done)
      // Front doors
      .op("ShowInterestitial", [](R& r, Placeholders p) { r.ShowInterestitial(p); })
      .op("showRewardedVideoAds", [](R& r, Placeholders p) { r.showRewardedVideoAds(p, nullptr); })
      .op("showRVInter", [](R& r, Placeholders p) { r.showRVInter(p, nullptr); })
      .op("ShowBanner", &R::ShowBanner)
      .op("showBigBanner", &R::showBigBanner)
      .op("hideBanner", &R::hideBanner)
      .op("hideBigBanner", &R::hideBigBanner)
      .op("stopAdBreakLogic", &R::stopAdBreakLogic)
      .op("enabelRVInterAds", &R::enabelRVInterAds)
      .op("canShowInterBecauseOfTimeCheck", &R::canShowInterBecauseOfTimeCheck)
      .op("initRevora", &R::initRevora)
      .op("setMainmenuScene", &R::setMainmenuScene)
      .op("pauseOpenAdsTemporarily", &R::pauseOpenAdsTemporarily)
      .op("enableOpenAdsWhichWereTemporarilyPaused", &R::enableOpenAdsWhichWereTemporarilyPaused)
      .op("ShowRateUsDialog", &R::ShowRateUsDialog)
      .op("openReviewDialogByGoogle", &R::openReviewDialogByGoogle)
      .op("setUserReviewValue", &R::setUserReviewValue)
      .op("startCheckingForAnUpdate", &R::startCheckingForAnUpdate)
      .op("disableNoInternetDialog", &R::disableNoInternetDialog)
      .op("ATTStatusRecieved", &R::ATTStatusRecieved)
      .op("_ShowAndroidToastMessage", &R::_ShowAndroidToastMessage)
      .op("log", &R::log)
      .op("logEvent", &R::logEvent)
      .op("logEventWithStringValueParameter", &R::logEventWithStringValueParameter)
      .op("logEventWithIntValueParameter", &R::logEventWithIntValueParameter)
      .op("logLevelProgression", &R::logLevelProgression)
      .op("logPowerUpUsage", &R::logPowerUpUsage)
      .op("updateUserLevelLTV", &R::updateUserLevelLTV)
      .op("StartAnalyticsInitializations", &R::StartAnalyticsInitializations)
      .op("StartOpenAdLogic", &R::StartOpenAdLogic);
});
}  // namespace

// Filled by on_create or by a lookup in Instance(), whichever happens first.
engine::Published<Revora> Revora::instance_;

// A lookup may come before the facade's own on_create. It then publishes the first candidate
// found, and that candidate's on_create later sees itself as the published one and carries on,
// while other copies remove themselves.
Revora* Revora::Instance() {
  if (Revora* live = instance_.get()) return live;
  engine::World* world = engine::World::current();
  if (!world) return nullptr;
  for (Revora* candidate : world->find_components<Revora>()) {
    if (candidate->game_object().destroy_requested()) continue;  // a later copy on its way out
    // Publishing and persisting go together here as in on_create, so a facade found early also
    // survives the next scene load.
    instance_ = candidate;
    candidate->game_object().set_persistent();
    return candidate;
  }
  return nullptr;
}

void Revora::on_create() {
  // The comparison with this matters: a facade already published by Instance() must not destroy
  // itself. A real second copy returns before it touches the published pointer or any other state.
  if (Revora* first = instance_.get(); first && first != this) {
    world().destroy(game_object());
    return;
  }
  instance_ = this;
  game_object().set_persistent();
  // The interval between full-screen ads is measured from this stamp, so it also holds back the
  // first one: with adTimerInter at 30, none passes the time check in the first 30 seconds after
  // creation.
  lastAdShownTime = world().time().now_utc();

  if (!EnableTelemetry || (TelemetryHelperObj && TelemetryHelperObj->active_self())) {
    log("Telemetry is Disabled from Revora Prefab. If you intend to use it you must ENABLE it.");
    return;
  }
  if (!TelemetryHelperObj) {
    log("TelemetryHelperObj is not set; the second analytics service stays off.");
    return;
  }
  // The object is switched on before the hand-over, so a hook registered earlier reaches a helper
  // that is already active.
  TelemetryHelperObj->set_active(true);
  log("Telemetry Enabled from Awake");
  hand_over_pending_telemetry_hook();
}

void Revora::on_update() {
  run_requested_analytics_start();
  run_requested_store_review();  // the good rating's store review, between the two
  book_pending_revenue();
}

// Overwrites the scene values unconditionally; nothing is merged, so a setting changed by the game
// before this call is lost. EnableTelemetry is not among the copied settings and keeps its scene
// value.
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
  // This switch lives on the review manager, not on the facade. If there is no manager at this
  // moment the document's value is dropped, not kept for later.
  if (StoreReviewManager* review = StoreReviewManager::Instance())
    review->EnableInAppReview = config.SDKEnableInAppReview;
  LogAttributionExtraEvents = config.LogAttributionExtraEvents;
  EnableAdBreak = config.SDKEnableAdBreak;
  AdBreakTimer = config.SDKAdBreakTimer;
  byPassCutomRateUsDialog = config.byPassCutomRateUsDialog;
  EnableForceUpdate = config.SDKEnableForceUpdate;
}

// Callers read the result as "go on with the ad", not as "online": with the check off, an offline
// device still gets true.
bool Revora::isInternetAvailable() {
  // Tests the device's reported reachability only; no request is sent, so true does not prove that
  // a server answers.
  if (world().device().reachability != engine::NetworkReachability::NotReachable) {
    log("Network Aavailable.");
    return true;
  }
  // Once per run, however often the connection is tested.
  if (first_connection_loss()) logEvent("NoInternetConnection");
  // Comes after the event, so a lost connection is reported even when the dialog is switched off.
  if (!EnableNoInternetCheck) {
    log("No Internet Dialog is Disabled.");
    return true;
  }
  if (!NoInternetDialog) {
    // Slowing time without the dialog would leave the player no way back to full speed.
    log("NoInternetDialog is not set; the no-connection dialog cannot be shown.");
    // The ad call is still refused, but the game keeps its normal speed.
    return false;
  }
  NoInternetDialog->set_active(true);
  // Scaled timers slow down too: at 0.1, the 15-second open-ad release takes 150 real seconds
  // while the dialog stays up. disableNoInternetDialog restores the speed.
  world().time().set_time_scale(kNoInternetTimeScale);
  return false;
}

// Testing marks the loss as seen, so call it only when about to report one; a second call in the
// same world returns false.
bool Revora::first_connection_loss() {
  RunOnce& once = world().extension<RunOnce>();
  if (once.connection_loss_seen) return false;
  once.connection_loss_seen = true;
  return true;
}

// Callers must stop on false, because control comes back to them after the quit request.
bool Revora::require_init_call() {
  if (AdsSDKInitialized) return true;
  log("!!!!SDK is not Initialized. Make sure you have called init funtion.!!!");
  world().device().quit();
  return false;
}

// Only sets the flag and starts no timer: without a matching release the pause has no end.
void Revora::pauseOpenAdsTemporarily() {
  openAdsPaused_ = true;
  log("Temporary OpenAds Paused Enabled");
}

void Revora::enableOpenAdsWhichWereTemporarilyPaused() {
  log("Call sent to Enable Temporary OpenAds Paused");
  // Each release restarts the wait. Releases at 0 and 10 seconds end the pause at 25, not at 15,
  // because the first timer is cancelled.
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
  // Without a host activity the message is dropped silently, with no log line in its place.
  if (!toast.has_host_activity()) return;
  toast.show(std::string(message), platform::Toast::kLengthShort);
}

// EnableLogs is read on every call, so a change from the document or the game applies from the
// next message on.
void Revora::log(std::string_view msg) {
  if (EnableLogs) {
    world().log().info("Revora: " + std::string(msg), log_context());
    return;
  }
  RunOnce& once = world().extension<RunOnce>();
  if (once.logs_disabled_written) return;
  // Set before the notice is written; the caller's own message is lost, since the notice replaces
  // it.
  once.logs_disabled_written = true;
  world().log().info("Revora: All Logs are Disabled", log_context());
}

// The helper message goes first, so it introduces the exception's line; with both arguments absent
// nothing is written.
void Revora::LogException(const std::exception* e, std::optional<std::string_view> msg) {
  if (msg) log("Exception Helper Message: " + std::string(*msg));
  if (e) log("Exception: " + full_text(*e));
}

void package_log(engine::World& world, std::string_view msg) {
  // The published facade may belong to another world than the one passed in. Comparing the worlds
  // keeps the line in the right log and under the right EnableLogs setting.
  if (Revora* facade = Revora::Instance(); facade && &facade->world() == &world) {
    facade->log(msg);
    return;
  }
  // No facade means no EnableLogs to consult, so this line is written unconditionally.
  world.log().info("Revora: " + std::string(msg));
}

}  // namespace revora
