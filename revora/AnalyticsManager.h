#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/registry/EnumNames.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/ads/AdNetworkTypes.h"
#include "platform/services/mediation/MediationTypes.h"
#include "revora/Placeholders.h"

namespace engine {
class World;
}

namespace revora {

class Revora;

// The package's side of the analytics service: named events with typed parameters, the
// structured ad-data reports, level progression and power-up reports, and the service's remote
// configuration (defaults, fetch, activation and what the package applies from it).
//
// One per world (`of(world)`), made on first use, so every run starts with analytics not ready,
// the start-up gate open and the built-in documents.
//
// Every report runs on the main thread; a service that is not ready makes the report log its
// line and send nothing (nothing is queued or retried). Revenue of paid ads is always booked on
// the facade, whatever the event settings say.
class AnalyticsManager {
 public:
  enum class AdFormats : int { Banner, MedRect, OpenAd, Interestitial, RewardedVideo, RewardedInterestitial };
  enum class AdStatus : int { AdRequest, AdClick, AdPaid, AdFailedToShow };
  enum class LevelStatus : int { LevelStart, LevelFailed, LevelComplete, LevelSkip };
  enum class LevelType : int { Classic, Boss, Multiplayer, Challenge, MetaGame, Puzzle, Mode1, Mode2, Mode3 };
  enum class LevelFailReason : int { NotApplicable, OutOfTime, OutOfMoves, Collided, OutOfHealth };
  enum class PowerUpNames : int {
    PowerUp1, PowerUp2, PowerUp3, PowerUp4, PowerUp5, PowerUp6, PowerUp7, PowerUp8, PowerUp9, PowerUp10
  };
  // The enumerations by their enumerators' names: what analytics receive, and what scripts write.
  static constexpr std::array<std::string_view, 6> kAdFormatsNames = {
      "Banner", "MedRect", "OpenAd", "Interestitial", "RewardedVideo", "RewardedInterestitial"};
  static constexpr std::array<std::string_view, 4> kAdStatusNames = {"AdRequest", "AdClick", "AdPaid",
                                                                     "AdFailedToShow"};
  static constexpr std::array<std::string_view, 4> kLevelStatusNames = {"LevelStart", "LevelFailed", "LevelComplete",
                                                                        "LevelSkip"};
  static constexpr std::array<std::string_view, 9> kLevelTypeNames = {
      "Classic", "Boss", "Multiplayer", "Challenge", "MetaGame", "Puzzle", "Mode1", "Mode2", "Mode3"};
  static constexpr std::array<std::string_view, 5> kLevelFailReasonNames = {"NotApplicable", "OutOfTime", "OutOfMoves",
                                                                            "Collided", "OutOfHealth"};
  static constexpr std::array<std::string_view, 10> kPowerUpNamesNames = {
      "PowerUp1", "PowerUp2", "PowerUp3", "PowerUp4", "PowerUp5",
      "PowerUp6", "PowerUp7", "PowerUp8", "PowerUp9", "PowerUp10"};

  // The game's hook that may add its own keys to the remote defaults before they are applied.
  using RemoteDefaults = std::map<std::string, platform::RemoteDefault>;
  using DefaultsHook = std::function<void(RemoteDefaults&)>;
  // A hook called once remote values have been applied.
  using PullHook = std::function<void()>;

  // Remote keys and the cache time of a fetch.
  static constexpr const char* kAdsConfigKey = "AdsConfig";
  static constexpr const char* kLtvKey = "LTVjson_Android";
  static constexpr double kFetchCacheSeconds = 43200.0;  // 12 hours
  // Name of the built-in LTV threshold document among the text resources.
  static constexpr const char* kLtvResource = "LTVjson";

  // A paid value in millionths as every report gives it: divided in single precision.
  static float paid_value(const platform::AdValue& adValue) {
    return static_cast<float>(adValue.value_micros) / 1000000.0f;
  }

  explicit AnalyticsManager(engine::World& world);
  AnalyticsManager(const AnalyticsManager&) = delete;
  AnalyticsManager& operator=(const AnalyticsManager&) = delete;

  static AnalyticsManager& of(engine::World& world);
  // The manager of the running world; null without one.
  static AnalyticsManager* Instance();

  // ---- State ------------------------------------------------------------------------------------
  // The analytics service is ready: its defaults have been applied. No analytics event is sent
  // before.
  bool AnalyticsOkToUse = false;
  // Level of the last progression report; the ad reports carry it.
  int currentLevelNumber = -1;
  std::string currentLevelType = "Default";
  std::string currentLevelStatus = "Default";
  // Revenue thresholds from the LTV document, each a single-precision number widened.
  double LtvDay1Top10 = 0, LtvDay1Top20 = 0, LtvDay1Top30 = 0, LtvDay1Top40 = 0, LtvDay1Top50 = 0;

  // Whether mediation AdRequest reports and mediation reports of banners are sent: the
  // "LogAdRequests" and "LogBannerAdData" settings of the placement document applied last (at
  // start and at remote completion); false before any.
  bool logAdRequests() const;
  bool logBannerAdData() const;

