#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "platform/services/ads/AdNetworkTypes.h"
#include "platform/services/mediation/MediationTypes.h"
#include "revora/AnalyticsManager.h"
#include "revora/Placeholders.h"

namespace revora {

// The package's side of the second analytics service: custom events with text parameters,
// progression events with the time taken and the ads watched during the level, ad events, and
// the service's own remote configuration, whose "updated" notification is relayed to the game.
//
// Sits on the facade's `TelemetryHelperObj`, which the facade switches on only when
// `EnableTelemetry` is set; every operation checks that setting again. Its lines go to the
// engine log with the prefix "Revora BB:: ", whatever the package's EnableLogs says.
class TelemetryHelper : public engine::Behaviour<TelemetryHelper> {
 public:
  using AdFormats = AnalyticsManager::AdFormats;
  using AdStatus = AnalyticsManager::AdStatus;
  using LevelStatus = AnalyticsManager::LevelStatus;
  using LevelType = AnalyticsManager::LevelType;
  using LevelFailReason = AnalyticsManager::LevelFailReason;

  // Scaled seconds before a remote fetch that found the service still starting is tried again.
  static constexpr double kFetchRetrySeconds = 3.0;

  // The live helper of the running world, or null.
  static TelemetryHelper* Instance();

  // Level values of the last progression report, which this service's reports carry.
  int currentLevelNumber = -1;
  std::string currentLevelType = "Default";
  std::string currentLevelStatus = "Default";
  // Paid ads since the last level start.
  int totalInterestitialAds = 0;
  int totalRewardedVideoAds = 0;
  // Local time of the last level start; the creation time at first.
  engine::DateTime LevelStartTime;

  // Publishes the first helper (a second one removes its own object) and stamps LevelStartTime.
  void on_create() override;
  // Starts the service with the build's keys, then fetches its remote configuration.
  void on_start() override;

  // True once the service has finished starting; otherwise starts it again and answers false.
  bool isTelemetryInitialized();

  void logEvent(std::string_view eventName);
  void logCustomEvent(std::string_view eventName, std::string_view parameterName, std::string_view parameterValue);
  void logLevelProgression(LevelStatus levelStatus, LevelType levelType, int LevelNumber,
                           LevelFailReason levelFailReason);
  void logPowerUpUsage(std::string_view PowerUpNameStanderdized, std::string_view powerUpNameAsPerGame);
  // Mediation ad data, called with data (AdClick, AdPaid); a paid one also counts the ad and
  // sends the ad event of its format.
  void logMediationAdData(AdStatus adStatus, AdFormats adFormat, Placeholders placeholderName,
                          const platform::AdInfo* mediationAdData);
  // A paid ad-network ad: its custom event, its count and its ad event.
  void logAdNetworkData(AdFormats adFormat, Placeholders placeholderName, const platform::AdValue& adNetworkData);

  // Remote configuration of this service.
  void setRemoteConfigOnSuccess(std::function<void()> SuccessMethod);
  void fetchRemoteConfig();
  bool hasRemoteConfigHook() const { return static_cast<bool>(remoteSuccess_); }

 private:
  static engine::Published<TelemetryHelper> instance_;

  bool enabled();
  void log(std::string_view msg) const;
  // Counts a paid ad and sends the ad event of its format (interstitial, reward, banner).
  void count_paid_ad(AdFormats adFormat, Placeholders placeholderName);

  std::function<void()> remoteSuccess_;
};

}  // namespace revora
