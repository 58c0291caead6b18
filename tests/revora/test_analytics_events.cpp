/*
 * Sends reports through the facade and the analytics manager and checks what arrives at the
 * analytics, attribution and telemetry services, in the journal and in the log. Most tests start
 * with make_ready, because an initialised platform is not enough: AnalyticsOkToUse must be set
 * too. A logged level progression is shared state, since later power-up and ad reports carry its
 * number and type. Revenue reports also feed the facade's LTV, which the tests read one frame
 * later. Parameter lists are compared in order, each value followed by a letter for its type.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/services/AttributionService.h"
#include "platform/services/Journal.h"
#include "platform/services/TelemetryService.h"
#include "revora/Revora_Attribution.h"
#include "revora/TelemetryHelper.h"
#include "tests/revora/PackageRunFixture.h"

using namespace revora_test;
using revora::AnalyticsManager;
using revora::Revora;
using AdFormats = AnalyticsManager::AdFormats;
using AdStatus = AnalyticsManager::AdStatus;
using LevelStatus = AnalyticsManager::LevelStatus;
using LevelType = AnalyticsManager::LevelType;
using LevelFailReason = AnalyticsManager::LevelFailReason;
using PowerUpNames = AnalyticsManager::PowerUpNames;
using Placeholders = revora::Placeholders;
using ::testing::ElementsAre;

namespace {

// Gives every field a value that can be recognised in the reports: NetX comes back as the ad
// source and unit-7 as the ad unit name. The placement here is LevelComplete, so a report showing
// Menu took it from the call's own argument.
platform::AdInfo mediation_info(double revenue) {
  return platform::AdInfo{.network_name = "NetX",
                          .ad_unit_identifier = "unit-7",
                          .ad_format = "INTER",
                          .revenue = revenue,
                          .placement = "LevelComplete",
                          .revenue_precision = "exact"};
}

// Turns the logging of mediation AdRequests and banner data on through the document's settings.
void log_requests_and_banners(engine::World& world) {
  // The reader takes the text first and apply_config then puts its settings into effect; both
  // steps must be done before the next report is made. The document has only the Configs entry, as
  // the reports name their placement themselves.
  revora::PlaceholderReader& reader = revora::PlaceholderReader::of(world);
  reader.setRemoteJson(
      R"({"Configs": {"Name": "Configs", "Config": {"LogAdRequests": true, "LogBannerAdData": true}}})");
  ASSERT_TRUE(reader.apply_config());
}

using EventsTest = PackageTest;

TEST_F(EventsTest, NothingReachesTheAnalyticsServiceBeforeItIsReady) {
  service().initialize();  // the platform is up, but the package has not applied its defaults yet
  platform::AdValue paid{.value_micros = 5000, .currency_code = "USD"};
  platform::AdInfo info = mediation_info(0.01);
  AnalyticsManager& a = analytics();
  facade->logEvent("A");
  facade->logEventWithStringValueParameter("B", "p", "v");
  facade->logEventWithIntValueParameter("C", "p", 3);
  facade->logLevelProgression(LevelStatus::LevelStart, LevelType::Mode1, 2, LevelFailReason::NotApplicable);
  facade->logPowerUpUsage(PowerUpNames::PowerUp3, "Nitro");
  a.logAdNetworkData(AdStatus::AdPaid, AdFormats::Interestitial, Placeholders::Menu, &paid);
  a.logMediationAdData(AdStatus::AdClick, AdFormats::RewardedVideo, Placeholders::Menu, &info);
  a.logAdImpression(info);

  EXPECT_TRUE(service().events().empty());
  // Eight calls give eight refusals, three in this wording and five in the next, so none is
  // dropped without a trace in the log. The numbers match the three plain events and the five
  // structured reports above.
  EXPECT_EQ(world.log().count("Revora: Analytics is not Ready to use for Analytics."), 3u);
  EXPECT_EQ(world.log().count("Revora: Analytics has issues cannot log Event."), 5u);
}

TEST_F(EventsTest, PlainEventsIgnoreTheAnalyticsLogsSettingButStructuredReportsObeyIt) {
  make_ready();
  // With this off, X must still arrive while the progression and the power-up are each refused
  // with a log line, hence the count of 2.
  facade->enableAnalyticsLogs = false;
  facade->LogAttributionExtraEvents = true;
  facade->logEvent("X");
  facade->logLevelProgression(LevelStatus::LevelComplete, LevelType::Mode1, 4, LevelFailReason::NotApplicable);
  facade->logPowerUpUsage(PowerUpNames::PowerUp1, "Boost");

  EXPECT_THAT(event_names(service()), ElementsAre("X"));
  EXPECT_EQ(world.log().count("Analytics Custom Logs are Disabled. No Custom event will be logged."), 2u);
  // The attribution part still runs; the service keeps events until it starts.
  const platform::JournalEntry* queued = platform::Journal::of(world).last("attribution", "event_queued");
  // Attribution has not been started in this test, so the event is looked for in the journal as
  // queued and not among the sent ones.
  ASSERT_NE(queued, nullptr);
  EXPECT_EQ(queued->field("name"), "af_level_achieved");
  // The progression still becomes the level the ad reports carry.
  EXPECT_EQ(analytics().currentLevelNumber, 4);
  EXPECT_EQ(analytics().currentLevelStatus, "LevelComplete");
  EXPECT_EQ(analytics().currentLevelType, "Mode1");
}

TEST_F(EventsTest, TheAttributionLevelEventCarriesTheLevelOnlyWhenExtraEventsAreOn) {
  make_ready();
  // Both passes run before attribution starts, so whatever they produce is queued. The first pass,
  // with the switch off, must add nothing; the count of 1 below is the second pass alone.
  for (bool extra : {false, true}) {
    facade->LogAttributionExtraEvents = extra;
    facade->logLevelProgression(LevelStatus::LevelFailed, LevelType::Classic, 12, LevelFailReason::OutOfTime);
  }
  // Starting the service and running a second lets it send what was queued.
  revora::Revora_Attribution::initAttribution(world, true);
  run_seconds(1);
  platform::AttributionService& attribution = platform::AttributionService::of(world);
  ASSERT_TRUE(attribution.started());
  ASSERT_EQ(attribution.count("af_level_achieved"), 1u);
  // The level number 12 travels as text.
  EXPECT_EQ(attribution.last("af_level_achieved")->values.at("af_level"), "12");
}

TEST_F(EventsTest, ParameterisedEventsDropAnEmptyParameter) {
  make_ready();
  struct Case {
    std::function<void(Revora&)> call;
    std::vector<std::string> parameters;
  };
  // Only an empty name or an empty string value drops the parameter. The integer 0 is a real value
  // and is kept, as "P=0 i", and the event itself is sent in all six cases.
  const std::vector<Case> cases = {
      {[](Revora& f) { f.logEventWithStringValueParameter("E", "P", ""); }, {}},
      {[](Revora& f) { f.logEventWithStringValueParameter("E", "", "v"); }, {}},
      {[](Revora& f) { f.logEventWithStringValueParameter("E", "P", "v"); }, {"P=v s"}},
      {[](Revora& f) { f.logEventWithIntValueParameter("E", "", 5); }, {}},
      {[](Revora& f) { f.logEventWithIntValueParameter("E", "P", 0); }, {"P=0 i"}},
      {[](Revora& f) { f.logEventWithIntValueParameter("E", "P", -7); }, {"P=-7 i"}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    cases[i].call(*facade);
    // Each call must add exactly one event, including the cases that lose their parameter. That
    // also makes back() below the event of this case.
    ASSERT_EQ(service().events().size(), i + 1);
    const platform::AnalyticsEvent& e = service().events().back();
    EXPECT_EQ(e.name, "E") << "case " << i;
    EXPECT_EQ(parameters_of(e), cases[i].parameters) << "case " << i;
  }
  EXPECT_TRUE(world.log().has("Revora: AnalyticsEvent Loged Parameterized: E P v"));
  EXPECT_TRUE(world.log().has("Revora: AnalyticsEvent Loged Parameterized: E P -7"));
}

TEST_F(EventsTest, AGameEventIsJournaledUnderItsName) {
  make_ready();
  facade->logEvent("User_Completed_Mode1_Level4");
  const platform::JournalEntry* entry = platform::Journal::of(world).last("analytics", "event");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->field("name"), "User_Completed_Mode1_Level4");
  EXPECT_TRUE(world.log().has("Revora: AnalyticsEvent Loged: User_Completed_Mode1_Level4"));
}

TEST_F(EventsTest, ProgressionAndPowerUpsCarryTheLevel) {
  make_ready();
  // The progression has to come first: the power-up call passes no level, and its event takes
  // Mode2 and 9 from what was stored here.
  facade->logLevelProgression(LevelStatus::LevelFailed, LevelType::Mode2, 9, LevelFailReason::Collided);
  facade->logPowerUpUsage(PowerUpNames::PowerUp10, "Rocket");

  ASSERT_THAT(event_names(service()), ElementsAre("LevelFailed", "PowerUpUsed"));
  EXPECT_THAT(parameters_of(service().events()[0]),
              ElementsAre("LevelType=Mode2 s", "LevelNo=9 i", "LevelFailReason=Collided s"));
  EXPECT_THAT(parameters_of(service().events()[1]),
              ElementsAre("LevelType=Mode2 s", "LevelNo=9 i", "StandardPowerUpName=PowerUp10 s",
                          "GamePowerUpName=Rocket s"));
  // The texts are checked as written, with the power-up line's parts run together, so changing the
  // spacing of these messages fails here.
  EXPECT_TRUE(world.log().has("Revora: ProgressionEvent::LevelFailed:Mode2:9: Collided"));
  EXPECT_TRUE(world.log().has("Revora: PowerUp Used::: PowerUp10:::RocketLevelNo:9LevelType:Mode2"));
}

TEST_F(EventsTest, AdNetworkReportsCarryTenParametersAndPaidOnesTheSinglePrecisionValue) {
  make_ready();
  facade->logLevelProgression(LevelStatus::LevelStart, LevelType::Mode1, 3, LevelFailReason::NotApplicable);
  platform::AdValue paid{.value_micros = 1234, .currency_code = "EUR"};
  // Placement, format and status come from the call; level 3 and Mode1 come from the progression
  // logged before it.
  analytics().logAdNetworkData(AdStatus::AdPaid, AdFormats::Interestitial, Placeholders::LevelComplete, &paid);
  analytics().logAdNetworkData(AdStatus::AdClick, AdFormats::Banner, Placeholders::GamePlay);

  ASSERT_THAT(event_names(service()), ElementsAre("LevelStart", "AdPaid", "AdClick"));
  const platform::AnalyticsEvent& paid_event = service().events()[1];
  // LevelNo stands in the list twice, second and eighth, and both count towards the ten
  // parameters. The value is matched by its prefix only, because its digits are checked as a
  // number below.
  EXPECT_THAT(parameters_of(paid_event),
              ElementsAre("Placeholder=LevelComplete s", "LevelNo=3 i", "AdSource=N.A s", "AdPlatform=AdNetwork s",
                          "AdUnitName=N.A s", "Currency=EUR s", testing::StartsWith("value="), "LevelNo=3 i",
                          "LevelType=Mode1 s", "AdFormat=Interestitial s"));
  // std::get throws if the parameter holds another type, so this also proves that a paid value is
  // sent as a double.
  const double value = std::get<double>(paid_event.parameter("value")->value);
  // 1234 micros are divided as floats and the result is then widened to double. It is therefore
  // close to 0.001234 but not equal to it, and dividing in double precision would break this exact
  // comparison.
  EXPECT_EQ(value, static_cast<double>(1234.0f / 1000000.0f));
  EXPECT_NE(value, 0.001234) << "divided in single precision";
  // Without an AdValue the currency and the value both become the text N.A, so the value parameter
  // is a string here and a double in the paid event.
  EXPECT_THAT(parameters_of(service().events()[2]),
              ElementsAre("Placeholder=GamePlay s", "LevelNo=3 i", "AdSource=N.A s", "AdPlatform=AdNetwork s",
                          "AdUnitName=N.A s", "Currency=N.A s", "value=N.A s", "LevelNo=3 i", "LevelType=Mode1 s",
                          "AdFormat=Banner s"));
  EXPECT_TRUE(world.log().has("Revora: AdNetwork Ad Data Log to Analytics Successful for event AdPaid"));

  // The LTV is read after one more frame. The amount is booked as it came, with no conversion
  // although its currency is EUR.
  world.run_frames(1);
  EXPECT_EQ(facade->userLevelLTV(), value) << "the paid value is booked as reported";
}

TEST_F(EventsTest, MediationReportsFollowTheirSettings) {
  make_ready();
  platform::AdInfo info = mediation_info(0.25);
  AnalyticsManager& a = analytics();

  // Both switches are still off: the request is refused by its status and the paid banner by its
  // format, each with its own log line.
  a.logMediationAdData(AdStatus::AdRequest, AdFormats::Interestitial, Placeholders::Menu);
  a.logMediationAdData(AdStatus::AdPaid, AdFormats::Banner, Placeholders::Menu, &info);
  EXPECT_TRUE(service().events().empty());
  EXPECT_TRUE(world.log().has("Revora: Not logging ADREQUESTS to Analytics"));
  EXPECT_TRUE(world.log().has("Revora: Not logging BannerAd Data to Analytics"));

  // The same two calls are repeated with the switches on, so the difference in the result comes
  // from the settings alone.
  log_requests_and_banners(world);
  a.logMediationAdData(AdStatus::AdRequest, AdFormats::Interestitial, Placeholders::Menu);
  a.logMediationAdData(AdStatus::AdPaid, AdFormats::Banner, Placeholders::Menu, &info);
  // Only a request may come without ad data. A click without it sends no event and logs the
  // critical line checked below.
  a.logMediationAdData(AdStatus::AdClick, AdFormats::RewardedVideo, Placeholders::Shop);  // no data: an integration fault

  ASSERT_THAT(event_names(service()), ElementsAre("AdRequest", "AdPaid"));
  // With no ad data the request reports N.A even for the placement, although Menu was passed,
  // while the currency stays USD. No progression was logged in this test, so the level is -1 and
  // its type Default.
  EXPECT_THAT(parameters_of(service().events()[0]),
              ElementsAre("Placeholder=N.A s", "LevelNo=-1 i", "AdSource=N.A s", "AdPlatform=Mediation s",
                          "AdUnitName=N.A s", "Currency=USD s", "value=N.A s", "LevelNo=-1 i",
                          "LevelType=Default s", "AdFormat=Interestitial s"));
  EXPECT_THAT(parameters_of(service().events()[1]),
              ElementsAre("Placeholder=Menu s", "LevelNo=-1 i", "AdSource=NetX s", "AdPlatform=Mediation s",
                          "AdUnitName=unit-7 s", "Currency=USD s", "value=0.25 d", "LevelNo=-1 i",
                          "LevelType=Default s", "AdFormat=Banner s"));
  EXPECT_TRUE(world.log().has(
      "Revora: Critical Issue Found, Mediation Data is Null and AdStatus is no Requesting. Check Integration."));

  world.run_frames(1);
  // The first banner was refused by the settings and the second was sent, yet each added its 0.25.
  // Revenue must therefore be booked before or apart from the test of the logging switches.
  EXPECT_DOUBLE_EQ(facade->userLevelLTV(), 0.5) << "both paid banners are booked, sent or not";
}

TEST_F(EventsTest, AdImpressionCarriesTheMediationDataInSixParameters) {
  make_ready();
  // This event takes its data from the AdInfo alone, without level or placement, and 0.0042 stays
  // the double it was, unlike the ad-network value divided in single precision.
  analytics().logAdImpression(mediation_info(0.0042));
  ASSERT_THAT(event_names(service()), ElementsAre("ad_impression"));
  EXPECT_THAT(parameters_of(service().events()[0]),
              ElementsAre("ad_platform=Mediation s", "ad_source=NetX s", "ad_unit_name=unit-7 s", "ad_format=INTER s",
                          "value=0.0042 d", "currency=USD s"));
}

TEST(NoInternetEvent, IsSentOncePerWorldHoweverOftenConnectivityFails) {
  // The second world shows that the "already sent" mark belongs to the world. If it lived in a
  // static variable, the second run would count 0 events.
  for (int run = 0; run < 2; ++run) {
    engine::World world;
    Revora& facade = revora::build_revora(world);
    platform::AnalyticsService::of(world).initialize();
    revora::AnalyticsManager::of(world).AnalyticsOkToUse = true;
    world.device().reachability = engine::NetworkReachability::NotReachable;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(facade.isInternetAvailable()) << "the dialog is off";
    // Connectivity returns and is lost again, which must not arm the event anew: of five calls
    // four are made offline, and one event is sent.
    world.device().reachability = engine::NetworkReachability::ViaCarrierDataNetwork;
    facade.isInternetAvailable();
    world.device().reachability = engine::NetworkReachability::NotReachable;
    facade.isInternetAvailable();
    EXPECT_EQ(platform::AnalyticsService::of(world).count("NoInternetConnection"), 1u) << "run " << run;
  }
}

// ---- The second analytics service ------------------------------------------------------------

using TelemetryTest = PackageTest;

TEST_F(TelemetryTest, ALevelReportsItsTimeAndTheAdsWatchedSinceItsStart) {
  // The fixture has run a single frame, and the service needs longer to start. Without this wait
  // the level start below would be refused and the level would have no start to measure from.
  run_seconds(1);  // the second service finishes starting
  platform::TelemetryService& telemetry = platform::TelemetryService::of(world);
  ASSERT_TRUE(telemetry.is_initialized());
  make_ready();
  platform::AdValue paid{.value_micros = 20000, .currency_code = "USD"};
  platform::AdInfo info = mediation_info(0.02);

  facade->logLevelProgression(LevelStatus::LevelStart, LevelType::Mode1, 4, LevelFailReason::NotApplicable);
  // Three paid ads fall inside the level: one interstitial, and two that count as rewarded, since
  // the rewarded interstitial adds to RVWatched as well. That gives the 1 and 2 expected below.
  analytics().logAdNetworkData(AdStatus::AdPaid, AdFormats::Interestitial, Placeholders::GamePlay, &paid);
  analytics().logMediationAdData(AdStatus::AdPaid, AdFormats::RewardedVideo, Placeholders::Shop, &info);
  analytics().logMediationAdData(AdStatus::AdPaid, AdFormats::RewardedInterestitial, Placeholders::Shop, &info);
  // 600 frames between start and completion, reported as a TimeTaken of 10.
  run_seconds(10);
  facade->logLevelProgression(LevelStatus::LevelComplete, LevelType::Mode1, 4, LevelFailReason::NotApplicable);

  const auto complete = telemetry.custom_events("LevelComplete");
  ASSERT_EQ(complete.size(), 1u);
  EXPECT_EQ(complete[0]->parameters, (std::vector<std::pair<std::string, std::string>>{{"LevelNo", "4"},
                                                                                      {"LevelType", "Mode1"},
                                                                                      {"TimeTaken", "10"},
                                                                                      {"InterWatched", "1"},
                                                                                      {"RVWatched", "2"}}));
  EXPECT_EQ(telemetry.count(platform::TelemetryRecord::Kind::Progression, "started"), 1u);
  const platform::TelemetryRecord* progression = telemetry.last(platform::TelemetryRecord::Kind::Progression);
  ASSERT_NE(progression, nullptr);
  EXPECT_EQ(progression->name, "completed");
  EXPECT_EQ(progression->environment, "Mode1");
  EXPECT_EQ(progression->stage, "4");
  // Ad events for the interstitial and the rewarded video; the rewarded interstitial has none.
  EXPECT_EQ(telemetry.count(platform::TelemetryRecord::Kind::Ad, "interstitial"), 1u);
  EXPECT_EQ(telemetry.count(platform::TelemetryRecord::Kind::Ad, "reward"), 1u);
  const auto paid_events = telemetry.custom_events("AdPaid");
  ASSERT_EQ(paid_events.size(), 3u);
  // The custom events stand in the order of the calls: index 0 is the ad-network report, whose
  // 20000 micros become 0.02, and index 1 is the first mediation report.
  EXPECT_EQ(paid_events[0]->parameter("Revenue"), "0.02");
  EXPECT_EQ(paid_events[0]->parameter("AdPlatform"), "AdNetwork");
  EXPECT_EQ(paid_events[1]->parameter("AdSource"), "NetX");

  // A new start counts afresh.
  facade->logLevelProgression(LevelStatus::LevelStart, LevelType::Mode1, 5, LevelFailReason::NotApplicable);
  // Start and failure happen in the same frame, so the time is 0. The zero for interstitials shows
  // that the new start cleared the counter left at 1 by level 4.
  facade->logLevelProgression(LevelStatus::LevelFailed, LevelType::Mode1, 5, LevelFailReason::OutOfTime);
  const auto failed = telemetry.custom_events("LevelFailed");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0]->parameter("InterWatched"), "0");
  EXPECT_EQ(failed[0]->parameter("TimeTaken"), "0");
  EXPECT_EQ(failed[0]->parameter("FailReason"), "OutOfTime");
}

TEST_F(TelemetryTest, GameEventsReachTheSecondServiceOnlyWhenItIsEnabled) {
  // Only the telemetry start is waited for. The test does not call make_ready, so these events
  // reach telemetry without the test marking the package's analytics ready.
  run_seconds(1);
  platform::TelemetryService& telemetry = platform::TelemetryService::of(world);
  facade->logEvent("Plain");
  facade->logEventWithIntValueParameter("Counted", "n", 12);
  // The switch is read at each call: it stops the next event at once and leaves the two already
  // recorded in place.
  facade->EnableTelemetry = false;
  facade->logEvent("Hidden");

  ASSERT_EQ(telemetry.custom_events("Plain").size(), 1u);
  ASSERT_EQ(telemetry.custom_events("Counted").size(), 1u);
  EXPECT_EQ(telemetry.custom_events("Counted")[0]->parameter("n"), "12");
  EXPECT_TRUE(telemetry.custom_events("Hidden").empty());
}

TEST_F(TelemetryTest, ReportsThatNeedTheServiceWaitForItsStartAndRetryIt) {
  // Straight after the tree is built the service is still starting.
  platform::TelemetryService& telemetry = platform::TelemetryService::of(world);
  ASSERT_FALSE(telemetry.is_initialized());
  // Kept as a baseline because the service may already have been asked to start while the tree was
  // built; only the one extra attempt matters.
  const int attempts = telemetry.start_attempts();
  facade->logLevelProgression(LevelStatus::LevelStart, LevelType::Classic, 1, LevelFailReason::NotApplicable);
  EXPECT_TRUE(world.log().has("Revora BB:: Telemetry has issues cannot log Event."));
  // A report that finds the service not ready asks it to start again. The report itself is not
  // recorded at this point, as the empty list below shows.
  EXPECT_EQ(telemetry.start_attempts(), attempts + 1);
  EXPECT_TRUE(telemetry.custom_events("LevelStart").empty());
}

}  // namespace
