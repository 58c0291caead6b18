/*
 * Checks how ad revenue adds up to a running total and which analytics events that total sets off.
 * Amounts enter either straight through updateUserLevelLTV or as AdPaid reports to
 * AnalyticsManager, and the tests judge the outcome after running one frame. They compare the
 * facade's total in double, the stored preference in float, the recorded events and the log. The
 * thresholds have to be read from the LTV document before a test can expect a crossing event.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/store/PrefStore.h"
#include "engine/text/ExactText.h"
#include "tests/revora/PackageRunFixture.h"

using namespace revora_test;
using revora::AnalyticsManager;
using revora::Revora;
using AdFormats = AnalyticsManager::AdFormats;
using AdStatus = AnalyticsManager::AdStatus;
using Placeholders = revora::Placeholders;
using ::testing::ElementsAre;

namespace {

// The thresholds as the package reads them from the built-in document: single precision.
constexpr double f32(double v) { return static_cast<double>(static_cast<float>(v)); }

// Tests on this fixture can compare against the thresholds at once. A world that a test builds for
// itself does not share them and must read the document again.
class RevenueTest : public PackageTest {
 protected:
  void SetUp() override {
    // The analytics start takes the thresholds from the built-in LTV document.
    ASSERT_TRUE(analytics().readLtvDocument(*engine::TextResources::of(world).read("LTVjson")));
  }
  // Keeps the order of sending but drops other names, because a paid-ad report can also send
  // events such as AdPaid, which would upset an exact list match.
  std::vector<std::string> threshold_events() {
    std::vector<std::string> out;
    for (const std::string& name : event_names(service()))
      if (name.starts_with("AdLTV_")) out.push_back(name);
    return out;
  }
};

// The comparison is exact because f32 rounds the literals first; the plain double 0.035132 would
// not equal a value that was read as float and widened.
TEST_F(RevenueTest, TheBuiltInDocumentGivesTheFiveThresholds) {
  const AnalyticsManager& a = analytics();
  EXPECT_EQ(a.LtvDay1Top10, f32(0.035132));
  EXPECT_EQ(a.LtvDay1Top20, f32(0.01385));
  EXPECT_EQ(a.LtvDay1Top30, f32(0.007155));
  EXPECT_EQ(a.LtvDay1Top40, f32(0.003974));
  EXPECT_EQ(a.LtvDay1Top50, f32(0.002464));
}

// The stored 0.0020 plus 0.0100 gives about 0.0120. That passes Top50 (0.002464), Top40 (0.003974)
// and Top30 (0.007155) but not Top20 (0.01385), so three events go out, lowest threshold first.
// The preference is set before the facade is built so that booking starts from it.
TEST(RevenueTotal, OneBookingCrossesEveryThresholdBetweenTheOldAndTheNewTotalInOrder) {
  engine::World world;
  world.prefs().set_float("userLevelLTV", 0.0020f);  // from earlier runs
  engine::TextResources::of(world).add_file("LTVjson", TB_CONTENT_DIR "/LTVjson.json");
  Revora& facade = revora::build_revora(world);
  AnalyticsManager& analytics = AnalyticsManager::of(world);
  ASSERT_TRUE(analytics.readLtvDocument(analytics.LTVjson));
  platform::AnalyticsService::of(world).initialize();
  analytics.AnalyticsOkToUse = true;

  facade.updateUserLevelLTV(0.0100, "Interestitial");
  world.run_frames(1);

  // The old total comes from a float preference, so the sum starts from 0.0020f widened to double.
  // Starting from the double 0.0020 would miss the exact comparisons below.
  const double total = static_cast<double>(0.0020f) + 0.0100;
  const platform::AnalyticsService& service = platform::AnalyticsService::of(world);
  ASSERT_THAT(event_names(service),
              ElementsAre("AdLTV_OneDay_Top50Percent", "AdLTV_OneDay_Top40Percent", "AdLTV_OneDay_Top30Percent"));
  // The three events carry the same value, the full new total, not the threshold that each one
  // passed.
  for (const platform::AnalyticsEvent& e : service.events()) {
    ASSERT_EQ(e.parameters.size(), 2u);
    EXPECT_EQ(e.parameters[0].name, "value");
    EXPECT_EQ(std::get<double>(e.parameters[0].value), total);
    EXPECT_EQ(e.parameters[1].name, "Format");
    EXPECT_EQ(std::get<std::string>(e.parameters[1].value), "Interestitial");
  }
  EXPECT_EQ(facade.userLevelLTV(), total);
  EXPECT_EQ(world.prefs().get_float("userLevelLTV", -1.0f), static_cast<float>(total));
  EXPECT_TRUE(world.log().has("Revora: LTV Logged: " + engine::text::of(total) +
                              ": With Event: : AdLTV_OneDay_Top30Percent"));
  EXPECT_TRUE(world.log().has("Revora: *** " + engine::text::of(static_cast<double>(0.0020f)) + " : 0.01 : " +
                              engine::text::of(total)));

  // The next booking starts from the new total: nothing crossed again.
  facade.updateUserLevelLTV(0.0001, "Banner");
  world.run_frames(1);
  // About 0.0121 is still below Top20, so the count stays at three.
  EXPECT_EQ(service.events().size(), 3u);
}

// nextafter gives the largest double below Top50, the closest possible miss, so the two cases pin
// the comparison as inclusive. Each runs in a new world because a total left by the first would
// carry into the second.
TEST_F(RevenueTest, AValueOnAThresholdCrossesIt) {
  struct Case {
    double value;
    std::vector<std::string> events;
  };
  const double top50 = analytics().LtvDay1Top50;
  const std::vector<Case> cases = {
      {std::nextafter(top50, 0.0), {}},
      {top50, {"AdLTV_OneDay_Top50Percent"}},
  };
  for (const Case& c : cases) {
    engine::World w;
    engine::TextResources::of(w).add_file("LTVjson", TB_CONTENT_DIR "/LTVjson.json");
    Revora& f = revora::build_revora(w);
    AnalyticsManager& a = AnalyticsManager::of(w);
    ASSERT_TRUE(a.readLtvDocument(a.LTVjson));
    platform::AnalyticsService::of(w).initialize();
    a.AnalyticsOkToUse = true;
    f.updateUserLevelLTV(c.value, "Banner");
    w.run_frames(1);
    EXPECT_EQ(event_names(platform::AnalyticsService::of(w)), c.events) << engine::text::of(c.value);
  }
}

// Both reports arrive before the frame runs, so the second must add to the first and not overwrite
// it. 1500 micros are 0.0015, which lifts 0.002 to 0.0035: past Top50 at 0.002464, short of Top40
// at 0.003974, hence one event.
TEST_F(RevenueTest, TwoPaidAdsOfOneFrameAreBothBookedInOrder) {
  make_ready();
  platform::AdInfo banner;
  banner.network_name = "NetX";
  banner.ad_format = "BANNER";
  banner.revenue = 0.002;
  platform::AdValue inter{.value_micros = 1500, .currency_code = "USD"};
  analytics().logMediationAdData(AdStatus::AdPaid, AdFormats::Banner, Placeholders::GamePlay, &banner);
  analytics().logAdNetworkData(AdStatus::AdPaid, AdFormats::Interestitial, Placeholders::LevelComplete, &inter);
  world.run_frames(1);

  // The amounts pass through float before they are summed in double, and the expected values
  // repeat that path to match exactly.
  const double first = static_cast<double>(0.002f);
  const double second = first + static_cast<double>(1500.0f / 1000000.0f);
  EXPECT_EQ(facade->userLevelLTV(), second);
  EXPECT_EQ(world.prefs().get_float("userLevelLTV", -1.0f), static_cast<float>(second));
  // The banner alone stays under Top50; the interstitial takes the total over it.
  ASSERT_THAT(threshold_events(), ElementsAre("AdLTV_OneDay_Top50Percent"));
  EXPECT_EQ(std::get<std::string>(service().events().back().parameters[1].value), "Interestitial");
  EXPECT_EQ(lines_containing(world.log(), "Revora: *** ").size(), 2u);
}

// The total must grow even when no AdPaid event can be sent: 4000 micros are 0.004, and the
// mediation report adds 0.001.
TEST_F(RevenueTest, RevenueIsBookedWhateverStopsTheEvent) {
  struct Case {
    const char* name;
    bool ready;
    bool analytics_logs;
  };
  for (const Case& c : {Case{"analytics not ready", false, true}, Case{"analytics logs off", true, false}}) {
    engine::World w;
    Revora& f = revora::build_revora(w);
    AnalyticsManager& a = AnalyticsManager::of(w);
    if (c.ready) {
      platform::AnalyticsService::of(w).initialize();
      a.AnalyticsOkToUse = true;
    }
    f.enableAnalyticsLogs = c.analytics_logs;
    platform::AdValue paid{.value_micros = 4000};
    platform::AdInfo info;
    info.network_name = "NetX";
    info.revenue = 0.001;
    a.logAdNetworkData(AdStatus::AdPaid, AdFormats::RewardedVideo, Placeholders::Shop, &paid);
    a.logMediationAdData(AdStatus::AdPaid, AdFormats::Interestitial, Placeholders::Menu, &info);
    w.run_frames(1);
    EXPECT_TRUE(platform::AnalyticsService::of(w).events_named("AdPaid").empty()) << c.name;
    EXPECT_EQ(f.userLevelLTV(), f32(0.004) + f32(0.001)) << c.name;
    EXPECT_FALSE(w.log().has("Revora: AdNetwork Ad Data Log to Analytics Successful for event AdPaid"))
        << c.name << ": nothing was sent";
  }
}

// 0.05 lies above the highest threshold, 0.035132, so one booking crosses all five and leaves five
// log lines in place of events.
TEST_F(RevenueTest, ThresholdsCrossedWhileAnalyticsIsDownAreLoggedAndTheTotalStillKept) {
  facade->updateUserLevelLTV(0.05, "OpenAd");
  world.run_frames(1);
  EXPECT_TRUE(service().events().empty());
  EXPECT_EQ(world.log().count("Revora: Analytics not Working."), 5u);
  EXPECT_FLOAT_EQ(world.prefs().get_float("userLevelLTV", 0.0f), 0.05f);
}

// The good amount goes first so that a refused one has a total to spoil: once added, NaN or
// infinity would never leave the sum. 0.001 is below Top50, so no threshold event is expected
// either.
TEST_F(RevenueTest, AnAmountThatIsNotARevenueIsRefusedAndTheTotalKept) {
  make_ready();
  facade->updateUserLevelLTV(0.001, "Banner");
  facade->updateUserLevelLTV(std::numeric_limits<double>::quiet_NaN(), "Banner");
  facade->updateUserLevelLTV(-0.5, "Banner");
  facade->updateUserLevelLTV(std::numeric_limits<double>::infinity(), "Banner");
  world.run_frames(1);
  EXPECT_DOUBLE_EQ(facade->userLevelLTV(), 0.001);
  EXPECT_FLOAT_EQ(world.prefs().get_float("userLevelLTV", 0.0f), 0.001f);
  EXPECT_EQ(lines_containing(world.log(), "is not a finite amount of zero or more; it is not booked").size(), 3u);
  EXPECT_TRUE(threshold_events().empty());
}

}  // namespace
