/*
 * Checks how values from a configuration backend reach the running package: the placement
 * document, the revenue thresholds, the getters and the telemetry service's own update hook. A
 * case sets the backend's policy, starts analytics, lets simulated time run and examines what
 * completion left behind. Completion and a backup timer both try to pass the start-up gate; the
 * first one gets through and the later one just logs a line. Policies therefore have to be in
 * place before the start, and the length of a run decides which of the two is seen. The last case
 * follows the service keys into logs and journal.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/AttributionService.h"
#include "platform/services/Journal.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/TelemetryService.h"
#include "platform/services/ads/AdNetworkSdk.h"
#include "revora/SetAnalyticsDefaults.h"
#include "revora/TelemetryHelper.h"
#include "tests/revora/PackageRunFixture.h"

using namespace revora_test;
using revora::AnalyticsManager;
using revora::Revora;
using ::testing::ElementsAre;

namespace {

// Rounds a value to float precision and back. A threshold that went through a float is not equal
// to the double literal, as with 0.9, so exact comparison needs the expected value rounded alike.
constexpr double f32(double v) { return static_cast<double>(static_cast<float>(v)); }

// A remote placement document: the menu's interstitial moves to the ad-network SDK and three
// settings change.
constexpr const char* kRemoteDocument =
    R"({"Menu": {"Name": "Menu", "Inter": {"Enabled": true, "Network": 2}},
        "Configs": {"Name": "Configs", "Config": {"SDK_adTimerInter": 45, "LogAdRequests": true,
                                                  "SDKEnableNoInternetCheck": true}}})";

// Kept apart from the test class so that table-driven cases can create a fresh one for each row,
// while RemoteTest below inherits it as a fixture.
class RemoteRun : public PackageRun {
 public:
  RemoteRun() {
    // What the facade's start forces over the built-in document's values; remote completion
    // brings the document's back.
    facade->adTimerInter = 0;
    // 3 differs from the document's 7, just as 0 differs from its interval of 30, so finding the
    // document's values later proves that completion applied them.
    facade->UserReviewLevelNo = 3;
    facade->EnableNoInternetCheck = false;
  }
  platform::RemoteConfig& remote() { return platform::RemoteConfig::of(world); }
  platform::AttributionService& attribution() { return platform::AttributionService::of(world); }
  revora::PlaceholderReader& reader() { return revora::PlaceholderReader::of(world); }
  // Asks the reader for its root on each call, because completion can replace the document between
  // two checks.
  int menu_inter_network() { return reader().root()->Menu.Inter.Network; }

  // Requests the analytics start as the facade's start-up does, and lets it run.
  void start_analytics(double seconds = 3) {
    // The default of 3 s is long enough for a prompt fetch to complete and shorter than the 5 s
    // backup timer, so completion passes the gate first.
    facade->StartAnalyticsInitializations();
    run_seconds(seconds);
  }
  // The settings of the built-in document are in force.
  void expect_built_in_settings() {
    // These values differ from those of the remote document (network 2, interval 45, request
    // logging on), so they also show that the remote one was not applied.
    EXPECT_EQ(menu_inter_network(), 1);
    EXPECT_EQ(facade->adTimerInter, 30);
    EXPECT_EQ(facade->UserReviewLevelNo, 7);
    EXPECT_FALSE(analytics().logAdRequests());
  }
  void expect_completion_ran(bool analytics_available = true) {
    // The gate remembers the label of the caller that passed it: "Call from Default" stands for
    // completion, "Call from Timer Logic" for the backup timer.
    EXPECT_EQ(facade->startUpGatePassedBy(), "Call from Default");
    EXPECT_TRUE(attribution().started());
    // The uninstall token comes by way of analytics, so attribution starts without one when
    // analytics is unavailable.
    EXPECT_EQ(attribution().uninstall_token().has_value(), analytics_available);
  }
};

class RemoteTest : public ::testing::Test, public RemoteRun {};

TEST_F(RemoteTest, CompletionAppliesTheRemoteDocumentAndStartsWhatWaitsForIt) {
  remote().policy.backend = {{"AdsConfig", kRemoteDocument}};
  // Read before the start, as completion is about to move this time.
  const engine::DateTime last_ad = facade->getlastAdShownTime();
  start_analytics();

  EXPECT_TRUE(analytics().AnalyticsOkToUse);
  EXPECT_TRUE(analytics().remoteConfigCompleted());
  EXPECT_EQ(menu_inter_network(), 2);
  EXPECT_EQ(facade->adTimerInter, 45);
  EXPECT_TRUE(facade->EnableNoInternetCheck);
  EXPECT_TRUE(analytics().logAdRequests());
  // The setting is saved as well as applied. The fallback of -1 tells a missing key from a stored
  // 0.
  EXPECT_EQ(world.prefs().get_int("EnableNoInternetCheck", -1), 1);
  // Completion moves the last-ad time back by the new interval, 45 s or 45,000 ms, so the first
  // full-screen ad does not have to wait the interval out.
  EXPECT_EQ(facade->getlastAdShownTime().unix_ms, last_ad.unix_ms - 45'000);
  expect_completion_ran();
  const platform::JournalEntry* fetch = platform::Journal::of(world).last("remote_config", "fetch");
  ASSERT_NE(fetch, nullptr);
  EXPECT_EQ(fetch->field("cache_expiration"), "43200");

  // The whole summary is compared as one string, so a change to any setting, its order or its
  // format shows up here. AdTimer is 45S from the remote document, while UserReviewLevelNo is the
  // built-in 7.
  const std::string summary =
      "Revora: AnalyticsFetchData:Complete: EnableLogs:True TestMode:False MoreBanner: True QC: False AdTimer: 45S "
      "enableAnalyticsLogs:True maxWaitToShowOpenAd:7 EnableReview:False UserReviewLevelNo:7 ForceUpdate:True "
      "EnableNoInternetCheck:True logAdRequests:True logBannerAdData:False EnableAdBreak:False AdBreakTimer:90 "
      "ByPassDialog:True LogExEventstraAf:False";
  // Lines are collected in the order of the log and matched by their full text, so the check below
  // covers the order of the steps and also that none of them ran twice.
  std::vector<std::string> steps;
  for (const engine::LogLine& l : world.log().lines())
    for (const char* step : {"Revora: startAnalyticsBackupCoroutine", "Revora: Analytics Default Set Values Funtion is Null, is this intentional?",
                             "Revora: Custom Default Values Set.", "Revora: Analytics is ready", summary.c_str(),
                             "Revora: Setting LAST at Fetch Complete."})
      if (l.text == step) steps.push_back(l.text);
  EXPECT_THAT(steps, ElementsAre("Revora: startAnalyticsBackupCoroutine",
                                 "Revora: Analytics Default Set Values Funtion is Null, is this intentional?",
                                 "Revora: Custom Default Values Set.", "Revora: Analytics is ready", summary,
                                 "Revora: Setting LAST at Fetch Complete."));

  // The backup timer still fires and only finds the gate passed.
  run_seconds(3);
  EXPECT_TRUE(world.log().has("Revora: Cannot Call StartOpenAdLogic because of the check.: Call from Timer Logic"));
  EXPECT_EQ(facade->startUpGatePassedBy(), "Call from Default");
}

TEST(RemoteDocument, MustBeLongerThanFiftyCharactersAndADocument) {
  struct Case {
    const char* name;
    std::string ads_config;
    bool error_logged;
  };
  // The document itself is valid and sets the interval to 45, so if it were applied the built-in
  // 30 would be gone.
  std::string fifty = R"({"Configs":{"Config":{"SDK_adTimerInter":45}}})";
  // Spaces pad the 46 characters to exactly 50. Trailing blanks leave the JSON valid, so the
  // length is the sole reason for passing it over.
  fifty.resize(50, ' ');
  const std::vector<Case> cases = {
      {"exactly fifty characters", fifty, false},
      {"not a document", "this is no JSON document, but it is longer than fifty characters", true},
      {"an empty value", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RemoteRun r;
    r.remote().policy.backend = {{"AdsConfig", c.ads_config}};
    r.start_analytics();
    r.expect_built_in_settings();
    r.expect_completion_ran();
    // Text of fifty characters or fewer is dropped without a word; the longer text gets as far as
    // the parser and is logged as an error. Completion goes on in all three cases.
    EXPECT_EQ(r.world.log().contains("the remote placement document is not a JSON object"), c.error_logged);
  }
  // The reader alone would have taken the fifty characters: the completion's test is stricter.
  RemoteRun r;
  r.reader().setRemoteJson(fifty);
  r.reader().apply_config();
  EXPECT_EQ(r.facade->adTimerInter, 45);
}

TEST(RemoteLtvDocument, ReplacesTheThresholdsUnlessItCannotBeRead) {
  struct Case {
    const char* name;
    std::string ltv;
    double top50, top10;
  };
  // The float-rounded 0.002464 and 0.035132 are the thresholds in force before the fetch. A
  // document that is broken, has the wrong shape or holds text for a number must leave them
  // untouched; the text "0.5" is not converted.
  const std::vector<Case> cases = {
      {"a document", R"({"ltvjson": {"AdLTV_OneDay_Top50Percent": 0.5, "AdLTV_OneDay_Top10Percent": 0.9}})", f32(0.5),
       f32(0.9)},
      {"not JSON", "{ltvjson: ", f32(0.002464), f32(0.035132)},
      {"no thresholds object", R"({"ltvjson": 5})", f32(0.002464), f32(0.035132)},
      {"a threshold that is text", R"({"ltvjson": {"AdLTV_OneDay_Top50Percent": "0.5"}})", f32(0.002464),
       f32(0.035132)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RemoteRun r;
    r.remote().policy.backend = {{"LTVjson_Android", c.ltv}};
    r.start_analytics();
    r.expect_completion_ran();
    EXPECT_EQ(r.analytics().LtvDay1Top50, c.top50);
    EXPECT_EQ(r.analytics().LtvDay1Top10, c.top10);
    EXPECT_EQ(r.analytics().LtvDay1Top30, f32(0.007155)) << "a member the document lacks keeps its value";
  }
}

// A failure on the way to the remote values must not hold up the start: the gate still opens,
// attribution starts and analytics is usable, all on the built-in settings.
TEST(RemoteCompletion, AFailedFetchOrActivationStillCompletesWithTheValuesInForce) {
  struct Case {
    const char* name;
    bool fetch_fails;
    bool activation_fails;
    const char* line;
  };
  // The first line ends at the open bracket, since the reason that follows it is the service's
  // own; the second includes the error text that the case sets itself.
  for (const Case& c : {Case{"fetch", true, false, "Revora: Remote values could not be fetched ("},
                        Case{"activation", false, true, "Revora: Remote values could not be activated (boom)"}}) {
    SCOPED_TRACE(c.name);
    RemoteRun r;
    // The backend holds a document that would change the settings, so finding the built-in ones
    // shows that nothing was taken over from the failed step.
    r.remote().policy.backend = {{"AdsConfig", kRemoteDocument}};
    if (c.fetch_fails) r.remote().policy.fetch = platform::FetchOutcome{.success = false};
    if (c.activation_fails) r.remote().policy.activate_error = std::optional<std::string>("boom");
    r.start_analytics();
    r.expect_built_in_settings();
    r.expect_completion_ran();
    EXPECT_TRUE(r.world.log().contains(c.line));
    EXPECT_TRUE(r.analytics().AnalyticsOkToUse);
  }
}

TEST_F(RemoteTest, WithAnalyticsUnavailableTheGateOpensAndAttributionStartsWithoutIt) {
  // The dependency check fails here, which comes before any fetch, so remote configuration is not
  // reached at all.
  service().policy.dependencies = platform::DependencyOutcome{.status = platform::DependencyStatus::UnavailableMissing};
  start_analytics();

  EXPECT_FALSE(analytics().AnalyticsOkToUse);
  // While analytics is not usable the getters hand back the caller's default. That differs from an
  // unknown key after a good start, which reads as an empty value.
  EXPECT_EQ(facade->getValueString("k", "d"), "d");
  EXPECT_EQ(facade->getRemoteLong("k", 8), 8);
  const auto errors = lines_containing(world.log(), "Could not resolve all Analytics dependencies: ");
  ASSERT_THAT(errors, ElementsAre("Could not resolve all Analytics dependencies: UnavailableMissing"));
  expect_completion_ran(/*analytics_available=*/false);
  // Neither the token listener nor the remote defaults may be set up on a service whose
  // dependencies are missing.
  EXPECT_FALSE(platform::Journal::of(world).has("analytics", "token_listener"));
  EXPECT_FALSE(platform::Journal::of(world).has("remote_config", "set_defaults"));
  EXPECT_TRUE(world.log().has("Revora: Network Aavailable.")) << "connectivity is tested";
  // With analytics unavailable an event is accepted without an error but does not reach the
  // service.
  facade->logEvent("Lost");
  EXPECT_TRUE(service().events().empty());
}

