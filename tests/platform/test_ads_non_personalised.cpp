/*
 * Sends one request through the five load calls of the SDK and checks that the journal entry of
 * each states whether the request was non-personalised.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "platform/services/Journal.h"
#include "platform/services/ads/AdNetworkSdk.h"

using namespace platform;

namespace {

// Every load entry says whether its request asked for ads without personal data ("npa" = "1"),
// full-screen formats and banners alike.
TEST(AdNetworkJournal, EveryLoadRecordsWhetherItIsNonPersonalised) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> extras;
    const char* non_personalised;
  };
  const std::vector<Case> cases = {
      {"plain request", {}, "false"},
      {"npa 1", {{"npa", "1"}}, "true"},
      {"npa 1 with a collapsible edge", {{"collapsible", "top"}, {"npa", "1"}}, "true"},
      {"npa 0", {{"npa", "0"}}, "false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World world;
    AdNetworkSdk& sdk = AdNetworkSdk::of(world);
    AdRequest request;
    for (const auto& [k, v] : c.extras) request.add_extra(k, v);
    // A null completion is accepted, since the test needs only the journal entries.
    sdk.load_interstitial("inter", request, nullptr);
    sdk.load_rewarded("rewarded", request, nullptr);
    sdk.load_rewarded_interstitial("rv-inter", request, nullptr);
    sdk.load_app_open("open", request, engine::ScreenOrientation::Portrait, nullptr);
    sdk.create_banner("banner", AdSize::banner(), AdNetworkPosition::Top)->load(request);
    std::size_t loads = 0;
    // The world has not been run, so the load entries must be written during the calls themselves,
    // not when the ads answer.
    for (const JournalEntry* e : Journal::of(world).of_service("ads")) {
      if (e->what != "load") continue;
      ++loads;
      EXPECT_EQ(e->field("non_personalised"), c.non_personalised) << e->field("format");
    }
    // Guards the loop above, which would pass without checking anything if no load entry were
    // found. Five stands for the four full-screen calls plus the banner.
    EXPECT_EQ(loads, 5u);
  }
}

}  // namespace
