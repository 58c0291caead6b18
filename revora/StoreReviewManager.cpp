/*
 * Shows the store's review sheet in two steps: loadData requests a flow and keeps the info its
 * callback delivers, and ShowRateUsDialog later spends that info on one launch. That info is what
 * the two steps share, so loadData must have run and its answer arrived before a launch can start.
 * Both steps check EnableInAppReview first. Open ads are paused and released through the facade
 * around the sheet, when a facade exists.
 */
#include "revora/StoreReviewManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "revora/PlaceholderReader.h"
#include "revora/Revora.h"

namespace revora {

// Reached by name from scenes, scripts and the inspector.
namespace {
using M = StoreReviewManager;
const engine::Registration<M> registration("StoreReviewManager", [](auto& t) {
  t.field("EnableInAppReview", &M::EnableInAppReview)
      .read_only("has_prepared_flow", &M::has_prepared_flow)
      .op("loadData", &M::loadData)
      .op("ShowRateUsDialog", &M::ShowRateUsDialog);
});
}  // namespace

engine::Published<StoreReviewManager> StoreReviewManager::instance_;

void StoreReviewManager::on_create() {
  // A later manager leaves the published one in place but is not destroyed here.
  if (game_object().root().destroy_requested() || instance_) return;
  instance_ = this;
}

void StoreReviewManager::on_start() {
  if (game_object().root().destroy_requested()) return;
  // With no settings applied yet the pointer is null and the flag keeps its present value, false
  // unless something has set it.
  if (const AdType* config = PlaceholderReader::of(world()).last_applied_config())
    EnableInAppReview = config->SDKEnableInAppReview;
}

void StoreReviewManager::loadData() {
  if (!EnableInAppReview) {
    package_log(world(), "Cannot Show inApp Review its Disabled.");
    return;
  }
  _reviewManager = &platform::StoreReview::of(world());
  // The answer comes on a later frame; the manager may be gone by then.
  engine::Ref<StoreReviewManager> self(this);
  _reviewManager->request_review_flow(
      [self](platform::ReviewErrorCode error, std::optional<platform::ReviewInfo> info) {
        StoreReviewManager* manager = self.get();
        if (!manager) return;
        // Both parts are needed: an answer without info takes the error path even when its code is
        // NoError, so a stored flow can be launched.
        if (error == platform::ReviewErrorCode::NoError && info) {
          manager->_playReviewInfo = info;
          return;
        }
        package_log(manager->world(),
                    std::string("inAppReviewDialog Error While Loading.: ") + platform::review_error_name(error));
      });
}

bool StoreReviewManager::ShowRateUsDialog() {
  if (!EnableInAppReview) {
    package_log(world(), "Cannot Show inApp Review its Disabled.");
    return false;
  }
  Revora* facade = Revora::Instance();
  if (facade) facade->pauseOpenAdsTemporarily();
  // _reviewManager is set as soon as loadData asks, but _playReviewInfo only once the answer
  // succeeds, so a call made between the two falls through to the log and returns false.
  if (_reviewManager && _playReviewInfo) {
    launch();
    if (facade) facade->enableOpenAdsWhichWereTemporarilyPaused();
    return true;
  }
  package_log(world(),
              "inAppReviewDialog: Review Manager is Null or _playReviewInfo is Null because it has Failed or Shown "
              "once.");
  // Nothing opens, so nothing would ever release the pause: let it run out as after any content.
  if (facade) facade->enableOpenAdsWhichWereTemporarilyPaused();
  return false;
}

void StoreReviewManager::launch() {
  package_log(world(), "inAppReviewDialog: Tyring to launch Review Dialog.");
  // Copied out first, because the reset below empties the optional that the launch still needs to
  // read from.
  const platform::ReviewInfo info = *_playReviewInfo;
  // Forgotten at once: a second request before this launch completes must not reuse it.
  _playReviewInfo.reset();
  engine::Ref<StoreReviewManager> self(this);
  _reviewManager->launch_review_flow(info, [self](platform::ReviewErrorCode error) {
    StoreReviewManager* manager = self.get();
    if (!manager) return;
    Revora* facade = Revora::Instance();
    if (error != platform::ReviewErrorCode::NoError) {
      package_log(manager->world(),
                  std::string("inAppReviewDialog Error While Showing..: ") + platform::review_error_name(error));
      // The info is already gone here, so another attempt needs a new loadData.
      if (facade) facade->logEvent("inAppReviewDialogFailed");
      return;
    }
    package_log(manager->world(), "inAppReviewDialog Showing");
    if (facade) {
      facade->pauseOpenAdsTemporarily();
      facade->enableOpenAdsWhichWereTemporarilyPaused();
      facade->logEvent("inAppReviewDialogShown");
    }
  });
}

}  // namespace revora