TEST_F(RemoteTest, RemoteTestModeSwitchesTheAdNetworkUnitsToTheSampleUnits) {
  remote().policy.backend = {
      {"AdsConfig", R"({"Configs": {"Name": "Configs", "Config": {"SDKTestMode": true, "SDK_adTimerInter": 30}}})"}};
  // Remembered before the start, so that the check below can show test mode left the mediation
  // unit alone.
  const std::string mediation_banner = facade->MediationBannerUnitID;
  start_analytics();

  using platform::AdFormat;
  using platform::AdNetworkSdk;
  EXPECT_TRUE(facade->isTestModeEnabled);
  EXPECT_EQ(facade->AdNetworkBannerID, AdNetworkSdk::sample_unit(AdFormat::Banner));
  // The big banner takes the same sample unit as the ordinary banner.
  EXPECT_EQ(facade->AdNetworkBigBannerID, AdNetworkSdk::sample_unit(AdFormat::Banner));
  EXPECT_EQ(facade->AdNetworkOpenAdID, AdNetworkSdk::sample_unit(AdFormat::AppOpen));
  EXPECT_EQ(facade->AdNetworkInterID, AdNetworkSdk::sample_unit(AdFormat::Interstitial));
  EXPECT_EQ(facade->AdNetworkRVideoID, AdNetworkSdk::sample_unit(AdFormat::Rewarded));
  EXPECT_EQ(facade->AdNetworkRVInterID, AdNetworkSdk::sample_unit(AdFormat::RewardedInterstitial));
  EXPECT_EQ(facade->MediationBannerUnitID, mediation_banner) << "mediation units stay";
  EXPECT_TRUE(attribution().is_debug());
  expect_completion_ran();
}

