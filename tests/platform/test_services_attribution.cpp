/*
 * Drives the attribution service inside an engine World and checks when answers, conversion data,
 * events and revenue become visible. A typical test takes the service from its World, sets the
 * policy before the call that consults it, calls init and then start, and advances time so that
 * delayed callbacks can run. Callbacks capture locals by reference, so those locals must outlive
 * the last advance. Results are read back from the service's accessors and from the Journal of the
 * same World.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "platform/services/AttributionService.h"
#include "platform/services/Journal.h"

using namespace platform;

namespace {

// The first test searches the whole journal for this text, so it must be distinctive enough not to
// turn up by chance in other output.
constexpr const char* kDevKey = "devkey-9f8e7d6c5b4a";

TEST(Attribution, StartAnswersListenersLaterThenConversionData) {
  engine::World world;
  AttributionService& af = AttributionService::of(world);
  // Has to be in place before start is called: it makes the answer 200 and holds it back for 0.5.
  af.policy.start = AttributionStartOutcome{.status_code = 200, .delay = 0.5};
  std::vector<int> codes;
  std::map<std::string, std::string> conversion;
  af.add_request_response_listener([&](const RequestResponse& r) { codes.push_back(r.status_code); });
  af.set_is_debug(true);
  af.init(kDevKey, "id123456", ConversionListener{.conversion_data_success = [&](const auto& d) { conversion = d; }});
  af.start();
  EXPECT_TRUE(codes.empty());
  EXPECT_FALSE(af.started());
  // 0.55 passes the 0.5 delay of the start but stops before the conversion data, which is there
  // once a further 0.5 brings the total to 1.05. One longer run would hide that order.
  world.run_for(0.55);
  EXPECT_EQ(codes, std::vector<int>{200});
  EXPECT_TRUE(af.started());
  EXPECT_TRUE(conversion.empty()) << "conversion data follows the response";
  world.run_for(0.5);
  EXPECT_EQ(conversion.at("af_status"), "Organic");

  // Joining both renderings lets one search cover the text form and the JSON form.
  const std::string journal = Journal::of(world).to_text() + Journal::of(world).to_json_lines();
  EXPECT_EQ(journal.find(kDevKey), std::string::npos) << "the developer key is a secret";
  const platform::JournalEntry* init_entry = Journal::of(world).last("attribution", "init");
  ASSERT_NE(init_entry, nullptr);
  EXPECT_EQ(init_entry->field("app_id"), "id123456");
}

TEST(Attribution, FailedStartReportsItsCodeAndSendsNothing) {
  engine::World world;
  AttributionService& af = AttributionService::of(world);
  af.policy.start = AttributionStartOutcome{.status_code = 403};
  std::string failure;
  af.init(kDevKey, "id1", ConversionListener{.conversion_data_fail = [&](const std::string& e) { failure = e; }});
  // Starts at 0 so that a callback that never ran cannot be mistaken for the 403.
  int code = 0;
  af.start([&](const RequestResponse& r) { code = r.status_code; });
  // Sent while the start is still pending, the same point at which a later successful start would
  // deliver it. Here the start fails, so the count stays 0.
  af.send_event("af_level_achieved", {{"af_level", "3"}});
  world.run_for(2);
  EXPECT_EQ(code, 403);
  EXPECT_FALSE(af.started());
  EXPECT_EQ(af.count("af_level_achieved"), 0u);
  EXPECT_TRUE(failure.empty()) << "no conversion callback without a session";
}

TEST(Attribution, StartWithoutInitIsRefused) {
  engine::World world;
  AttributionService& af = AttributionService::of(world);
  bool answered = false;
  af.start([&](const RequestResponse&) { answered = true; });
  // The wait gives a late answer time to show; without it, a false flag could just mean that the
  // answer had not come yet.
  world.run_for(2);
  EXPECT_FALSE(answered);
  EXPECT_TRUE(Journal::of(world).has("attribution", "start_refused"));
}

TEST(Attribution, EventsAndRevenueBeforeTheStartAreSentWhenItStarts) {
  engine::World world;
  AttributionService& af = AttributionService::of(world);
  af.init(kDevKey, "id1");
  // Revenue needs this module as well as a started service; the test after this one leaves the
  // call out and its record is dropped.
  af.start_ad_revenue(false);
  af.send_event("af_ad_view", {{"ad_type", "Interestitial"}});
  af.log_ad_revenue(AdRevenueRecord{.monetization_network = "SimExchange",
                                    .mediation_network = MediationNetwork::AdNetworkSdk,
                                    .revenue = 0.001234,
                                    .currency = "EUR",
                                    .extra = {{"ad_type", "Banner"}}});
  // Both calls are held back until the start has succeeded, so neither shows yet.
  EXPECT_EQ(af.count("af_ad_view"), 0u);
  EXPECT_TRUE(af.revenue_records().empty());
  af.start();
  world.run_for(1);
  EXPECT_EQ(af.count("af_ad_view"), 1u);
  ASSERT_EQ(af.revenue_records().size(), 1u);
  const AdRevenueRecord& r = af.revenue_records()[0];
  EXPECT_EQ(r.monetization_network, "SimExchange");
  EXPECT_EQ(r.mediation_network, MediationNetwork::AdNetworkSdk);
  EXPECT_DOUBLE_EQ(r.revenue, 0.001234);
  EXPECT_EQ(r.currency, "EUR");
  EXPECT_EQ(r.extra.at("ad_type"), "Banner");
  const JournalEntry* j = Journal::of(world).last("attribution", "ad_revenue");
  ASSERT_NE(j, nullptr);
  // Journal fields are text, so the small amount must print in full, neither rounded to 0.00 nor
  // in exponent form.
  EXPECT_EQ(j->field("revenue"), "0.001234");
  EXPECT_EQ(j->field("mediation_network"), "ad_network_sdk");
}

TEST(Attribution, RevenueWithoutTheRevenueModuleGoesNowhere) {
  engine::World world;
  AttributionService& af = AttributionService::of(world);
  af.init(kDevKey, "id1");
  af.start();
  // The start finishes before the revenue is logged, which leaves the absent revenue module as the
  // sole reason for the drop.
  world.run_for(1);
  af.log_ad_revenue(AdRevenueRecord{.monetization_network = "net", .revenue = 0.5});
  EXPECT_TRUE(af.revenue_records().empty());
  EXPECT_TRUE(Journal::of(world).has("attribution", "ad_revenue_dropped"));
}

TEST(Attribution, ConsentOptionsAndUninstallTokenAreKept) {
  engine::World world;
  AttributionService& af = AttributionService::of(world);
  // These settings are kept without init or start having been called.
  af.enable_consent_data_collection(false);
  af.set_consent_data(ConsentData{.regulated = true, .data_usage = false, .ad_personalization = false});
  af.update_uninstall_token("push-token-zyxwvut");
  EXPECT_FALSE(af.consent_data_collection());
  ASSERT_TRUE(af.consent_data());
  EXPECT_TRUE(af.consent_data()->regulated);
  EXPECT_FALSE(af.consent_data()->ad_personalization);
  EXPECT_EQ(af.uninstall_token(), "push-token-zyxwvut");
  const JournalEntry* j = Journal::of(world).last("attribution", "consent_data");
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(j->field("regulated"), "true");
  EXPECT_EQ(j->field("data_usage"), "false");
}

TEST(Attribution, EveryEventAfterTheStartGetsAResponse) {
  engine::World world;
  AttributionService& af = AttributionService::of(world);
  // Applies to events alone: the start still answers 200, which is how the two kinds of response
  // are told apart in codes.
  af.policy.event_status_code = 500;
  std::vector<int> codes;
  af.add_request_response_listener([&](const RequestResponse& r) { codes.push_back(r.status_code); });
  af.init(kDevKey, "id1");
  af.start();
  world.run_for(1);
  af.send_event("af_level_achieved", {{"af_level", "2"}});
  // The event's response is not delivered inside send_event, so the list still holds just the
  // answer to the start.
  EXPECT_EQ(codes, std::vector<int>{200});
  world.step();
  // The extra parentheses are needed because the preprocessor would split the macro arguments at
  // the comma inside the braces.
  EXPECT_EQ(codes, (std::vector<int>{200, 500}));
}

}  // namespace

namespace {

// Callbacks log through the service's own logger; the engine log sees it only with debug output.
TEST(Attribution, OwnLoggerKeepsLinesAndEchoesThemOnlyWhenDebugging) {
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "debug" : "quiet");
    // A fresh World for each pass keeps the line count at 1 and stops the echo of one pass from
    // reaching the other.
    engine::World world;
    AttributionService& af = AttributionService::of(world);
    af.set_is_debug(debug);
    af.log("onRequestResponse", "request response status code 200");
    ASSERT_EQ(af.log_lines().size(), 1u);
    EXPECT_EQ(af.log_lines()[0].method, "onRequestResponse");
    EXPECT_TRUE(af.logged("request response status code 200"));
    const platform::JournalEntry* log_entry = Journal::of(world).last("attribution", "log");
    ASSERT_NE(log_entry, nullptr);
    EXPECT_EQ(log_entry->field("message"),
              "request response status code 200");
    // The flag is itself the expected value: the engine log must lack the line when quiet and hold
    // it when debugging.
    EXPECT_EQ(world.log().contains("request response status code 200"), debug);
  }
}

}  // namespace
