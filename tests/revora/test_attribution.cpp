/*
 * Checks which ad revenue reaches the attribution service and how it is described there. The
 * fixture starts attribution in a simulated world, after which the two tracking calls turn
 * mediation impressions and ad network payments into revenue records and, for some formats, an
 * extra ad view event. The start has to come first: revenue tracked earlier is refused, not kept
 * for later. The remaining tests cover the consent settings made at the start, and starts that
 * lack the placed object or its settings.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/AttributionService.h"
#include "revora/Revora_Attribution.h"
#include "tests/revora/PackageRunFixture.h"

using namespace revora_test;
using revora::Revora_Attribution;
using AdFormats = revora::AnalyticsManager::AdFormats;

namespace {

// Carries no currency, so the USD expected in the mediation record is not taken from here.
platform::AdInfo impression() {
  return platform::AdInfo{.network_name = "NetX",
                          .ad_unit_identifier = "unit-9",
                          .ad_format = "REWARDED",
                          .revenue = 0.0125,
                          .placement = "Shop",
                          .revenue_precision = "exact"};
}

class AttributionTest : public PackageTest {
 protected:
  platform::AttributionService& attribution() { return platform::AttributionService::of(world); }
  // Lets one second pass after the call, so that the service's answers in simulated time are in
  // before a test looks at them.
  void start(bool analytics_available = true) {
    Revora_Attribution::initAttribution(world, analytics_available);
    run_seconds(1);
  }
};

TEST_F(AttributionTest, RevenueBeforeTheStartIsRefusedAndNothingIsSent) {
  platform::AdValue paid{.value_micros = 100, .currency_code = "USD"};
  Revora_Attribution::trackMediationRevenue(world, impression(), AdFormats::RewardedVideo);
  Revora_Attribution::trackAdNetworkRevenue(world, paid, AdFormats::Banner);
  start();
  EXPECT_TRUE(attribution().revenue_records().empty());
  EXPECT_EQ(world.log().count(
                "Revora: Either Attribution SDK is not Inited or Attribution Revora Obj is Not Placed in Scene"),
            2u);
}

TEST_F(AttributionTest, RevenueRecordsOfBothSdks) {
  start();
  ASSERT_TRUE(attribution().started());
  ASSERT_TRUE(attribution().ad_revenue_started());
  platform::AdValue paid{.value_micros = 1234, .currency_code = "EUR"};
  Revora_Attribution::trackMediationRevenue(world, impression(), AdFormats::RewardedVideo);
  Revora_Attribution::trackAdNetworkRevenue(world, paid, AdFormats::MedRect);

  const auto& records = attribution().revenue_records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].monetization_network, "NetX");
  EXPECT_EQ(records[0].mediation_network, platform::MediationNetwork::AdMediationSdk);
  EXPECT_EQ(records[0].revenue, 0.0125);
  EXPECT_EQ(records[0].currency, "USD");
  EXPECT_EQ(records[0].extra, (std::map<std::string, std::string>{{"ad_type", "REWARDED"}, {"ad_unit", "unit-9"}}));
  EXPECT_EQ(records[1].monetization_network, "AdNetwork");
  EXPECT_EQ(records[1].mediation_network, platform::MediationNetwork::AdNetworkSdk);
  // The expected value repeats the float division, 1234 / 1000000, and widens the result
  // afterwards. Dividing as doubles gives a slightly different number, and the exact comparison
  // would fail.
  EXPECT_EQ(records[1].revenue, static_cast<double>(1234.0f / 1000000.0f));
  EXPECT_EQ(records[1].currency, "EUR");
  EXPECT_EQ(records[1].extra, (std::map<std::string, std::string>{{"ad_type", "MedRect"}}));
  // Both paths log the same text, so the ad network payment counts here too.
  EXPECT_EQ(world.log().count("Revora: MMP Request Data Log Successful for Mediation Impression Data"), 2u);
}

TEST_F(AttributionTest, FullScreenFormatsSendAnAdViewWhenExtraEventsAreOn) {
  start();
  struct Case {
    AdFormats format;
    bool extra;
    bool ad_view;
  };
  // Banner and MedRect send no ad view even with extra events on; the last row shows that a
  // full-screen format needs the switch as well.
  const std::vector<Case> cases = {
      {AdFormats::Banner, true, false},        {AdFormats::MedRect, true, false},
      {AdFormats::OpenAd, true, true},         {AdFormats::Interestitial, true, true},
      {AdFormats::RewardedVideo, true, true},  {AdFormats::RewardedInterestitial, true, true},
      {AdFormats::Interestitial, false, false},
  };
  for (const Case& c : cases) {
    facade->LogAttributionExtraEvents = c.extra;
    // Events pile up in the one world, so each row compares with the count taken just before its
    // call.
    const std::size_t before = attribution().count("af_ad_view");
    Revora_Attribution::trackAdNetworkRevenue(world, platform::AdValue{}, c.format);
    // Has to stop on a mismatch, since the next check dereferences the last event.
    ASSERT_EQ(attribution().count("af_ad_view"), before + (c.ad_view ? 1 : 0)) << to_string(c.format);
    if (c.ad_view) {
      EXPECT_EQ(attribution().last("af_ad_view")->values.at("ad_type"), to_string(c.format));
    }
  }
}

TEST_F(AttributionTest, TheStartFollowsTestModeAndChildDirectedTreatment) {
  // Both flags are set before the start so that it can take them into account. The three inputs
  // change together, so the checks below do not tell which one drives each consent value.
  facade->isTestModeEnabled = true;
  facade->isChildDirected = true;
  start(/*analytics_available=*/false);
  EXPECT_TRUE(attribution().is_debug());
  EXPECT_FALSE(attribution().consent_data_collection());
  ASSERT_TRUE(attribution().consent_data().has_value());
  EXPECT_TRUE(attribution().consent_data()->regulated);
  EXPECT_FALSE(attribution().consent_data()->data_usage);
  EXPECT_FALSE(attribution().consent_data()->ad_personalization);
  EXPECT_EQ(attribution().app_id(), "000000000");
  EXPECT_TRUE(world.log().has("Revora: AttributionOnRequestResponse status code 200"));
  // The service keeps its own log, without the "Revora: " prefix that the world's log has.
  EXPECT_TRUE(attribution().logged("AttributionOnRequestResponse status code 200"));
  EXPECT_TRUE(attribution().logged("attribute: af_status = Organic")) << "conversion data is read";
  attribution().open_from_link({{"deep_link", "x"}});
  run_seconds(0.5);
  EXPECT_TRUE(attribution().logged("onAppOpenAttribution: This method was replaced by UDL. This is a fake call."));

  Revora_Attribution::initAttribution(world, true);
  EXPECT_TRUE(world.log().has("Revora: Attribution is already started; the second start is ignored."));
}

TEST(AttributionStart, NeedsThePlacedObjectAndItsDeveloperKey) {
  {
    engine::World world;  // no package tree
    Revora_Attribution::initAttribution(world, true);
    EXPECT_TRUE(world.log().has("Revora: Attribution Obj is Not Added to Scene."));
  }
  {
    engine::World world;  // the tree, but no build settings
    // The missing settings are reported while the tree is built, before any start is attempted.
    revora::build_revora(world);
    EXPECT_TRUE(world.log().has(
        "Revora: build settings missing, the attribution service cannot start: attribution_dev_key, store_app_id"));
    Revora_Attribution::initAttribution(world, true);
    EXPECT_TRUE(world.log().contains("the attribution service refused to start"));
    EXPECT_FALSE(platform::AttributionService::of(world).started());
    // A refused start leaves revenue tracking closed, with the same message as no start at all.
    Revora_Attribution::trackMediationRevenue(world, impression(), AdFormats::Interestitial);
    EXPECT_TRUE(world.log().has(
        "Revora: Either Attribution SDK is not Inited or Attribution Revora Obj is Not Placed in Scene"));
  }
}

}  // namespace