TEST_F(RemoteTest, TheBackupTimerOpensTheGateWhenRemoteConfigurationIsLate) {
  // The fetch succeeds, but after 8 s, so the backup timer at 5 s comes first. The checks at 4.9
  // and 5.1 s lie on either side of it.
  remote().policy.fetch = platform::FetchOutcome{.success = true, .delay = 8.0};
  facade->StartAnalyticsInitializations();
  run_seconds(4.9);
  EXPECT_FALSE(facade->startUpGatePassedBy().has_value());
  run_seconds(0.2);
  EXPECT_EQ(facade->startUpGatePassedBy(), "Call from Timer Logic");
  EXPECT_TRUE(world.log().has("Analytics Not initialized timely, overriding Analytics."));
  EXPECT_FALSE(analytics().remoteConfigCompleted());

  // At 9.1 s the fetch has completed. Its settings still apply and attribution still starts; just
  // the gate is left as it was, with the timer's label.
  run_seconds(4);
  EXPECT_TRUE(analytics().remoteConfigCompleted());
  expect_built_in_settings();
  EXPECT_TRUE(world.log().has("Revora: Cannot Call StartOpenAdLogic because of the check.: Call from Default"));
  EXPECT_EQ(facade->startUpGatePassedBy(), "Call from Timer Logic");
  EXPECT_TRUE(attribution().started());
}

