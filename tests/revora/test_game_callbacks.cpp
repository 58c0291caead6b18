/*
 * Sends a throwing game callback through the ad paths that call back after their front door has
 * returned, and checks that the exception is caught, logged with that path's message and kept from
 * stopping later frames. Each case starts its path on a fresh AdsRun. The throw then happens while
 * run_seconds steps the frames, so one that escaped would surface there. Throwing counts its
 * calls, and the log must hold the same number of lines.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/revora/AdsRunFixture.h"

using namespace ads_test;

namespace {

// A game callback that counts its calls and then throws.
struct Throwing {
  int calls = 0;
  // The returned callback keeps a pointer to this object, so the object must stay alive and in
  // place while frames can still run it.
  revora::Revora::AdCallback callback() {
    return [this] {
      // Counted before the throw, as nothing after the throw runs.
      ++calls;
      throw std::runtime_error("game bug");
    };
  }
};

// Every game callback that the package runs after its front door has returned: a throw from it
// is logged as that front door logs one, and the frames go on.
TEST(DeferredGameCallbacks, AThrowIsLoggedAsItsFrontDoorLogsItAndTheFramesGoOn) {
  struct Case {
    const char* name;
    std::function<void(AdsRun&, Throwing&)> start;
    const char* line;
    int calls;  // after 16 seconds
  };
  const std::vector<Case> cases = {
      {"rewarded video completion, ad network",
       [](AdsRun& r, Throwing& t) { r.facade->showRewardedVideoAds(Placeholders::Selection, t.callback()); },
       "Exception While Showing RVs game bug", 1},
      {"rewarded video completion, mediation",
       [](AdsRun& r, Throwing& t) { r.facade->showRewardedVideoAds(Placeholders::Menu, t.callback()); },
       "Exception While Showing RVs game bug", 1},
      {"interstitial close, ad network",
       [](AdsRun& r, Throwing& t) { ASSERT_TRUE(r.facade->ShowInterestitial(Placeholders::Selection, t.callback())); },
       "Exception While Showing Inter game bug", 1},
      {"interstitial close, mediation",
       [](AdsRun& r, Throwing& t) { ASSERT_TRUE(r.facade->ShowInterestitial(Placeholders::Menu, t.callback())); },
       "Exception While Showing Inter game bug", 1},
      {"rewarded interstitial completion",
       [](AdsRun& r, Throwing& t) {
         r.facade->enabelRVInterAds();
         // An ad has to be loaded before the completion path can run, and the second that follows
         // gives the load time to finish.
         revora::AdNetworkRVInter::Instance()->loadAdNetworkRVInter();
         r.run_seconds(1);
         ASSERT_TRUE(r.facade->isRewardedInterestitialAvailble());
         r.facade->showRVInter(Placeholders::Menu, t.callback());
       },
       "Exception While Showing RV Inter game bug", 1},
      {"rewarded interstitial failure",
       [](AdsRun& r, Throwing& t) {
         r.facade->enabelRVInterAds();
         // With no ad loaded the failure callback, the third argument, is the one that runs. The
         // completion callback is left null.
         r.facade->showRVInter(Placeholders::Menu, nullptr, t.callback());  // nothing loaded
       },
       "Exception While Showing RV Inter game bug", 1},
      {"ad break, repeating every 5 s",
       [](AdsRun& r, Throwing& t) {
         r.facade->setEnableAdBreak(true);
         // Breaks fall at 5, 10 and 15 s, so 16 s give three calls. More than one call also proves
         // that a throw does not end the repetition.
         r.facade->setAdBreakTimer(5);
         r.facade->setAdBreakCallBack(t.callback(), false);
       },
       "Exception While Showing Inter game bug", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsRun r;
    r.start(both_sdks());
    Throwing t;
    c.start(r, t);
    EXPECT_NO_THROW(r.run_seconds(16));
    EXPECT_EQ(t.calls, c.calls);
    // One line for each call: a throw may be neither swallowed silently nor logged twice.
    EXPECT_EQ(r.logged(c.line), static_cast<std::size_t>(c.calls));
    EXPECT_NO_THROW(r.run_seconds(1)) << "later frames run as well";
  }
}

}  // namespace