  // ---- Remote configuration state ---------------------------------------------------------------
  RemoteDefaults defaults;
  std::string AdsJson;  // placement document text: built-in at start, remote after completion
  std::string LTVjson;  // LTV document text: built-in until remote completion replaces it
  // The facade's start-up gate is still open.
  bool canCallStartUpScene = true;
  DefaultsHook customRemoteValuesFuntion;
  PullHook setGameLogicRemoteValuesFuntion;
  // Remote completion has run (once per run).
  bool remoteConfigCompleted() const { return completed_; }

  // ---- Plain events (no dependence on enableAnalyticsLogs) ---------------------------------------
  void logEvent(std::string_view eventName);
  // An empty parameter name or value sends the bare event to the analytics service.
  void logEventWithStringValueParameter(std::string_view eventName, std::string_view parameterName,
                                        std::string_view parameterValue);
  // Only an empty parameter name drops the parameter.
  void logEventWithIntValueParameter(std::string_view eventName, std::string_view parameterName, int parameterValue);

  // ---- Structured reports (gated by enableAnalyticsLogs) -----------------------------------------
  void logLevelProgression(LevelStatus levelStatus, LevelType levelType, int LevelNumber,
                           LevelFailReason levelFailReason);
  void logPowerUpUsage(PowerUpNames PowerUpNameStanderdized, std::string_view powerUpNameAsPerGame);
  // An ad-network ad's activity. `adNetworkData` (the paid value) comes with AdPaid only; a paid
  // report also books its revenue.
  void logAdNetworkData(AdStatus adStatus, AdFormats adFormat, Placeholders placeholderName,
                        const platform::AdValue* adNetworkData = nullptr);
  // A mediation ad's activity. `mediationAdData` comes with AdClick and AdPaid; a paid report
  // also books its revenue.
  void logMediationAdData(AdStatus adStatus, AdFormats adFormat, Placeholders placeholderName,
                          const platform::AdInfo* mediationAdData = nullptr);
  // "ad_impression" of a mediation revenue-paid event (every mediation format).
  void logAdImpression(const platform::AdInfo& impressionData);
  // One threshold event of the revenue total; "Analytics not Working." when not ready.
  void logLtvThreshold(std::string_view eventName, double total, std::string_view format);

  // ---- Remote configuration ---------------------------------------------------------------------
  // Starts the analytics service and its remote configuration; ends in the completion, which
  // applies the remote placement document, the package settings and the thresholds, starts
  // attribution and calls the start-up gate.
  void InitializeAnalytics();
  // The remote value of a key, or DefaultValue while analytics is not ready. A key neither the
  // backend nor the defaults define reads the service's empty value.
  std::int64_t getRemoteLong(std::string_view key, std::int64_t DefaultValue);
  bool getRemoteValuebool(std::string_view key, bool DefaultValue);
  double getValueDouble(std::string_view key, double DefaultValue);
  std::string getValueString(std::string_view key, std::string_view DefaultValue);

  // Reads an LTV threshold document into the five thresholds. A text that is not a document, or
  // a member that is not a number, is logged and leaves those thresholds as they were.
  bool readLtvDocument(std::string_view json);

 private:
  Revora* facade() const;
  void log(std::string_view msg) const;
  // The line structured reports write instead of their event while enableAnalyticsLogs is off.
  void log_custom_logs_disabled() const;
  bool telemetry_enabled() const;
  bool analytics_logs_enabled() const;
  void book_revenue(double value, AdFormats adFormat) const;

  void on_dependencies(platform::DependencyStatus status);
  void on_fetched(const platform::FetchResult& fetch);
  void complete_remote_config(const platform::FetchResult& fetch, const platform::ActivateResult& activation);

  engine::World& world_;
  bool initialize_started_ = false;
  bool completed_ = false;
};

// The value names that events and parameters carry ("Interestitial", "AdPaid", ...). A value
// outside its enumeration gives its number in decimal.
std::string to_string(AnalyticsManager::AdFormats v);
std::string to_string(AnalyticsManager::AdStatus v);
std::string to_string(AnalyticsManager::LevelStatus v);
std::string to_string(AnalyticsManager::LevelType v);
std::string to_string(AnalyticsManager::LevelFailReason v);
std::string to_string(AnalyticsManager::PowerUpNames v);

}  // namespace revora

template <>
struct engine::EnumNames<revora::AnalyticsManager::AdFormats>
    : engine::NamesIn<revora::AnalyticsManager::kAdFormatsNames> {};

template <>
struct engine::EnumNames<revora::AnalyticsManager::AdStatus>
    : engine::NamesIn<revora::AnalyticsManager::kAdStatusNames> {};

template <>
struct engine::EnumNames<revora::AnalyticsManager::LevelStatus>
    : engine::NamesIn<revora::AnalyticsManager::kLevelStatusNames> {};

template <>
struct engine::EnumNames<revora::AnalyticsManager::LevelType>
    : engine::NamesIn<revora::AnalyticsManager::kLevelTypeNames> {};

template <>
struct engine::EnumNames<revora::AnalyticsManager::LevelFailReason>
    : engine::NamesIn<revora::AnalyticsManager::kLevelFailReasonNames> {};

template <>
struct engine::EnumNames<revora::AnalyticsManager::PowerUpNames>
    : engine::NamesIn<revora::AnalyticsManager::kPowerUpNamesNames> {};
