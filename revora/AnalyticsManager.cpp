/*
 * Sends game events, level progress and ad results to the analytics service, to telemetry when it
 * is enabled, and books paid ad revenue on the facade. Start-up runs as a chain of callbacks:
 * InitializeAnalytics(), the dependency check, the defaults, a fetch, activation and then
 * complete_remote_config(), which applies the remote documents and opens the app-open ad logic.
 * AnalyticsOkToUse is set once the defaults are in place and gates both sending and reading of
 * remote values. The level stored by logLevelProgression() is attached to later ad and power-up
 * events.
 */
#include "revora/AnalyticsManager.h"

#include <array>
#include <exception>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/resources/TextResources.h"
#include "engine/text/ExactText.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/ads/AdNetworkSdk.h"
#include "revora/PlaceholderReader.h"
#include "revora/Revora.h"
#include "revora/Revora_Attribution.h"
#include "revora/TelemetryHelper.h"

namespace revora {

namespace {

using platform::AnalyticsParameter;
using platform::AnalyticsService;
using platform::RemoteConfig;
namespace text = engine::text;

constexpr const char* kNotReady = "Analytics is not Ready to use for Analytics.";
constexpr const char* kHasIssues = "Analytics has issues cannot log Event.";
constexpr const char* kNotAvailable = "N.A";

// Turns an enumeration value into its table name, or its number when the table has no entry. With
// five names, 4 gives the last name, while 5 gives "5" and -1 gives "-1", so an unexpected value
// still yields usable text.
template <class E, std::size_t N>
std::string name_of(E value, const std::array<std::string_view, N>& names) {
  const auto i = static_cast<int>(value);
  // The sign is tested first, since a negative number cast to size_t would become a huge index.
  if (i >= 0 && static_cast<std::size_t>(i) < N) return std::string(names[static_cast<std::size_t>(i)]);
  return std::to_string(i);
}

// The threshold members of the LTV document and the fields they fill.
struct LtvMember {
  const char* name;
  // A pointer to member, so one loop in readLtvDocument() can fill five separate fields.
  double AnalyticsManager::*threshold;
};
// The names must match the document's keys exactly; a key that is not listed here is ignored.
constexpr std::array<LtvMember, 5> kLtvMembers = {{
    {"AdLTV_OneDay_Top10Percent", &AnalyticsManager::LtvDay1Top10},
    {"AdLTV_OneDay_Top20Percent", &AnalyticsManager::LtvDay1Top20},
    {"AdLTV_OneDay_Top30Percent", &AnalyticsManager::LtvDay1Top30},
    {"AdLTV_OneDay_Top40Percent", &AnalyticsManager::LtvDay1Top40},
    {"AdLTV_OneDay_Top50Percent", &AnalyticsManager::LtvDay1Top50},
}};

}  // namespace

// The names are the enumerations' own (AnalyticsManager.h), which scripts use too.
std::string to_string(AnalyticsManager::AdFormats v) { return name_of(v, AnalyticsManager::kAdFormatsNames); }
std::string to_string(AnalyticsManager::AdStatus v) { return name_of(v, AnalyticsManager::kAdStatusNames); }
std::string to_string(AnalyticsManager::LevelStatus v) { return name_of(v, AnalyticsManager::kLevelStatusNames); }
std::string to_string(AnalyticsManager::LevelType v) { return name_of(v, AnalyticsManager::kLevelTypeNames); }
std::string to_string(AnalyticsManager::LevelFailReason v) {
  return name_of(v, AnalyticsManager::kLevelFailReasonNames);
}
std::string to_string(AnalyticsManager::PowerUpNames v) { return name_of(v, AnalyticsManager::kPowerUpNamesNames); }

// A missing resource leaves LTVjson empty. readLtvDocument() then rejects it as invalid JSON and
// the thresholds keep the values they had.
AnalyticsManager::AnalyticsManager(engine::World& world) : world_(world) {
  // The built-in thresholds document, until remote configuration replaces it.
  LTVjson = engine::TextResources::of(world).read(kLtvResource).value_or("");
}

// The manager is an extension of its world, so code that has a world should come through here
// rather than through Instance().
AnalyticsManager& AnalyticsManager::of(engine::World& world) { return world.extension<AnalyticsManager>(); }

// For callers without a world at hand; null when no world is current.
AnalyticsManager* AnalyticsManager::Instance() {
  engine::World* world = engine::World::current();
  return world ? &of(*world) : nullptr;
}

Revora* AnalyticsManager::facade() const {
  Revora* f = Revora::Instance();
  // A facade that belongs to another world is treated as absent, so one world's settings and
  // revenue do not mix with another's.
  return f && &f->world() == &world_ ? f : nullptr;
}

void AnalyticsManager::log(std::string_view msg) const { package_log(world_, msg); }

void AnalyticsManager::log_custom_logs_disabled() const {
  world_.log().info("Analytics Custom Logs are Disabled. No Custom event will be logged.");
}

// Without a facade the settings read as a fresh facade's.
bool AnalyticsManager::telemetry_enabled() const {
  const Revora* f = facade();
  // Telemetry is off without a facade, while analytics logs below are on.
  return f && f->EnableTelemetry;
}
bool AnalyticsManager::analytics_logs_enabled() const {
  const Revora* f = facade();
  return !f || f->enableAnalyticsLogs;
}

bool AnalyticsManager::logAdRequests() const {
  // Read from the last applied configuration at each call, so the answer may change when remote
  // configuration is applied. Until a configuration has been applied the answer is false.
  const AdType* config = PlaceholderReader::of(world_).last_applied_config();
  return config && config->LogAdRequests;
}
bool AnalyticsManager::logBannerAdData() const {
  const AdType* config = PlaceholderReader::of(world_).last_applied_config();
  return config && config->LogBannerAdData;
}

namespace {
// Same world test as facade(): a helper living in another world gives null and the telemetry copy
// is skipped.
TelemetryHelper* telemetry_of(engine::World& world) {
  TelemetryHelper* t = TelemetryHelper::Instance();
  return t && &t->world() == &world ? t : nullptr;
}
}  // namespace

// ---- Plain events --------------------------------------------------------------------------------

void AnalyticsManager::logEvent(std::string_view eventName) {
  try {
    if (telemetry_enabled())
      if (TelemetryHelper* t = telemetry_of(world_)) t->logEvent(eventName);
    if (!AnalyticsOkToUse) {
      log(kNotReady);
      return;
    }
    AnalyticsService::of(world_).log_event(std::string(eventName));
    log("AnalyticsEvent Loged: " + std::string(eventName));
  } catch (const std::exception& e) {
    log(std::string("Analyticsbase Exception while logging Event ") + e.what());
  }
}

void AnalyticsManager::logEventWithStringValueParameter(std::string_view eventName, std::string_view parameterName,
                                                        std::string_view parameterValue) {
  try {
    if (telemetry_enabled())
      if (TelemetryHelper* t = telemetry_of(world_)) t->logCustomEvent(eventName, parameterName, parameterValue);
    if (!AnalyticsOkToUse) {
      log(kNotReady);
      return;
    }
    // Both parts must be non-empty. With name "source" and an empty value, the parameter is
    // dropped and the plain event is sent below, while telemetry has already received the
    // arguments as given.
    if (!parameterName.empty() && !parameterValue.empty()) {
      AnalyticsService::of(world_).log_event(std::string(eventName), std::string(parameterName),
                                             std::string(parameterValue));
      log("AnalyticsEvent Loged Parameterized: " + std::string(eventName) + " " + std::string(parameterName) + " " +
          std::string(parameterValue));
      return;
    }
    AnalyticsService::of(world_).log_event(std::string(eventName));
    log("AnalyticsEvent Loged: " + std::string(eventName));
  } catch (const std::exception& e) {
    log(std::string("Analyticsbase Exception while logging String Param Event ") + e.what());
  }
}

void AnalyticsManager::logEventWithIntValueParameter(std::string_view eventName, std::string_view parameterName,
                                                     int parameterValue) {
  try {
    if (telemetry_enabled())
      if (TelemetryHelper* t = telemetry_of(world_)) t->logCustomEvent(eventName, parameterName, text::of(parameterValue));
    if (!AnalyticsOkToUse) {
      log(kNotReady);
      return;
    }
    // Only the name is tested, because any int is a valid value: 0 is sent as 0.
    if (!parameterName.empty()) {
      // Widened to 64 bits with braces, which choose the integer parameter type and would refuse a
      // narrowing conversion.
      AnalyticsService::of(world_).log_event(std::string(eventName), std::string(parameterName),
                                             std::int64_t{parameterValue});
      log("AnalyticsEvent Loged Parameterized: " + std::string(eventName) + " " + std::string(parameterName) + " " +
          text::of(parameterValue));
      return;
    }
    AnalyticsService::of(world_).log_event(std::string(eventName));
    log("AnalyticsEvent Loged: " + std::string(eventName));
  } catch (const std::exception& e) {
    log(std::string("Analyticsbase Exception while logging Event Int Param ") + e.what());
  }
}

// ---- Structured reports --------------------------------------------------------------------------

void AnalyticsManager::logLevelProgression(LevelStatus levelStatus, LevelType levelType, int LevelNumber,
                                           LevelFailReason levelFailReason) {
  try {
    const std::string status = to_string(levelStatus);
    const std::string type = to_string(levelType);
    const std::string reason = to_string(levelFailReason);
    log("ProgressionEvent::" + status + ":" + type + ":" + text::of(LevelNumber) + ": " + reason);
    // Stored before any of the early returns, so ad and power-up reports carry the right level
    // even while analytics is disabled or not yet ready.
    currentLevelNumber = LevelNumber;
    currentLevelStatus = status;
    currentLevelType = type;

    const Revora* f = facade();
    // Depends on its own setting and comes before the analytics checks, so attribution hears of
    // the level whatever their outcome. The level's status is not tested: a start and a failure
    // are both passed on.
    if (f && f->LogAttributionExtraEvents) Revora_Attribution::logLevelAchieved(world_, LevelNumber);
    if (telemetry_enabled())
      if (TelemetryHelper* t = telemetry_of(world_))
        t->logLevelProgression(levelStatus, levelType, LevelNumber, levelFailReason);

    if (!analytics_logs_enabled()) {
      log_custom_logs_disabled();
      return;
    }
    if (!AnalyticsOkToUse) {
      log(kHasIssues);
      return;
    }
    // The status text itself is the event name; type, number and fail reason travel as parameters.
    AnalyticsService::of(world_).log_event(status, {AnalyticsParameter("LevelType", type),
                                                    AnalyticsParameter("LevelNo", std::int64_t{LevelNumber}),
                                                    AnalyticsParameter("LevelFailReason", reason)});
  } catch (const std::exception& e) {
    log(std::string("Analyticsbase Exception while logging progressions ") + e.what());
  }
}

// Level number and type come from the last logLevelProgression() call, so that call must precede
// this one for the event to name the right level.
void AnalyticsManager::logPowerUpUsage(PowerUpNames PowerUpNameStanderdized, std::string_view powerUpNameAsPerGame) {
  try {
    const std::string standard = to_string(PowerUpNameStanderdized);
    if (telemetry_enabled())
      if (TelemetryHelper* t = telemetry_of(world_)) t->logPowerUpUsage(standard, powerUpNameAsPerGame);
    // Tested after telemetry, which has its own switch; turning analytics logs off does not
    // silence it.
    if (!analytics_logs_enabled()) {
      log_custom_logs_disabled();
      return;
    }
    log("PowerUp Used::: " + standard + ":::" + std::string(powerUpNameAsPerGame) + "LevelNo:" +
        text::of(currentLevelNumber) + "LevelType:" + currentLevelType);
    if (!AnalyticsOkToUse) {
      log(kHasIssues);
      return;
    }
    AnalyticsService::of(world_).log_event(
        "PowerUpUsed", {AnalyticsParameter("LevelType", currentLevelType),
                        AnalyticsParameter("LevelNo", std::int64_t{currentLevelNumber}),
                        AnalyticsParameter("StandardPowerUpName", standard),
                        AnalyticsParameter("GamePowerUpName", std::string(powerUpNameAsPerGame))});
  } catch (const std::exception& e) {
    log(std::string("Analyticsbase Exception while logging PowerUp Usage ") + e.what());
  }
}

// Hands the amount to the facade's running user total, together with the format's name. Without a
// facade there is no total to add to, so the amount is lost apart from the warning.
void AnalyticsManager::book_revenue(double value, AdFormats adFormat) const {
  if (Revora* f = facade()) {
    f->updateUserLevelLTV(value, to_string(adFormat));
    return;
  }
  world_.log().warning("Revora: no facade in this run; the ad revenue " + text::of(value) + " is not booked");
}

void AnalyticsManager::logAdNetworkData(AdStatus adStatus, AdFormats adFormat, Placeholders placeholderName,
                                        const platform::AdValue* adNetworkData) {
  // Built outside the try block because the handler at the end also prints it.
  const std::string status = to_string(adStatus);
  try {
    // Telemetry is told just of calls that bring a value, so requests and clicks passed without
    // one do not reach it.
    if (adNetworkData && telemetry_enabled())
      if (TelemetryHelper* t = telemetry_of(world_)) t->logAdNetworkData(adFormat, placeholderName, *adNetworkData);

    // Both conditions are needed: a paid status without data has no amount, and data with another
    // status must not be booked.
    const bool paid = adStatus == AdStatus::AdPaid && adNetworkData;
    // Held in single precision and widened again below, so the event and the booked revenue carry
    // exactly the same number.
    const float value = paid ? paid_value(*adNetworkData) : 0.0f;
    // Remembers whether the event went out, because the booking further down runs either way and
    // the success line must not claim too much.
    bool sent = false;
    if (!analytics_logs_enabled()) {
      log_custom_logs_disabled();
    } else if (!AnalyticsOkToUse) {
      log(kHasIssues);
    } else {
      const std::int64_t level{currentLevelNumber};
      std::vector<AnalyticsParameter> parameters;
      // Ten entries are added on both the paid and the unpaid path, so the vector does not grow
      // while it is filled.
      parameters.reserve(10);
      parameters.emplace_back("Placeholder", to_string(placeholderName));
      parameters.emplace_back("LevelNo", level);
      parameters.emplace_back("AdSource", kNotAvailable);
      parameters.emplace_back("AdPlatform", "AdNetwork");
      parameters.emplace_back("AdUnitName", kNotAvailable);
      if (paid) {
        parameters.emplace_back("Currency", adNetworkData->currency_code);
        parameters.emplace_back("value", static_cast<double>(value));
      } else {
        // Without a payment, currency and value are sent as the text placeholder, so value is a
        // string here and a double in the paid branch.
        parameters.emplace_back("Currency", kNotAvailable);
        parameters.emplace_back("value", kNotAvailable);
      }
      parameters.emplace_back("LevelNo", level);
      parameters.emplace_back("LevelType", currentLevelType);
      parameters.emplace_back("AdFormat", to_string(adFormat));
      AnalyticsService::of(world_).log_event(status, std::move(parameters));
      sent = true;
    }
    // Revenue counts whether or not the event may be sent.
    if (paid) {
      book_revenue(static_cast<double>(value), adFormat);
      if (sent) log("AdNetwork Ad Data Log to Analytics Successful for event " + status);
    }
  } catch (const std::exception& e) {
    log(std::string("Analyticsbase Exception while logging AdNetworkData ") + e.what() + status);
  }
}

// Works out first whether the event may be sent, then handles the statuses that need no ad data,
// and last those that do. Each blocked case logs its own reason, and the first that applies wins:
// a banner request with both switches off is reported as a blocked request.
void AnalyticsManager::logMediationAdData(AdStatus adStatus, AdFormats adFormat, Placeholders placeholderName,
                                          const platform::AdInfo* mediationAdData) {
  try {
    const std::string status = to_string(adStatus);
    if (mediationAdData && telemetry_enabled())
      if (TelemetryHelper* t = telemetry_of(world_))
        t->logMediationAdData(adStatus, adFormat, placeholderName, mediationAdData);

    // Kept as a flag instead of returning early, because a paid ad must still reach the booking at
    // the end when its event is blocked.
    bool send = false;
    if (!analytics_logs_enabled())
      log_custom_logs_disabled();
    else if (adStatus == AdStatus::AdRequest && !logAdRequests())
      log("Not logging ADREQUESTS to Analytics");
    else if (adFormat == AdFormats::Banner && !logBannerAdData())
      log("Not logging BannerAd Data to Analytics");
    else if (!AnalyticsOkToUse)
      log(kHasIssues);
    else
      send = true;

    const std::int64_t level{currentLevelNumber};
    // These two statuses come before the null test because they describe an ad that was not
    // served; they are sent without reading the data.
    if (adStatus == AdStatus::AdRequest || adStatus == AdStatus::AdFailedToShow) {
      if (!send) return;
      AnalyticsService::of(world_).log_event(
          status, {AnalyticsParameter("Placeholder", kNotAvailable), AnalyticsParameter("LevelNo", level),
                   AnalyticsParameter("AdSource", kNotAvailable), AnalyticsParameter("AdPlatform", "Mediation"),
                   AnalyticsParameter("AdUnitName", kNotAvailable), AnalyticsParameter("Currency", "USD"),
                   AnalyticsParameter("value", kNotAvailable), AnalyticsParameter("LevelNo", level),
                   AnalyticsParameter("LevelType", currentLevelType),
                   AnalyticsParameter("AdFormat", to_string(adFormat))});
      log("Mediation Request Data Log Successful to Analytics with Event " + status);
      return;
    }
    // Beyond this point the network, unit and revenue are read from the data, so null ends the
    // call with neither an event nor a booking.
    if (!mediationAdData) {
      log("Critical Issue Found, Mediation Data is Null and AdStatus is no Requesting. Check Integration.");
      return;
    }
    if (send) {
      AnalyticsService::of(world_).log_event(
          status, {AnalyticsParameter("Placeholder", to_string(placeholderName)), AnalyticsParameter("LevelNo", level),
                   AnalyticsParameter("AdSource", mediationAdData->network_name),
                   AnalyticsParameter("AdPlatform", "Mediation"),
                   AnalyticsParameter("AdUnitName", mediationAdData->ad_unit_identifier),
                   AnalyticsParameter("Currency", "USD"), AnalyticsParameter("value", mediationAdData->revenue),
                   AnalyticsParameter("LevelNo", level), AnalyticsParameter("LevelType", currentLevelType),
                   AnalyticsParameter("AdFormat", to_string(adFormat))});
      log("Mediation Request Data Log Successful to Analytics with Event " + status);
    }
    // Revenue counts whether or not the event may be sent.
    if (adStatus == AdStatus::AdPaid)
      book_revenue(static_cast<double>(static_cast<float>(mediationAdData->revenue)), adFormat);
  } catch (const std::exception& e) {
    log(std::string("Analyticsbase Exception while logging MediationData ") + e.what());
  }
}

// Follows AnalyticsOkToUse alone; the switch for custom logs is not consulted. It books no revenue
// either, so calling it beside logMediationAdData() does not count an amount twice.
void AnalyticsManager::logAdImpression(const platform::AdInfo& impressionData) {
  if (!AnalyticsOkToUse) {
    log(kHasIssues);
    return;
  }
  AnalyticsService::of(world_).log_event(
      "ad_impression", {AnalyticsParameter("ad_platform", "Mediation"),
                        AnalyticsParameter("ad_source", impressionData.network_name),
                        AnalyticsParameter("ad_unit_name", impressionData.ad_unit_identifier),
                        AnalyticsParameter("ad_format", impressionData.ad_format),
                        AnalyticsParameter("value", impressionData.revenue), AnalyticsParameter("currency", "USD")});
}

// Sends the total reached and the format passed in with it. An event raised before analytics is
// ready is dropped, not queued.
void AnalyticsManager::logLtvThreshold(std::string_view eventName, double total, std::string_view format) {
  if (!AnalyticsOkToUse) {
    log("Analytics not Working.");
    return;
  }
  AnalyticsService::of(world_).log_event(std::string(eventName),
                                         {AnalyticsParameter("value", total), AnalyticsParameter("Format", std::string(format))});
  log("LTV Logged: " + text::of(total) + ": With Event: : " + std::string(eventName));
}

// ---- Remote configuration ------------------------------------------------------------------------

bool AnalyticsManager::readLtvDocument(std::string_view json) {
  // With exceptions off, text that is not JSON gives a discarded value, which the is_object() test
  // rejects; an empty string takes the same route.
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  const auto thresholds = doc.is_object() ? doc.find("ltvjson") : doc.end();
  if (!doc.is_object() || thresholds == doc.end() || !thresholds->is_object()) {
    world_.log().error("Revora: the LTV document has no \"ltvjson\" object; the revenue thresholds stay as they were");
    return false;
  }
  // Collects the names of missing or non-numeric members, so one error line covers them together.
  std::string kept;
  for (const LtvMember& member : kLtvMembers) {
    const auto value = thresholds->find(member.name);
    if (value == thresholds->end() || !value->is_number()) {
      // Puts the separator before each name but the first, as in "A, B".
      kept += kept.empty() ? "" : ", ";
      kept += member.name;
      continue;
    }
    // The document's numbers are single precision.
    this->*member.threshold = static_cast<double>(static_cast<float>(value->get<double>()));
  }
  if (!kept.empty())
    world_.log().error("Revora: the LTV document lacks a number for " + kept + "; those thresholds stay as they were");
  return true;
}

// Loads the built-in documents first, so usable thresholds and defaults exist before the
// asynchronous chain begins.
void AnalyticsManager::InitializeAnalytics() {
  if (initialize_started_) {
    // Consent and the tracking prompt may both ask; one start serves the run.
    log("Analytics start-up was requested again; it is already under way.");
    return;
  }
  // Set before the work below, so a second request made while the chain is running is turned away.
  initialize_started_ = true;
  // The built-in thresholds apply from here until complete_remote_config() reads the remote
  // document.
  readLtvDocument(LTVjson);
  AdsJson = engine::TextResources::of(world_).read(PlaceholderReader::of(world_).jsonFileName).value_or("");
  // The timer is started before the dependency check, whose answer may come late.
  if (canCallStartUpScene)
    if (Revora* f = facade()) f->startAnalyticsBackupTimer();
  AnalyticsService::of(world_).check_and_fix_dependencies(
      [this](platform::DependencyStatus status) { on_dependencies(status); });
}

// Ends the chain early when the dependencies cannot be resolved: AnalyticsOkToUse stays false and
// no remote values are fetched, but the app-open logic, the connection check and attribution still
// get their start, since complete_remote_config() will not run to give it.
void AnalyticsManager::on_dependencies(platform::DependencyStatus status) {
  if (status != platform::DependencyStatus::Available) {
    world_.log().error(text::format("Could not resolve all Analytics dependencies: {0}",
                                    {platform::dependency_status_name(status)}));
    if (Revora* f = facade()) {
      f->StartOpenAdLogic("Call from Default");
      f->isInternetAvailable();
    }
    Revora_Attribution::initAttribution(world_, false);
    return;
  }
  // Rebuilt from the two documents before the game's hook runs, so the hook can add its own keys
  // or replace these.
  defaults = {{kLtvKey, LTVjson}, {kAdsConfigKey, AdsJson}};
  if (customRemoteValuesFuntion) {
    try {
      // If the hook throws, the chain goes on with whatever the map holds by then, including
      // entries the hook had already added.
      customRemoteValuesFuntion(defaults);
    } catch (const std::exception& e) {
      log(std::string("Analytics Default Set Values Funtion failed: ") + e.what());
    }
  } else {
    log("Analytics Default Set Values Funtion is Null, is this intentional?");
  }
  log("Custom Default Values Set.");
  RemoteConfig::of(world_).set_defaults(defaults, [this] {
    // Set once the defaults are in and before the fetch, so a remote value read while the fetch is
    // running gives a default instead of being refused.
    AnalyticsOkToUse = true;
    log("Analytics is ready");
    // The cache age lets the service answer from recently fetched values instead of asking the
    // server at each start.
    RemoteConfig::of(world_).fetch(kFetchCacheSeconds, [this](const platform::FetchResult& fetch) { on_fetched(fetch); });
  });
}

// The result is captured by copy below, because the reference may no longer be valid when
// activation answers.
void AnalyticsManager::on_fetched(const platform::FetchResult& fetch) {
  // A failed fetch still activates and completes: the defaults (the built-in documents) apply.
  RemoteConfig::of(world_).activate(
      [this, fetch](const platform::ActivateResult& activation) { complete_remote_config(fetch, activation); });
}

// Applies the configuration in a fixed order: the ads document, the game's hook, test units and
// the interstitial clock, then attribution and the app-open logic, so the latter start with the
// settings already in place.
void AnalyticsManager::complete_remote_config(const platform::FetchResult& fetch,
                                              const platform::ActivateResult& activation) {
  // The steps below must not run twice: a repeat would, among other things, move the last-shown
  // time back by another interval.
  if (completed_) return;
  completed_ = true;
  if (!fetch.success) log("Remote values could not be fetched (" + fetch.error + "); the defaults apply.");
  // A failed activation leaves the values active before it (at first the defaults); the rest of
  // the completion still runs, or attribution and the start-up gate would wait for nothing.
  if (!activation.success) log("Remote values could not be activated (" + activation.error + "); the active values apply.");

  RemoteConfig& remote = RemoteConfig::of(world_);
  PlaceholderReader& reader = PlaceholderReader::of(world_);
  Revora* f = facade();

  AdsJson = remote.get_value(kAdsConfigKey).as_string();
  // A remote document that is not JSON brings the built-in one back inside the reader.
  if (AdsJson.size() > PlaceholderReader::kMinRemoteLength) reader.setRemoteJson(AdsJson);
  // Must come before the facade's settings are saved, logged and used below, so that they reflect
  // the applied document.
  reader.apply_config();
  LTVjson = remote.get_value(kLtvKey).as_string();

  if (f) {
    // Saved to the preferences as 1 or 0, after the configuration has been applied.
    world_.prefs().set_int("EnableNoInternetCheck", f->EnableNoInternetCheck ? 1 : 0);
    world_.prefs().save();
  }
  // The game's hook runs when remote values can be read through the getters below. An exception
  // from it is logged, so the rest of start-up is not lost.
  if (setGameLogicRemoteValuesFuntion) {
    try {
      setGameLogicRemoteValuesFuntion();
    } catch (const std::exception& e) {
      log(std::string("Analytics remote values hook failed: ") + e.what());
    }
  }

  if (f) {
    const AdType* config = reader.last_applied_config();
    const bool review = config && config->SDKEnableInAppReview;
    log("AnalyticsFetchData:Complete: EnableLogs:" + text::of(f->EnableLogs) + " TestMode:" +
        text::of(f->isTestModeEnabled) + " MoreBanner: " + text::of(f->DoubleBannerAds) + " QC: " +
        text::of(f->EnableQualityControl) + " AdTimer: " + text::of(f->adTimerInter) + "S enableAnalyticsLogs:" +
        text::of(f->enableAnalyticsLogs) + " maxWaitToShowOpenAd:" + text::of(f->maxWaitToShowOpenAd) +
        " EnableReview:" + text::of(review) + " UserReviewLevelNo:" + text::of(f->UserReviewLevelNo) +
        " ForceUpdate:" + text::of(f->EnableForceUpdate) + " EnableNoInternetCheck:" +
        text::of(f->EnableNoInternetCheck) + " logAdRequests:" + text::of(logAdRequests()) +
        " logBannerAdData:" + text::of(logBannerAdData()) + " EnableAdBreak:" + text::of(f->EnableAdBreak) +
        " AdBreakTimer:" + text::of(f->AdBreakTimer) + " ByPassDialog:" + text::of(f->byPassCutomRateUsDialog) +
        " LogExEventstraAf:" + text::of(f->LogAttributionExtraEvents));

    // Replaces the unit ids before StartOpenAdLogic() is called below. Managers read the id when
    // they load, so a load begun earlier keeps the old one.
    if (f->isTestModeEnabled) {
      using platform::AdFormat;
      using platform::AdNetworkSdk;
      f->AdNetworkBannerID = AdNetworkSdk::sample_unit(AdFormat::Banner);
      f->AdNetworkBigBannerID = AdNetworkSdk::sample_unit(AdFormat::Banner);
      f->AdNetworkOpenAdID = AdNetworkSdk::sample_unit(AdFormat::AppOpen);
      f->AdNetworkInterID = AdNetworkSdk::sample_unit(AdFormat::Interstitial);
      f->AdNetworkRVideoID = AdNetworkSdk::sample_unit(AdFormat::Rewarded);
      f->AdNetworkRVInterID = AdNetworkSdk::sample_unit(AdFormat::RewardedInterstitial);
    }

    // The first interstitial after start-up is not held back by the interval.
    engine::DateTime last = f->getlastAdShownTime();
    // Moves the last-shown time back by one full interval: with adTimerInter at 30, by 30000 ms,
    // so the wait counts as already served. The multiplication is done in 64 bits, so a large
    // interval does not overflow an int.
    last.unix_ms -= std::int64_t{f->adTimerInter} * 1000;
    f->setlastAdShownTime(last);
    log("Setting LAST at Fetch Complete.");
  }

  // Runs without a facade too, unlike the app-open logic after it; true tells it that the
  // dependencies were resolved.
  Revora_Attribution::initAttribution(world_, true);
  if (f) {
    f->StartOpenAdLogic("Call from Default");
    f->isInternetAvailable();
  }
  // The remote thresholds take effect last, so the game's hook and the calls above still see the
  // earlier ones. A broken remote document leaves those in force.
  readLtvDocument(LTVjson);
}

// DefaultValue is the answer just while analytics is not ready; afterwards the result is what the
// configuration gives for the key, and the argument no longer counts. Keys the game relies on
// therefore belong in the defaults map as well.
std::int64_t AnalyticsManager::getRemoteLong(std::string_view key, std::int64_t DefaultValue) {
  if (!AnalyticsOkToUse) return DefaultValue;
  const std::int64_t value = RemoteConfig::of(world_).get_value(std::string(key)).as_long();
  log("Getting Remote Value for Key: " + std::string(key) + " Value:" + text::of(value));
  return value;
}

// Same gate as getRemoteLong(): the argument answers before the defaults are set, the
// configuration after.
bool AnalyticsManager::getRemoteValuebool(std::string_view key, bool DefaultValue) {
  if (!AnalyticsOkToUse) return DefaultValue;
  const bool value = RemoteConfig::of(world_).get_value(std::string(key)).as_bool();
  log("Getting Remote Value for Key: " + std::string(key) + " Value:" + text::of(value));
  return value;
}

// The argument is returned unread by the configuration while AnalyticsOkToUse is false; later the
// configured number is converted to double.
double AnalyticsManager::getValueDouble(std::string_view key, double DefaultValue) {
  if (!AnalyticsOkToUse) return DefaultValue;
  const double value = RemoteConfig::of(world_).get_value(std::string(key)).as_double();
  log("Getting Remote Value for Key: " + std::string(key) + " Value:" + text::of(DefaultValue));
  return value;
}

// Returns an owned copy in both cases, so the result does not depend on how long the caller's view
// stays valid.
std::string AnalyticsManager::getValueString(std::string_view key, std::string_view DefaultValue) {
  if (!AnalyticsOkToUse) return std::string(DefaultValue);
  std::string value = RemoteConfig::of(world_).get_value(std::string(key)).as_string();
  log("Getting Remote Value for Key: " + std::string(key) + " Value:" + std::string(DefaultValue));
  return value;
}

}  // namespace revora
