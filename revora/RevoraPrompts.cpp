// The facade's front doors to the store review, the in-app update, the no-connection dialog and
// the tracking-authorisation answer.
#include <string>

#include "engine/core/World.h"
#include "engine/text/ExactText.h"
#include "revora/AppUpdateManager.h"
#include "revora/Revora.h"
#include "revora/StoreReviewManager.h"
#include "state/PrefKeys.h"

namespace revora {

namespace {
// The tracking status after which analytics are not started.
constexpr int kTrackingStatusWithoutAnalytics = 100;
}  // namespace

// Runs through its conditions in order and logs the one that failed. True means that a dialog was
// opened, not that the player left a review.
bool Revora::ShowRateUsDialog(int currentGameLevel) {
  StoreReviewManager* review = StoreReviewManager::Instance();
  if (!review) {
    log("StoreReviewManager is missing; the review system cannot run.");
    return false;
  }
  if (!review->EnableInAppReview) {
    log("Review System is Disabled.");
    return false;
  }
  log("Review System is Enabled. Starting Review Logic.");
  // Any value other than 0 counts as reviewed. setUserReviewValue writes the same key, so storing
  // 0 there lets the dialog appear again.
  if (world().prefs().get_int(game::keys::userhasreviewed, 0) != 0) {
    log("Cannot Show Review, Already done by User.");
    return false;
  }
  // The level must match exactly, not merely be reached. With UserReviewLevelNo at its start value
  // of 3, level 2 and level 4 are both refused, the latter logged as "4/3".
  if (currentGameLevel != UserReviewLevelNo) {
    log("Level Not Matched.Rating Dialog will not be shown." + engine::text::of(currentGameLevel) + "/" +
        engine::text::of(UserReviewLevelNo));
    return false;
  }
  log("Level Matched.Trying to Show Rating Dialog");
  // The answer says whether a dialog opened, so a sheet that cannot launch is no success.
  if (byPassCutomRateUsDialog) return review->ShowRateUsDialog();
  if (!RateUsDialog) {
    log("RateUsDialog is not set; the rating dialog cannot be shown.");
    return false;
  }
  RateUsDialog->set_active(true);
  return true;
}

// Only notes the request; run_requested_store_review opens the sheet later. Several requests
// before that open it once.
void Revora::openReviewDialogByGoogle() { storeReviewRequested_ = true; }

void Revora::run_requested_store_review() {
  if (!storeReviewRequested_) return;
  // Lowered before the call, so a request is used up even when the manager is missing and is not
  // tried again by itself.
  storeReviewRequested_ = false;
  if (StoreReviewManager* review = StoreReviewManager::Instance())
    review->ShowRateUsDialog();
  else
    log("StoreReviewManager is missing; the store review cannot be shown.");
}

void Revora::setUserReviewValue(int value) { world().prefs().set_int(game::keys::userhasreviewed, value); }

void Revora::startCheckingForAnUpdate() {
  if (AppUpdateManager* update = AppUpdateManager::Instance())
    update->startCheckingForAnUpdate();
  else
    log("AppUpdateManager is missing; no update check.");
}

void Revora::disableNoInternetDialog() {
  // Time runs again even if the dialog object is not set, so the game cannot stay paused for want
  // of a dialog.
  world().time().set_time_scale(1.0f);
  if (NoInternetDialog) NoInternetDialog->set_active(false);
}

void Revora::ATTStatusRecieved(int status) {
  // Only this one status holds analytics back; every other value requests the start. The request
  // is a flag, so one that comes on top of the consent step's request, before either has run, adds
  // no second start.
  if (status == kTrackingStatusWithoutAnalytics) return;
  StartAnalyticsInitializations();
  log("Telemetry Initiated...");
}

}  // namespace revora
