/*
 * Drives the store review prompt in a simulated world and reads the results from its journal, log
 * and clock. With the switch on, loadData prepares a flow over some time; the facade's
 * ShowRateUsDialog then checks the switch, the stored rating and the level, and opens either its
 * own dialog or, when bypassed, the store's sheet. A launch uses up the prepared flow. Asking for
 * a sheet with the switch on also pauses open ads for a while. The manager is a global instance,
 * so each test fetches it after its world is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/RemoteConfig.h"
#include "platform/services/StoreReview.h"
#include "revora/PlaceholderReader.h"
#include "revora/StoreReviewManager.h"
#include "state/PrefKeys.h"
#include "tests/revora/PromptsFixture.h"

using namespace engine;
using platform::ReviewErrorCode;
using revora::StoreReviewManager;

namespace {

class StoreReviewTest : public ::testing::Test, protected prompts_test::PackageWorld {
 protected:
  StoreReviewManager& review() { return *StoreReviewManager::Instance(); }
  platform::StoreReview& store() { return platform::StoreReview::of(w); }

  // Review on and a flow prepared, as the game's init call leaves it.
  void prepare() {
    // The switch comes first, because loadData prepares nothing while review is off.
    review().EnableInAppReview = true;
    review().loadData();
    ASSERT_TRUE(w.run_until([&] { return review().has_prepared_flow(); }, 5.0));
  }
};

TEST(StoreReview, RateUsDecision) {
  struct Case {
    const char* name;
    bool review_on;
    int reviewed;
    int level;
    bool bypass;
    bool opened;
    const char* line;
    bool own_dialog;
    bool store_sheet;
  };
  // The first three rows each fail one condition and meet the other two. In the third the logged
  // 5/3 is the level passed in over UserReviewLevelNo.
  const std::vector<Case> cases = {
      {"review off", false, 0, 3, false, false, "Revora: Review System is Disabled.", false, false},
      {"rated before", true, 1, 3, false, false, "Revora: Cannot Show Review, Already done by User.", false, false},
      {"another level", true, 0, 5, false, false, "Revora: Level Not Matched.Rating Dialog will not be shown.5/3",
       false, false},
      {"the level, own dialog", true, 0, 3, false, true, "Revora: Level Matched.Trying to Show Rating Dialog", true,
       false},
      {"the level, bypassed", true, 0, 3, true, true, "Revora: Level Matched.Trying to Show Rating Dialog", false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompts_test::PackageWorld p;
    StoreReviewManager& manager = *StoreReviewManager::Instance();
    manager.EnableInAppReview = true;
    manager.loadData();
    ASSERT_TRUE(p.w.run_until([&] { return manager.has_prepared_flow(); }, 5.0));
    // Set after the flow is ready, so the row with review off is refused by the switch and not for
    // want of a flow.
    manager.EnableInAppReview = c.review_on;
    p.facade->UserReviewLevelNo = 3;
    p.facade->byPassCutomRateUsDialog = c.bypass;
    p.facade->setUserReviewValue(c.reviewed);

    EXPECT_EQ(p.facade->ShowRateUsDialog(c.level), c.opened);
    EXPECT_TRUE(p.has_line(c.line));
    EXPECT_EQ(p.lines("Revora: Review System is Enabled. Starting Review Logic."), c.review_on ? 1u : 0u);
    EXPECT_EQ(p.facade->RateUsDialog->active_self(), c.own_dialog);
    // No step runs between the call and this count, so the bypassed path launches inside the call
    // itself, unlike openReviewDialogByGoogle.
    EXPECT_EQ(p.journal().count("review", "launch"), c.store_sheet ? 1u : 0u);
  }
}

TEST_F(StoreReviewTest, TheUsersRatingIsStoredAndEndsTheOffers) {
  review().EnableInAppReview = true;
  facade->setUserReviewValue(1);
  EXPECT_EQ(w.prefs().get_int(game::keys::userhasreviewed, 0), 1);
  EXPECT_FALSE(facade->ShowRateUsDialog(facade->UserReviewLevelNo));
  // Putting the rating back to 0 opens the offer again, which shows that the stored rating alone
  // held it back.
  facade->setUserReviewValue(0);
  EXPECT_TRUE(facade->ShowRateUsDialog(facade->UserReviewLevelNo));
}

TEST_F(StoreReviewTest, BypassedDialogWithNothingPreparedOpensNothing) {
  review().EnableInAppReview = true;  // on, but the flow was never prepared
  facade->byPassCutomRateUsDialog = true;
  EXPECT_FALSE(facade->ShowRateUsDialog(facade->UserReviewLevelNo)) << "no sheet could launch";
  EXPECT_FALSE(facade->RateUsDialog->active_self());
  EXPECT_EQ(journal().count("review", "launch"), 0u);
}

TEST(StoreReview, EnableInAppReviewComesFromTheAppliedSettingsAtStart) {
  for (bool in_document : {true, false}) {
    SCOPED_TRACE(in_document ? "on in the document" : "off in the document");
    World fresh;
    revora::PlaceholderReader& reader = revora::PlaceholderReader::of(fresh);
    // Applied before build_revora, so that the settings are there when the manager starts on the
    // first frame.
    reader.setRemoteJson(std::string(R"({"Configs": {"Name": "Configs", "Config": {"SDKEnableInAppReview": )") +
                         (in_document ? "true" : "false") + "}}}");
    ASSERT_TRUE(reader.apply_config());
    revora::build_revora(fresh);
    StoreReviewManager& manager = *StoreReviewManager::Instance();
    manager.EnableInAppReview = !in_document;  // the scene's value, replaced at start
    fresh.run_frames(1);
    EXPECT_EQ(manager.EnableInAppReview, in_document);
  }
}

TEST(StoreReview, EnableInAppReviewFollowsTheRemoteDocument) {
  for (bool remote : {true, false}) {
    SCOPED_TRACE(remote ? "on remotely" : "off remotely");
    prompts_test::PackageWorld p;
    StoreReviewManager& manager = *StoreReviewManager::Instance();
    // Starts at the opposite value, so the check passes just when the remote document has replaced
    // it.
    manager.EnableInAppReview = !remote;
    platform::RemoteConfig::of(p.w).policy.backend["AdsConfig"] =
        std::string(R"({"Configs": {"Name": "Configs", "Config": {"SDKEnableInAppReview": )") +
        (remote ? "true" : "false") + "}}}";
    ASSERT_TRUE(p.start_analytics());
    EXPECT_EQ(manager.EnableInAppReview, remote);
  }
}

TEST_F(StoreReviewTest, DisabledReviewPreparesAndLaunchesNothing) {
  review().EnableInAppReview = false;
  review().loadData();
  EXPECT_FALSE(review().ShowRateUsDialog());
  // One line from loadData and one from ShowRateUsDialog.
  EXPECT_EQ(lines("Revora: Cannot Show inApp Review its Disabled."), 2u);
  EXPECT_EQ(journal().count("review", "request_flow"), 0u);
  // A refusal by the switch must not pause open ads; a request with the switch on but nothing to
  // launch does.
  EXPECT_FALSE(facade->isOpenAdsPaused());
}

TEST_F(StoreReviewTest, APreparationErrorIsLoggedByNameAndLeavesNothingToLaunch) {
  store().policy.request = platform::ReviewRequestOutcome{ReviewErrorCode::ServiceUnavailable};
  review().EnableInAppReview = true;
  review().loadData();
  w.run_for(1.0);
  EXPECT_TRUE(has_line("Revora: inAppReviewDialog Error While Loading.: ServiceUnavailable"));
  EXPECT_FALSE(review().ShowRateUsDialog());
  EXPECT_EQ(journal().count("review", "launch"), 0u);
}

TEST_F(StoreReviewTest, AGoodRatingLaunchesTheSheetOnTheNextFrameAndASecondOneFindsNothing) {
  prepare();
  facade->openReviewDialogByGoogle();
  EXPECT_EQ(journal().count("review", "launch"), 0u) << "requested, not run inside the call";
  w.step();
  EXPECT_EQ(journal().count("review", "launch"), 1u);
  EXPECT_TRUE(has_line("Revora: inAppReviewDialog: Tyring to launch Review Dialog."));
  EXPECT_FALSE(review().has_prepared_flow()) << "forgotten at the launch";

  // The second good rating of the run comes before the first sheet has even closed.
  facade->openReviewDialogByGoogle();
  // The launch is put off to the next frame, so this step is needed for the second request to find
  // the flow gone and log its line.
  w.step();
  EXPECT_EQ(journal().count("review", "launch"), 1u);
  EXPECT_EQ(lines("Revora: inAppReviewDialog: Review Manager is Null or _playReviewInfo is Null because it has "
                  "Failed or Shown once."),
            1u);
  // The sheet is up for 2 s, so after this it has closed, and the third request shows that closing
  // brings no new flow.
  w.run_for(3.0);
  EXPECT_EQ(store().sheets_shown(), 1);
  facade->openReviewDialogByGoogle();
  w.step();
  EXPECT_EQ(journal().count("review", "launch"), 1u) << "at most once per run";
}

TEST(StoreReview, TheLaunchOutcomeIsLoggedAndReported) {
  struct Case {
    const char* name;
    ReviewErrorCode error;
    const char* line;
    const char* event;
  };
  const std::vector<Case> cases = {
      {"shown", ReviewErrorCode::NoError, "Revora: inAppReviewDialog Showing", "inAppReviewDialogShown"},
      {"failed", ReviewErrorCode::InternalError, "Revora: inAppReviewDialog Error While Showing..: InternalError",
       "inAppReviewDialogFailed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompts_test::PackageWorld p;
    // Analytics has to run first, since the outcome is counted as an analytics event.
    ASSERT_TRUE(p.start_analytics());
    StoreReviewManager& manager = *StoreReviewManager::Instance();
    manager.EnableInAppReview = true;
    platform::StoreReview::of(p.w).policy.launch = platform::ReviewLaunchOutcome{c.error};
    manager.loadData();
    ASSERT_TRUE(p.w.run_until([&] { return manager.has_prepared_flow(); }, 5.0));
    ASSERT_TRUE(manager.ShowRateUsDialog());
    // Half a second more than the 2 s the sheet stays up, so both the line and the event are in.
    p.w.run_for(2.5);
    EXPECT_TRUE(p.has_line(c.line));
    EXPECT_EQ(p.events(c.event), 1u);
    // The sum rules out both events being sent for one launch.
    EXPECT_EQ(p.events("inAppReviewDialogShown") + p.events("inAppReviewDialogFailed"), 1u);
  }
}

TEST_F(StoreReviewTest, OpenAdsStayPausedUntilFifteenSecondsAfterTheSheetCloses) {
  prepare();
  ASSERT_TRUE(review().ShowRateUsDialog());
  EXPECT_TRUE(facade->isOpenAdsPaused());
  // The sheet closes after 2 s and pauses again; the release started at the launch alone would
  // end the pause at 15 s.
  w.run_for(16.0);
  EXPECT_TRUE(facade->isOpenAdsPaused());
  // The pause was renewed at about 2 s and lasts 15 s from there, so it ends near 17 s: still on
  // at 16 s, over at 17.5 s.
  w.run_for(1.5);
  EXPECT_FALSE(facade->isOpenAdsPaused());
}

TEST_F(StoreReviewTest, ARequestWithNothingToLaunchDoesNotPauseOpenAdsForGood) {
  review().EnableInAppReview = true;
  EXPECT_FALSE(review().ShowRateUsDialog());
  EXPECT_TRUE(facade->isOpenAdsPaused());
  // With no sheet to close, the release counts from the request itself, so the pause is over after
  // 15 s.
  w.run_for(15.5);
  EXPECT_FALSE(facade->isOpenAdsPaused());
}

}  // namespace
