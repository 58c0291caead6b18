#pragma once
// The game's process from its first frame: the four scenes in their build order, the package in
// the bootstrap scene, and the shipped settings and LTV document. The placement document is
// the shipped one unless a test gives its own (or none). Tests script the services first, then
// boot.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/resources/TextResources.h"
#include "engine/settings/Settings.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/ConsentService.h"
#include "platform/services/Journal.h"
#include "platform/services/ads/AdNetworkSdk.h"
#include "platform/services/mediation/MediationSdk.h"
#include "revora/AdNetworkOpenAds.h"
#include "revora/MediationOpenAds.h"
#include "revora/Revora.h"
#include "revora/RevoraBuilder.h"
#include "tests/revora/AdsRunFixture.h"

namespace startup_test {

using ads_test::Document;
using ads_test::slot;
using Json = nlohmann::json;

inline constexpr const char* kBootstrap = "Bootstrap";
inline constexpr const char* kSplash = "Splash";
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kGamePlay = "GamePlay";

// An "OpenAds" entry: the manager's network, launch and resume ads, their session numbers.
inline Json open_ads(int network, bool launch, bool resume, int launchSession = 0, int resumeSession = 0) {
  return {{"Network", network},
          {"ShowOnLaunch", launch},
          {"ShowOnResume", resume},
          {"LaunchOpenAdSessionNumber", launchSession},
          {"ResumeOpenAdSessionNumber", resumeSession}};
}

// Interstitials on both SDKs, banners on the mediation SDK, the settings the start-up reads and
// the given "OpenAds" entry (none: the document lacks it).
inline Document startup_document(std::optional<Json> openAds, int maxWait = 10) {
  Document d;
  d.set("Menu", "Inter", slot(true, 1)).set("LevelFailed", "Inter", slot(true, 2));
  d.set("Menu", "RV", slot(true, 1));
  d.set("BannerAds", "SimpleBanner", slot(true, 1)).set("BannerAds", "MedRect", slot(true, 1));
  d.config("SDKmaxWaitToShowOpenAd", maxWait);
  if (openAds) d.set("OpenAds", "OpenAd", *openAds);
  return d;
}

struct StartupRun {
  // `document`: the placement document's text; none leaves the resource out altogether.
  explicit StartupRun(std::optional<std::string> document = startup_document(open_ads(1, true, true)).text()) {
    engine::TextResources& resources = engine::TextResources::of(world);
    if (document) resources.add_text("AdsConfig", *document);
    resources.add_file("LTVjson", TB_CONTENT_DIR "/LTVjson.json");
    EXPECT_TRUE(engine::Settings::of(world).load_file(TB_CONTENT_DIR "/settings.json"));
  }

  // Registers the scenes in their build order and loads the bootstrap scene; the facade starts
  // on the frame after.
  void boot() {
    engine::Scenes& scenes = world.scenes();
    scenes.add(kBootstrap, [](engine::World& w) { revora::build_revora(w); });
    scenes.add(kSplash, [](engine::World& w) { w.create("SplashStandIn"); });
    scenes.add(kMainMenu, [](engine::World& w) { w.create("MenuStandIn"); });
    scenes.add(kGamePlay, [](engine::World& w) { w.create("GamePlayStandIn"); });
    scenes.on_loaded([this](const std::string& name, int) {
      loads.push_back({name, world.time().frame(), world.time().real_time()});
    });
    scenes.load(0);
    world.step();
    facade = revora::Revora::Instance();
    ASSERT_NE(facade, nullptr);
  }

  struct SceneLoad {
    std::string name;
    std::uint64_t frame;
    double real_time;
  };

  bool reached(const char* scene) const {
    for (const SceneLoad& l : loads)
      if (l.name == scene) return true;
    return false;
  }
  const SceneLoad* load_of(const char* scene) const {
    for (const SceneLoad& l : loads)
      if (l.name == scene) return &l;
    return nullptr;
  }
  // Runs until the splash scene is active, for at most `limit` real seconds.
  bool run_to_splash(double limit = 30) {
    return world.run_until([&] { return reached(kSplash); }, limit);
  }
  void run_seconds(double seconds) { world.run_frames(static_cast<int>(std::ceil(seconds * 60.0))); }

  // The first frame with that line, or none.
  std::optional<std::uint64_t> frame_of(const std::string& line) {
    for (const engine::LogLine& l : world.log().lines())
      if (l.text == line) return l.frame;
    return std::nullopt;
  }
  std::size_t logged(const std::string& text) { return world.log().count("Revora: " + text); }

  platform::Journal& journal() { return platform::Journal::of(world); }
  platform::ConsentService& consent() { return platform::ConsentService::of(world); }
  platform::AdNetworkSdk& ads() { return platform::AdNetworkSdk::of(world); }
  platform::MediationSdk& mediation() { return platform::MediationSdk::of(world); }
  platform::AnalyticsService& analytics() { return platform::AnalyticsService::of(world); }

  // The analytics events of that name.
  std::vector<const platform::AnalyticsEvent*> events(const std::string& name) {
    std::vector<const platform::AnalyticsEvent*> out;
    for (const platform::AnalyticsEvent& e : analytics().events())
      if (e.name == name) out.push_back(&e);
    return out;
  }
  // Journal entries of a service and call.
  std::vector<const platform::JournalEntry*> entries(const std::string& service, const std::string& what) {
    std::vector<const platform::JournalEntry*> out;
    for (const platform::JournalEntry* e : journal().of_service(service))
      if (e->what == what) out.push_back(e);
    return out;
  }

  engine::World world;
  revora::Revora* facade = nullptr;
  std::vector<SceneLoad> loads;
};

}  // namespace startup_test