TEST_F(RemoteTest, TheStartRunsOnceHoweverOftenItIsRequested) {
  facade->StartAnalyticsInitializations();
  // One frame lets the first request get under way, so the second one meets a start in progress
  // and not one still to begin.
  world.run_frames(1);
  facade->StartAnalyticsInitializations();
  run_seconds(3);
  EXPECT_EQ(platform::Journal::of(world).count("analytics", "check_dependencies"), 1u);
  EXPECT_EQ(world.log().count("Revora: startAnalyticsBackupCoroutine"), 1u);
  EXPECT_EQ(lines_containing(world.log(), "AnalyticsFetchData:Complete").size(), 1u);
}

// ---- The game's hooks and the remote getters ------------------------------------------------

TEST_F(RemoteTest, TheExampleHooksAddTheirDefaultsAndTheGettersReadThem) {
  // The hooks have to exist before the start, since the defaults they add are set on the service
  // ahead of the fetch.
  world.create("Game").add<revora::SetAnalyticsDefaults>();
  remote().policy.backend = {{"Var1", "20"}, {"Flag", "yes"}, {"Ratio", "0.25"}, {"Name", "north"}};
  EXPECT_EQ(facade->getRemoteLong("Var`", 99), 99) << "not ready yet: the default";
  start_analytics();

  // The key ends in a backtick. Hook and getter must spell it the same way, or the getter would
  // read an unknown key.
  EXPECT_EQ(remote().defaults().at("Var`"), "1");
  EXPECT_EQ(facade->getRemoteLong("Var`", 99), 1);
  EXPECT_EQ(facade->getRemoteLong("Var3", 99), 4);
  EXPECT_EQ(facade->getRemoteLong("Var1", 99), 20) << "the backend wins over the default";
  EXPECT_EQ(facade->getRemoteLong("nope", 99), 0) << "an unknown key reads the empty value";
  EXPECT_TRUE(facade->getRemoteValuebool("Flag", false));
  // Once remote values are ready, a key unknown to backend and defaults gives 0, false or an empty
  // string, and the caller's default is not used.
  EXPECT_FALSE(facade->getRemoteValuebool("nope", true));
  EXPECT_EQ(facade->getValueDouble("Ratio", 2.5), 0.25);
  EXPECT_EQ(facade->getValueString("Name", "south"), "north");
  EXPECT_EQ(facade->getValueString("nope", "south"), "");

  EXPECT_TRUE(world.log().has("Revora: Getting Remote Value for Key: Var` Value:1"));
  EXPECT_TRUE(world.log().has("Revora: Getting Remote Value for Key: Flag Value:True"));
  EXPECT_TRUE(world.log().has("Revora: Getting Remote Value for Key: Ratio Value:2.5")) << "logs the default";
  EXPECT_TRUE(world.log().has("Revora: Getting Remote Value for Key: Name Value:south"));

  // The hook's two lines must both come before the line saying the defaults are set, and the fetch
  // after that; a fetch started earlier could complete without the game's defaults. Cutting to 30
  // characters keeps the long summary line comparable.
  std::vector<std::string> order;
  for (const engine::LogLine& l : world.log().lines())
    if (l.text == "customRemote" || l.text == "customRemote End" || l.text == "Revora: Custom Default Values Set." ||
        l.text == "fetchRemoteValues" || l.text.starts_with("Revora: AnalyticsFetchData:Complete"))
      order.push_back(l.text.substr(0, 30));
  EXPECT_THAT(order, ElementsAre("customRemote", "customRemote End", "Revora: Custom Default Values ",
                                 "fetchRemoteValues", "Revora: AnalyticsFetchData:Com"));
}

