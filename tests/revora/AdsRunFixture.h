#pragma once
// The package with both ad SDKs started, as the app-open managers leave it: the shipped settings,
// a placement document of the test's own, the init call made, both simulators started and the
// first loads requested.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/resources/TextResources.h"
#include "engine/settings/Settings.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/ConsentService.h"
#include "platform/services/Journal.h"
#include "platform/services/Toast.h"
#include "platform/services/ads/AdNetworkSdk.h"
#include "platform/services/mediation/MediationSdk.h"
#include "revora/AdNetworkBanners.h"
#include "revora/AdNetworkRVInter.h"
#include "revora/AnalyticsManager.h"
#include "revora/InterestitialsManager.h"
#include "revora/MediationBanners.h"
#include "revora/PlaceholderReader.h"
#include "revora/RVManager.h"
#include "revora/Revora.h"
#include "revora/RevoraBuilder.h"

namespace ads_test {

using Json = nlohmann::json;
using Placeholders = revora::Placeholders;

// One ad slot of a placement entry, as the document writes it.
inline Json slot(bool enabled, int network, Json extra = Json::object()) {
  Json j = {{"Enabled", enabled}, {"Network", network}};
  j.update(extra);
  return j;
}

// A placement document: entries by name, each with its slots, plus the settings. The interval
// between full-screen ads is 0 unless a test sets it.
class Document {
 public:
  Document() { json_["Configs"] = {{"Name", "Configs"}, {"Config", {{"SDK_adTimerInter", 0}}}}; }
  Document& set(const std::string& entry, const std::string& slot_name, Json value) {
    json_[entry]["Name"] = entry;
    json_[entry][slot_name] = std::move(value);
    return *this;
  }
  Document& config(const std::string& key, Json value) {
    json_["Configs"]["Config"][key] = std::move(value);
    return *this;
  }
  std::string text() const { return json_.dump(); }

 private:
  Json json_ = Json::object();
};

// Interstitials and rewarded videos on both SDKs, rewarded interstitials on the ad network and
// banners on the mediation SDK; every other placement refuses.
inline Document both_sdks() {
  Document d;
  d.set("Menu", "Inter", slot(true, 1)).set("Menu", "RV", slot(true, 1));
  d.set("Selection", "Inter", slot(true, 2)).set("Selection", "RV", slot(true, 2));
  d.set("BannerAds", "SimpleBanner", slot(true, 1)).set("BannerAds", "MedRect", slot(true, 1));
  d.set("RVInters", "RVInter", slot(true, 2));
  return d;
}

inline std::vector<std::string> lines_containing(const engine::Log& log, std::string_view fragment) {
  std::vector<std::string> out;
  for (const engine::LogLine& l : log.lines())
    if (l.text.find(fragment) != std::string::npos) out.push_back(l.text);
  return out;
}

// One run of the package. Tests that compare cases make one run per case.
struct AdsRun {
  // Builds the package with `doc`, starts both SDKs and makes the first loads. Call first.
  void start(const Document& doc) {
    engine::TextResources::of(world).add_text("AdsConfig", doc.text());
    engine::TextResources::of(world).add_file("LTVjson", TB_CONTENT_DIR "/LTVjson.json");
    ASSERT_TRUE(engine::Settings::of(world).load_file(TB_CONTENT_DIR "/settings.json"));
    facade = &revora::build_revora(world);
    revora::PlaceholderReader::of(world).getfromFile();
    ASSERT_NE(revora::PlaceholderReader::of(world).root(), nullptr);
    facade->setAdsSDKInitialized(true);
    world.run_frames(1);  // the managers start and subscribe

    // Analytics ready, so the ad reports reach the service.
    platform::AnalyticsService::of(world).initialize();
    revora::AnalyticsManager::of(world).AnalyticsOkToUse = true;

    // The consent step comes first at start-up; here no consent is needed, so ad-network
    // requests may be personalised.
    platform::ConsentService::of(world).request_consent_info_update({}, nullptr);
    ASSERT_TRUE(world.run_until([&] { return platform::ConsentService::of(world).can_request_ads(); }, 5));

    ads().initialize(nullptr);
    mediation().initialize(facade->MediationSDKKey.reveal());
    ASSERT_TRUE(world.run_until([&] { return ads().initialized() && mediation().is_initialized(); }, 5));

    const revora::PlaceholderReader& reader = revora::PlaceholderReader::of(world);
    if (reader.areInterAdNetwork()) inter().loadAdNetworkInterAd();
    inter().loadMediationAd();
    if (reader.areRewardedAdNetwork()) rv().loadAdNetworkRewardedAds();
    if (reader.areRewardedMediation()) rv().loadMediationRewardedAd();
    run_seconds(1);
  }

  void run_seconds(double seconds) { world.run_frames(static_cast<int>(std::ceil(seconds * 60.0))); }

  platform::AdNetworkSdk& ads() { return platform::AdNetworkSdk::of(world); }
  platform::MediationSdk& mediation() { return platform::MediationSdk::of(world); }
  platform::Journal& journal() { return platform::Journal::of(world); }
  platform::Toast& toast() { return platform::Toast::of(world); }
  revora::InterestitialsManager& inter() { return *revora::InterestitialsManager::Instance(); }
  revora::RVManager& rv() { return *revora::RVManager::Instance(); }
  platform::AnalyticsService& analytics_service() { return platform::AnalyticsService::of(world); }

  // "Revora: " + text was logged this many times.
  std::size_t logged(const std::string& text) { return world.log().count("Revora: " + text); }

  // Mediation shows of a unit so far.
  std::size_t mediation_shows(const std::string& unit) {
    std::size_t n = 0;
    for (const platform::JournalEntry* e : journal().of_service("mediation"))
      if (e->what == "show" && e->field("unit") == unit) ++n;
    return n;
  }
  std::size_t ad_network_loads(platform::AdFormat format) {
    std::size_t n = 0;
    for (const platform::JournalEntry* e : journal().of_service("ads"))
      if (e->what == "load" && e->field("format") == platform::format_name(format)) ++n;
    return n;
  }
  std::size_t loads_of(const std::string& service, const std::string& unit) {
    std::size_t n = 0;
    for (const platform::JournalEntry* e : journal().of_service(service))
      if (e->what == "load" && e->field("unit") == unit && e->field("ignored").empty()) ++n;
    return n;
  }

  // Sets lastAdShownTime so that exactly `seconds` have passed by the wall clock.
  void last_ad_seconds_ago(double seconds) {
    engine::DateTime t = world.time().now_utc();
    t.unix_ms -= static_cast<std::int64_t>(std::llround(seconds * 1000.0));
    facade->setlastAdShownTime(t);
  }

  const std::string& first() const { return facade->ApplovoinInterestitialUnitID; }
  const std::string& second() const { return facade->MediationInterestitialUnitIDWithoutAdNetwork; }
  const std::string& rewarded_unit() const { return facade->ApplovoinRewardedVideoUnitID; }

  engine::World world;
  revora::Revora* facade = nullptr;
};

}  // namespace ads_test
