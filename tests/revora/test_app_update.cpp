/*
 * Runs the in-app update flow against a simulated store service and checks what it logs, records
 * and installs. A test first writes the answers for the check, the flow and the completion into
 * the service's policy, then calls the facade's startCheckingForAnUpdate and lets simulated time
 * run. One test walks a table of outcomes from a failed check to an install; the other uses a slow
 * download to watch how long open ads stay paused around the update.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/services/InAppUpdate.h"
#include "revora/AppUpdateManager.h"
#include "tests/revora/PromptsFixture.h"

using namespace engine;
using platform::AppUpdateErrorCode;
using platform::UpdateAvailability;
using platform::UpdateCheckOutcome;
using platform::UpdateCompleteOutcome;
using platform::UpdateFlowOutcome;

namespace {

// An update the store has had for four days, priority 3.
UpdateCheckOutcome available() {
  UpdateCheckOutcome check;
  check.availability = UpdateAvailability::UpdateAvailable;
  check.staleness_days = 4;
  check.priority = 3;
  return check;
}

// One scripted run and its expected trace. A default flow or complete outcome means success: the
// installed case passes {} for both and ends without an error.
struct UpdateCase {
  const char* name;
  UpdateCheckOutcome check;
  UpdateFlowOutcome flow;
  UpdateCompleteOutcome complete;
  std::vector<const char*> lines;  // in this order
  // True once a start_update call must be in the journal, even if the user then declines.
  bool started;
  std::optional<const char*> completion_error;  // the last line's error, none when installed
};

TEST(AppUpdate, RunsFromTheCheckToTheCompletion) {
  UpdateCheckOutcome check_fails;
  check_fails.error = AppUpdateErrorCode::ApiNotAvailable;
  UpdateFlowOutcome declined;
  declined.accepted = false;

  const std::vector<UpdateCase> cases = {
      {"the check fails",
       check_fails,
       {},
       {},
       {"Revora: App Update Check Failed with Error: ErrorApiNotAvailable"},
       false,
       std::nullopt},
      {"the user declines",
       available(),
       declined,
       {},
       {"Revora: App Update Check is Successful.Starting Update Logic with Staneless Days: 4 and Priroty: 3",
        "Revora: App Update Started.", "Revora: App Update Finished."},
       true,
       "ErrorDownloadNotPresent"},
      {"the install is refused",
       available(),
       {},
       UpdateCompleteOutcome{AppUpdateErrorCode::InstallNotAllowed},
       {"Revora: App Update Check is Successful.Starting Update Logic with Staneless Days: 4 and Priroty: 3",
        "Revora: App Update Started.", "Revora: App Update Finished."},
       true,
       "ErrorInstallNotAllowed"},
      // The service knows no staleness and has nothing to install; it says so through the
      // update's own error.
      {"nothing to install",
       UpdateCheckOutcome{},
       {},
       {},
       {"Revora: App Update Check is Successful.Starting Update Logic with Staneless Days:  and Priroty: 0",
        "Revora: App Update Started.", "Revora: App Update Finished."},
       true,
       "ErrorDownloadNotPresent"},
      {"installed",
       available(),
       {},
       {},
       {"Revora: App Update Check is Successful.Starting Update Logic with Staneless Days: 4 and Priroty: 3",
        "Revora: App Update Started.", "Revora: App Update Finished."},
       true,
       std::nullopt},
  };
  for (const UpdateCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world for each case keeps the log and the journal free of entries from the case
    // before.
    prompts_test::PackageWorld p;
    platform::InAppUpdate& service = platform::InAppUpdate::of(p.w);
    service.policy.check = c.check;
    service.policy.flow = c.flow;
    service.policy.complete = c.complete;
    p.facade->startCheckingForAnUpdate();
    p.w.run_for(8.0);

    // The cursor is shared by all expected lines and only moves forward, so a line logged too
    // early is not found. Once one line is missing, the cursor stays at the end and the remaining
    // lines fail as well.
    std::size_t at = 0;
    for (const char* line : c.lines) {
      const std::vector<LogLine>& all = p.w.log().lines();
      while (at < all.size() && all[at].text != line) ++at;
      EXPECT_LT(at, all.size()) << "missing or out of order: " << line;
    }
    const platform::JournalEntry* start = p.journal().last("update", "start_update");
    ASSERT_EQ(start != nullptr, c.started);
    if (start) {
      EXPECT_EQ(start->field("type"), "Flexible");
      EXPECT_EQ(start->field("allow_asset_pack_deletion"), "false");
    }
    // The failed check takes the else branch: its log says "App Update Check Failed", which does
    // not contain "Update Failed with Error".
    if (c.completion_error)
      EXPECT_EQ(p.lines(std::string("Revora: Update Failed with Error: ") + *c.completion_error), 1u);
    else
      EXPECT_FALSE(p.w.log().contains("Update Failed with Error"));
    // Having no completion error is not enough: the failed check has none either, but its started
    // is false, so no install is expected.
    EXPECT_EQ(service.installed(), c.started && !c.completion_error);
    EXPECT_EQ(p.w.stopped(), service.installed()) << "an install restarts the app";
  }
}

TEST(AppUpdate, OpenAdsStayPausedWhileTheUpdateRunsAndFifteenSecondsAfter) {
  prompts_test::PackageWorld p;
  platform::InAppUpdate& service = platform::InAppUpdate::of(p.w);
  service.policy.check = available();
  UpdateFlowOutcome slow;
  slow.download_seconds = 30.0;  // longer than one pause release
  service.policy.flow = slow;
  // An install would stop the world, as the test above checks, and leave no running app in which
  // to watch the pause end.
  service.policy.complete = UpdateCompleteOutcome{AppUpdateErrorCode::InstallNotAllowed};
  revora::AppUpdateManager& manager = *revora::AppUpdateManager::Instance();

  p.facade->startCheckingForAnUpdate();
  EXPECT_FALSE(p.facade->isOpenAdsPaused()) << "checking pauses nothing";
  ASSERT_TRUE(p.w.run_until([&] { return manager.updating(); }, 2.0));
  EXPECT_TRUE(p.facade->isOpenAdsPaused());
  ASSERT_TRUE(p.w.run_until([&] { return !manager.updating(); }, 40.0));
  const double finished = p.w.time().real_time();
  EXPECT_GT(finished, 30.0);
  EXPECT_TRUE(p.facade->isOpenAdsPaused()) << "held through the whole download";
  // The two runs bracket the release: still paused 14.5 s after the update ends, released by 15.5
  // s.
  p.w.run_for(14.5);
  EXPECT_TRUE(p.facade->isOpenAdsPaused());
  p.w.run_for(1.0);
  EXPECT_FALSE(p.facade->isOpenAdsPaused());
}

}  // namespace