// ---- The second service's remote configuration ------------------------------------------------

TEST(TelemetryRemote, AHookRegisteredBeforeTheHelperExistsIsHandedOverAtCreation) {
  engine::World world;
  int updates = 0;
  // The hook is registered while the world is still being built, when there is no helper to take
  // it. The facade keeps it and hands it over when the helper appears.
  world.build([&](engine::World& w) {
    Revora& facade = revora::build_revora(w);
    facade.setTelemetryFuntionsForGameLogic([&] { ++updates; });
  });
  EXPECT_TRUE(world.log().has("Revora: TelemetryHelper Instance Was Null. Will Initialize it Later."));
  EXPECT_TRUE(world.log().has("Revora: Telemetry Remote is Set."));

  // The first fetch finds the service still starting and tries again 3 seconds later.
  world.run_frames(60);
  EXPECT_TRUE(world.log().has("Revora BB:: Remote Failed. Trying Again."));
  EXPECT_EQ(updates, 0);
  // The first 60 frames cover the failed attempt alone; these 200 more reach past the 3 s wait, so
  // the retry can fetch and call the hook once.
  world.run_frames(200);
  EXPECT_TRUE(world.log().has("Revora BB:: Fetching Telemetry Remote Values"));
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(world.log().has("Revora BB:: Telemetry Update Started"));
  EXPECT_TRUE(world.log().has("Revora BB:: Telemetry Update End"));
}

