/*
 * Steps the in-app update service through check, start and completion on a simulated world, where
 * answers arrive only as the world runs. The tests set the service's policy outcomes first, make
 * the call, then advance the world and read the result from a callback or from the polled request.
 * The AppUpdateInfo given by the check is what start_update takes, and complete_update needs a
 * finished download before it can install.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "platform/services/InAppUpdate.h"
#include "platform/services/Journal.h"

using namespace platform;

namespace {

struct UpdateFixture : ::testing::Test {
  engine::World world;
  // Bound from world, so world has to be declared first: members initialise in declaration order.
  InAppUpdate& update = InAppUpdate::of(world);

  // Check, then start a flexible update as the package does; returns the request (or null).
  std::shared_ptr<const UpdateRequest> check_and_start(AppUpdateErrorCode* check_error = nullptr) {
    // Empty means not answered yet, which NoError could not express because it is itself an
    // answer.
    std::optional<AppUpdateErrorCode> error;
    AppUpdateInfo info;
    update.get_app_update_info([&](AppUpdateErrorCode e, const AppUpdateInfo& i) {
      error = e;
      info = i;
    });
    EXPECT_FALSE(error) << "the check answers later";
    world.run_until([&] { return error.has_value(); }, 10);
    if (check_error) *check_error = *error;
    // A failed check ends here with null and start_update is never called.
    if (*error != AppUpdateErrorCode::NoError) return nullptr;
    return update.start_update(info, AppUpdateOptions{AppUpdateType::Flexible, false});
  }
  // Needs a non-null request. Done covers failure and cancelling as well as success, so callers
  // still check the status; false means 60 simulated seconds were not enough.
  bool finish(const std::shared_ptr<const UpdateRequest>& request) {
    return world.run_until([&] { return request->is_done(); }, 60);
  }
};

TEST_F(UpdateFixture, AcceptedFlexibleUpdateDownloadsThenCompletingInstallsAndRestarts) {
  update.policy.check = UpdateCheckOutcome{.availability = UpdateAvailability::UpdateAvailable,
                                           .staleness_days = 3,
                                           .priority = 2};
  update.policy.flow = UpdateFlowOutcome{.accepted = true, .prompt_delay = 1.0, .download_seconds = 2.0};
  auto request = check_and_start();
  ASSERT_NE(request, nullptr);
  const platform::JournalEntry* checked_entry = Journal::of(world).last("update", "checked");
  ASSERT_NE(checked_entry, nullptr);
  EXPECT_EQ(checked_entry->field("staleness_days"), "3");
  // The prompt lasts until 1.0 s and the download takes 2.0 s more. At 0.5 s the prompt is still
  // up; a further 1.6 s reaches 2.1 s, about 1.1 s into the download, so progress lies strictly
  // between 0 and 1.
  world.run_for(0.5);
  EXPECT_TRUE(update.prompt_showing());
  EXPECT_EQ(request->status(), UpdateStatus::Pending);
  world.run_for(1.6);
  EXPECT_EQ(request->status(), UpdateStatus::Downloading);
  EXPECT_GT(request->download_progress(), 0.0f);
  EXPECT_LT(request->download_progress(), 1.0f);
  EXPECT_FALSE(request->is_done());
  ASSERT_TRUE(finish(request));
  EXPECT_EQ(request->status(), UpdateStatus::Downloaded);
  EXPECT_EQ(request->error(), AppUpdateErrorCode::NoError);
  EXPECT_FLOAT_EQ(request->download_progress(), 1.0f);

  bool answered = false;
  update.complete_update([&](AppUpdateErrorCode) { answered = true; });
  // Silence can only be shown by giving the callback time to fire.
  world.run_for(1);
  EXPECT_FALSE(answered) << "a successful install never answers";
  EXPECT_TRUE(update.installed());
  EXPECT_TRUE(world.device().quit_requested()) << "the app restarts";
}

TEST_F(UpdateFixture, StartAndCompleteOutcomes) {
  struct Case {
    const char* name;
    UpdateCheckOutcome check;
    UpdateFlowOutcome flow;
    UpdateStatus status;
    AppUpdateErrorCode start_error;
    AppUpdateErrorCode complete_error;
  };
  // Fields left out keep their defaults: the first case relies on no update being available, the
  // last on the prompt being accepted. Declining ends as Canceled with NoError, since the player's
  // refusal is not an error.
  const std::vector<Case> cases = {
      {"no update", {}, {}, UpdateStatus::Failed, AppUpdateErrorCode::UpdateUnavailable,
       AppUpdateErrorCode::DownloadNotPresent},
      {"declined", {.availability = UpdateAvailability::UpdateAvailable}, {.accepted = false}, UpdateStatus::Canceled,
       AppUpdateErrorCode::NoError, AppUpdateErrorCode::DownloadNotPresent},
      {"download fails",
       {.availability = UpdateAvailability::UpdateAvailable},
       {.download_error = AppUpdateErrorCode::InternalError},
       UpdateStatus::Failed,
       AppUpdateErrorCode::InternalError,
       AppUpdateErrorCode::DownloadNotPresent},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world for each case keeps the policy, request and quit flag of one from reaching the
    // next.
    engine::World w;
    InAppUpdate& u = InAppUpdate::of(w);
    u.policy.check = c.check;
    u.policy.flow = c.flow;
    AppUpdateInfo info;
    bool checked = false;
    u.get_app_update_info([&](AppUpdateErrorCode e, const AppUpdateInfo& i) {
      EXPECT_EQ(e, AppUpdateErrorCode::NoError);
      info = i;
      checked = true;
    });
    ASSERT_TRUE(w.run_until([&] { return checked; }, 5));
    // Even with no update available a request comes back, and the failure is read from it.
    auto request = u.start_update(info, {});
    EXPECT_FALSE(request->is_done()) << "even a refusal comes on a later frame";
    ASSERT_TRUE(w.run_until([&] { return request->is_done(); }, 30));
    EXPECT_EQ(request->status(), c.status);
    EXPECT_EQ(request->error(), c.start_error);
    std::optional<AppUpdateErrorCode> complete;
    u.complete_update([&](AppUpdateErrorCode e) { complete = e; });
    ASSERT_TRUE(w.run_until([&] { return complete.has_value(); }, 5));
    EXPECT_EQ(*complete, c.complete_error);
    EXPECT_FALSE(w.device().quit_requested());
  }
}

TEST_F(UpdateFixture, CheckErrorsCarryTheirCode) {
  update.policy.check = UpdateCheckOutcome{.error = AppUpdateErrorCode::ApiNotAvailable};
  // Starts as NoError so the later comparison proves the check's code was written through the
  // pointer.
  AppUpdateErrorCode error = AppUpdateErrorCode::NoError;
  EXPECT_EQ(check_and_start(&error), nullptr);
  EXPECT_EQ(error, AppUpdateErrorCode::ApiNotAvailable);
  EXPECT_STREQ(update_error_name(error), "ErrorApiNotAvailable");
}

TEST_F(UpdateFixture, ASecondStartWhileOneRunsIsRefused) {
  update.policy.check = UpdateCheckOutcome{.availability = UpdateAvailability::UpdateAvailable};
  auto first = check_and_start();
  ASSERT_NE(first, nullptr);
  // Built by hand because check_and_start keeps the info it received to itself.
  AppUpdateInfo info;
  info.availability = UpdateAvailability::UpdateAvailable;
  info.flexible_allowed = true;
  auto second = update.start_update(info, {});
  // Runs the world only until the refusal arrives, which must be before the first request ends for
  // the last expectation to hold.
  ASSERT_TRUE(finish(second));
  EXPECT_EQ(second->error(), AppUpdateErrorCode::InstallInProgress);
  EXPECT_FALSE(first->is_done());
}

TEST_F(UpdateFixture, FailedInstallAnswersWithItsError) {
  update.policy.check = UpdateCheckOutcome{.availability = UpdateAvailability::UpdateAvailable};
  update.policy.complete = UpdateCompleteOutcome{.error = AppUpdateErrorCode::InstallNotAllowed};
  auto request = check_and_start();
  // The download has to finish first, otherwise completing would answer DownloadNotPresent instead
  // of the install error set above.
  ASSERT_TRUE(finish(request));
  std::optional<AppUpdateErrorCode> complete;
  update.complete_update([&](AppUpdateErrorCode e) { complete = e; });
  ASSERT_TRUE(world.run_until([&] { return complete.has_value(); }, 5));
  EXPECT_EQ(*complete, AppUpdateErrorCode::InstallNotAllowed);
  EXPECT_FALSE(update.installed());
}

}  // namespace
