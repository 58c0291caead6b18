/*
 * Turns game progress and paid ads into events for the telemetry service, and relays the service's
 * remote configuration update to a hook set by the game. One published helper lives across scenes;
 * on_start starts the service and then begins fetching the configuration. Progression reports
 * store the current level and, at a level start, reset the clock and ad counts. Power-up and ad
 * reports read that level, and paid ads raise the counts that the next non-start progression
 * report sends. So a level start has to be reported before the ads and results that belong to it.
 */
#include "revora/TelemetryHelper.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/settings/Settings.h"
#include "engine/text/ExactText.h"
#include "platform/services/TelemetryService.h"
#include "revora/Revora.h"

namespace revora {

// Reached by name from scenes, scripts and the inspector.
namespace {
using H = TelemetryHelper;
// LevelStartTime is exposed as ISO text and cannot be written by name, while the level values and
// ad counts can.
const engine::Registration<H> registration("TelemetryHelper", [](auto& t) {
  t.field("currentLevelNumber", &H::currentLevelNumber)
      .field("currentLevelType", &H::currentLevelType)
      .field("currentLevelStatus", &H::currentLevelStatus)
      .field("totalInterestitialAds", &H::totalInterestitialAds)
      .field("totalRewardedVideoAds", &H::totalRewardedVideoAds)
      .read_only("LevelStartTime", [](const H& h) { return h.LevelStartTime.iso(); })
      .op("logEvent", &H::logEvent)
      .op("logCustomEvent", &H::logCustomEvent)
      .op("logLevelProgression", &H::logLevelProgression)
      .op("logPowerUpUsage", &H::logPowerUpUsage)
      .op("fetchRemoteConfig", &H::fetchRemoteConfig);
});
}  // namespace

namespace {

using platform::TelemetryService;
using Parameters = std::vector<std::pair<std::string, std::string>>;
namespace text = engine::text;

constexpr const char* kGameKeySetting = "telemetry_game_key";
constexpr const char* kSecretKeySetting = "telemetry_secret_key";
constexpr const char* kHasIssues = "Telemetry has issues cannot log Event.";

// Called from on_start and again from isTelemetryInitialized whenever a report finds the service
// not yet started.
void start_service(engine::World& world) {
  engine::Settings& settings = engine::Settings::of(world);
  // The keys are secrets: revealed only to the service, which journals them masked.
  TelemetryService::of(world).initialize(settings.secret(kGameKeySetting).reveal(),
                                         settings.secret(kSecretKeySetting).reveal());
}

}  // namespace

engine::Published<TelemetryHelper> TelemetryHelper::instance_;

TelemetryHelper* TelemetryHelper::Instance() { return instance_.get(); }

void TelemetryHelper::on_create() {
  if (game_object().root().destroy_requested()) return;  // a later package tree on its way out
  // The first helper stays, because it holds the level state and the remote hook. The later one
  // removes its whole game object and returns before it is made persistent.
  if (TelemetryHelper* first = instance_.get(); first && first != this) {
    world().destroy(game_object());
    return;
  }
  instance_ = this;
  game_object().set_persistent();
  LevelStartTime = world().time().now_local();
}

void TelemetryHelper::on_start() {
  // A duplicate that removed itself in on_create is not the published instance, so it cannot start
  // the service a second time.
  if (instance_.get() != this || !enabled()) return;
  start_service(world());
  // The service may still be starting at this point; fetchRemoteConfig then does the waiting
  // through its own retries.
  fetchRemoteConfig();
}

void TelemetryHelper::log(std::string_view msg) const {
  world().log().info("Revora BB:: " + std::string(msg), log_context());
}

// Needs a facade in this same world with EnableTelemetry set; a facade of another world counts as
// disabled. Each refusal writes a log line, so callers return without logging again.
bool TelemetryHelper::enabled() {
  const Revora* f = Revora::Instance();
  if (f && &f->world() == &world() && f->EnableTelemetry) return true;
  log("Telemetry is DISABLED from Revora Prefab, Make sure you have enabled it before using.");
  return false;
}

// The call that restarts the service still answers false, even if the start finishes at once. The
// caller logs and drops that report instead of queueing it; a later report goes out once the
// service is up.
bool TelemetryHelper::isTelemetryInitialized() {
  if (TelemetryService::of(world()).is_initialized()) return true;
  start_service(world());
  return false;
}

void TelemetryHelper::logEvent(std::string_view eventName) {
  if (!enabled()) return;
  TelemetryService::of(world()).new_custom_event(std::string(eventName));
}

void TelemetryHelper::logCustomEvent(std::string_view eventName, std::string_view parameterName,
                                     std::string_view parameterValue) {
  if (!enabled()) return;
  // Without a parameter name the value is ignored and the event goes out with no parameters.
  if (parameterName.empty()) {
    TelemetryService::of(world()).new_custom_event(std::string(eventName));
    return;
  }
  TelemetryService::of(world()).new_custom_event(std::string(eventName),
                                                 {{std::string(parameterName), std::string(parameterValue)}});
}

// Stores the level first, then sends a custom event named after the status and, except for a skip,
// a progression event. The level is stored before the started check, so later power-up and ad
// reports carry it even when this report is dropped.
void TelemetryHelper::logLevelProgression(LevelStatus levelStatus, LevelType levelType, int LevelNumber,
                                          LevelFailReason levelFailReason) {
  if (!enabled()) return;
  currentLevelNumber = LevelNumber;
  currentLevelStatus = to_string(levelStatus);
  currentLevelType = to_string(levelType);
  // A level start resets the level's clock and ad counts even while the service is still
  // starting, so the next report of this level counts from here.
  if (levelStatus == LevelStatus::LevelStart) {
    LevelStartTime = world().time().now_local();
    totalInterestitialAds = 0;
    totalRewardedVideoAds = 0;
  }
  if (!isTelemetryInitialized()) {
    log(kHasIssues);
    return;
  }
  TelemetryService& service = TelemetryService::of(world());
  const std::string number = text::of(LevelNumber);
  Parameters parameters{{"LevelNo", number}, {"LevelType", currentLevelType}};
  // Time and ad counts describe a level that has been played, so a start leaves them out. Whole
  // seconds are sent, the rest cut off: a level failed 65,900 ms after its start, with one
  // interstitial and two rewarded ads paid, reports TimeTaken 65, InterWatched 1, RVWatched 2 and
  // a FailReason. The counts are not cleared here; only the next level start does that.
  if (levelStatus != LevelStatus::LevelStart) {
    const std::int64_t elapsed_ms = world().time().now_local().unix_ms - LevelStartTime.unix_ms;
    parameters.emplace_back("TimeTaken", text::of(elapsed_ms / 1000));
    parameters.emplace_back("InterWatched", text::of(totalInterestitialAds));
    parameters.emplace_back("RVWatched", text::of(totalRewardedVideoAds));
  }
  if (levelStatus == LevelStatus::LevelFailed) parameters.emplace_back("FailReason", to_string(levelFailReason));
  // The parameters are moved away here; the progression events below use only currentLevelType and
  // number, which stay intact.
  service.new_custom_event(currentLevelStatus, std::move(parameters));

  switch (levelStatus) {
    case LevelStatus::LevelStart:
      service.new_progression_event(platform::ProgressionKind::Started, currentLevelType, number);
      break;
    case LevelStatus::LevelFailed:
      service.new_progression_event(platform::ProgressionKind::Failed, currentLevelType, number);
      break;
    case LevelStatus::LevelComplete:
      service.new_progression_event(platform::ProgressionKind::Completed, currentLevelType, number);
      break;
    // A skipped level is reported by the custom event alone.
    case LevelStatus::LevelSkip:
      break;
  }
}

void TelemetryHelper::logPowerUpUsage(std::string_view PowerUpNameStanderdized, std::string_view powerUpNameAsPerGame) {
  if (!enabled()) return;
  if (!isTelemetryInitialized()) {
    log(kHasIssues);
    return;
  }
  // Before the first progression report these carry the initial values, level -1 and type
  // "Default".
  TelemetryService::of(world()).new_custom_event("PowerUpUsed", {{"StandardPowerUpName", std::string(PowerUpNameStanderdized)},
                                                                 {"LevelNo", text::of(currentLevelNumber)},
                                                                 {"LevelType", currentLevelType},
                                                                 {"GamePowerUpName", std::string(powerUpNameAsPerGame)}});
}

void TelemetryHelper::logMediationAdData(AdStatus adStatus, AdFormats adFormat, Placeholders placeholderName,
                                         const platform::AdInfo* mediationAdData) {
  if (!enabled()) return;
  if (!isTelemetryInitialized()) {
    log(kHasIssues);
    return;
  }
  const std::string status = to_string(adStatus);
  TelemetryService& service = TelemetryService::of(world());
  // Without ad data a shorter event is sent, with no placeholder, source, unit or revenue. It
  // returns before the counting below, so even an AdPaid status leaves the ad totals unchanged.
  if (!mediationAdData) {
    service.new_custom_event(status, {{"LevelNo", text::of(currentLevelNumber)},
                                      {"AdPlatform", "Mediation"},
                                      {"Currency", "USD"},
                                      {"LevelType", currentLevelType},
                                      {"AdFormat", to_string(adFormat)}});
    return;
  }
  service.new_custom_event(status, {{"Placeholder", to_string(placeholderName)},
                                    {"LevelNo", text::of(currentLevelNumber)},
                                    {"AdSource", mediationAdData->network_name},
                                    {"AdPlatform", "Mediation"},
                                    {"AdUnitName", mediationAdData->ad_unit_identifier},
                                    {"Currency", "USD"},
                                    {"Revenue", text::of(mediationAdData->revenue)},
                                    {"LevelType", currentLevelType},
                                    {"AdFormat", to_string(adFormat)}});
  log("Mediation Request Data Log Successful fir Telemetry for AdStatus " + status);
  // Other statuses, such as a click, only send their event. Counting them too would inflate the
  // watched totals of the level.
  if (adStatus == AdStatus::AdPaid) count_paid_ad(adFormat, placeholderName);
}

void TelemetryHelper::logAdNetworkData(AdFormats adFormat, Placeholders placeholderName,
                                       const platform::AdValue& adNetworkData) {
  if (!enabled()) return;
  if (!isTelemetryInitialized()) {
    log(kHasIssues);
    return;
  }
  // The amount comes from AnalyticsManager::paid_value, and the currency below is the one the ad
  // network names, where mediation reports state USD.
  const float revenue = AnalyticsManager::paid_value(adNetworkData);
  TelemetryService::of(world()).new_custom_event("AdPaid", {{"Placeholder", to_string(placeholderName)},
                                                            {"LevelNo", text::of(currentLevelNumber)},
                                                            {"AdPlatform", "AdNetwork"},
                                                            {"Currency", adNetworkData.currency_code},
                                                            {"Revenue", text::of(revenue)},
                                                            {"LevelType", currentLevelType},
                                                            {"AdFormat", to_string(adFormat)}});
  log("AdNetwork Request Data Log Successful for Telemetry for AdStatus AdPaid");
  count_paid_ad(adFormat, placeholderName);
}

// Reached only after the caller has passed the enabled and started checks, so an ad paid while the
// service is still starting is not counted.
void TelemetryHelper::count_paid_ad(AdFormats adFormat, Placeholders placeholderName) {
  TelemetryService& service = TelemetryService::of(world());
  switch (adFormat) {
    case AdFormats::RewardedVideo:
      ++totalRewardedVideoAds;
      service.new_tracked_ad_event(platform::TrackedAdKind::Reward, to_string(placeholderName));
      break;
    // Adds to the same total as a rewarded video, so one of each gives RVWatched 2, but sends no
    // tracked ad event.
    case AdFormats::RewardedInterestitial:
      ++totalRewardedVideoAds;
      break;
    case AdFormats::Interestitial:
      ++totalInterestitialAds;
      service.new_tracked_ad_event(platform::TrackedAdKind::Interstitial, to_string(placeholderName));
      break;
    case AdFormats::Banner:
      service.new_tracked_ad_event(platform::TrackedAdKind::Banner, to_string(placeholderName));
      break;
    // These formats change neither total and send no tracked event; their custom event has already
    // gone out.
    case AdFormats::MedRect:
    case AdFormats::OpenAd:
      break;
  }
}

// Replaces any earlier hook, and an empty function clears it. While telemetry is disabled the call
// changes nothing.
void TelemetryHelper::setRemoteConfigOnSuccess(std::function<void()> SuccessMethod) {
  if (!enabled()) return;
  remoteSuccess_ = std::move(SuccessMethod);
}

void TelemetryHelper::fetchRemoteConfig() {
  if (!enabled()) return;
  TelemetryService& service = TelemetryService::of(world());
  // Each retry runs this method from the top, so the setting, the service and the network are
  // checked again. With the network unreachable no retry is scheduled, and the fetch then waits
  // for another call.
  if (!service.is_initialized()) {
    log("Remote Failed. Trying Again.");
    if (world().device().reachability != engine::NetworkReachability::NotReachable)
      world().after_game(kFetchRetrySeconds, [this] { fetchRemoteConfig(); }, this);
    return;
  }
  log("Fetching Telemetry Remote Values");
  // The hook is looked up when the update arrives, not when it is requested, so one set in between
  // is still called. The weak handle covers a helper destroyed before then.
  service.remote_configs_update([self = engine::Ref<TelemetryHelper>(this)] {
    TelemetryHelper* helper = self.get();
    if (!helper) return;
    helper->log("Telemetry Update Started");
    if (helper->remoteSuccess_)
      helper->remoteSuccess_();
    else
      helper->log("Telemetry Remote Values are not Set.");
    helper->log("Telemetry Update End");
  });
}

}  // namespace revora