// Here the helper exists before the hook arrives, so it goes over directly. With telemetry
// disabled the hook is held back, and the game's function is not called.
TEST(TelemetryRemote, HookHandOverAfterCreationFollowsTheSetting) {
  struct Case {
    const char* name;
    bool enable_telemetry;
    bool hook;
    const char* line;
    int updates;
  };
  for (const Case& c : {Case{"enabled", true, true, "Revora BB:: Telemetry Update End", 1},
                        Case{"enabled without a hook", true, false, "Revora BB:: Telemetry Remote Values are not Set.", 0},
                        Case{"disabled", false, true,
                             "Revora: Telemetry is Used but Disabled from Revora Prefab. Enable it to avoid major issues.",
                             0}}) {
    SCOPED_TRACE(c.name);
    engine::World world;
    Revora& facade = revora::build_revora(world);
    // One frame is enough to create the helper; the assertion after it makes sure that the direct
    // path is the one tested.
    world.run_frames(1);
    ASSERT_NE(revora::TelemetryHelper::Instance(), nullptr);
    facade.EnableTelemetry = c.enable_telemetry;
    int updates = 0;
    if (c.hook) facade.setTelemetryFuntionsForGameLogic([&] { ++updates; });
    world.run_frames(300);
    EXPECT_TRUE(world.log().has(c.line));
    EXPECT_EQ(updates, c.updates);
    // That line belongs to a hook that had been waiting for the helper, so it must be missing
    // here.
    EXPECT_FALSE(world.log().has("Revora: Telemetry Remote is Set.")) << "nothing was pending";
  }
}

// The first failure is logged once, and 600 frames later there is neither a second failure nor a
// fetch. With a network, 260 frames were enough for the retry to succeed.
TEST(TelemetryRemote, AFetchWithoutANetworkIsNotRetried) {
  engine::World world;
  world.device().reachability = engine::NetworkReachability::NotReachable;
  revora::build_revora(world);
  world.run_frames(600);
  EXPECT_EQ(world.log().count("Revora BB:: Remote Failed. Trying Again."), 1u);
  EXPECT_FALSE(world.log().has("Revora BB:: Fetching Telemetry Remote Values"));
}

// ---- Secrets ------------------------------------------------------------------------------------

TEST(ServiceKeys, ReachTheirServicesButNoLogOrJournalInTheClear) {
  // Built by hand instead of by the fixture, because the keys must be in the settings before the
  // package is built and reads them.
  engine::World w;
  engine::Settings& settings = engine::Settings::of(w);
  ASSERT_TRUE(settings.load_file(TB_CONTENT_DIR "/settings.json"));
  // Set after the file is loaded, so that the file's contents cannot replace the keys the test
  // looks for.
  settings.set("attribution_dev_key", "attr-dev-key-5555-secret", true);
  settings.set("telemetry_game_key", "tele-game-key-6666-secret", true);
  settings.set("telemetry_secret_key", "tele-secret-key-7777-secret", true);
  settings.set("store_app_id", "123456789");
  engine::TextResources::of(w).add_file("AdsConfig", TB_CONTENT_DIR "/AdsConfig.json");
  Revora& f = revora::build_revora(w);
  f.StartAnalyticsInitializations();
  w.run_frames(300);

  platform::AttributionService& attribution = platform::AttributionService::of(w);
  // Both services have to be running, otherwise the absence of the keys from log and journal would
  // prove nothing.
  ASSERT_TRUE(attribution.started()) << "the developer key reached the service";
  EXPECT_EQ(attribution.app_id(), "123456789");
  ASSERT_TRUE(platform::TelemetryService::of(w).is_initialized());
  const std::string journal = platform::Journal::of(w).to_text();
  for (const char* secret : {"attr-dev-key-5555-secret", "tele-game-key-6666-secret", "tele-secret-key-7777-secret"}) {
    EXPECT_FALSE(w.log().contains(secret)) << secret;
    EXPECT_EQ(journal.find(secret), std::string::npos) << secret;
    // The masked form must be present in the journal. It shows that the key did pass through there
    // and was covered up, not just left out.
    EXPECT_NE(journal.find(engine::mask_secret(secret)), std::string::npos) << secret;
  }
}

}  // namespace
