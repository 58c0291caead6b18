#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Statics.h"
#include "platform/services/StoreReview.h"

namespace revora {

// The store's own review sheet. The flow is prepared once, at the game's init call, and a
// prepared flow launches once: after a launch (shown or failed) it is forgotten, so the sheet
// can appear at most once per run.
//
// EnableInAppReview comes from the placement document's "SDKEnableInAppReview": taken from the
// settings applied last when the manager starts, and set again when remote configuration
// completes.
class StoreReviewManager : public engine::Behaviour<StoreReviewManager> {
 public:
  static StoreReviewManager* Instance() { return instance_.get(); }

  bool EnableInAppReview = false;

  // Publishes the first manager; a copy in a package tree that is being removed stays out.
  void on_create() override;
  void on_start() override;

  // Prepares a review flow for a later launch; logs why when review is off or the store
  // refuses.
  void loadData();
  // Launches the prepared flow. True when a launch was started; false when review is off or
  // nothing is prepared (never prepared, failed, or launched already).
  bool ShowRateUsDialog();

  bool has_prepared_flow() const { return _playReviewInfo.has_value(); }

 private:
  static engine::Published<StoreReviewManager> instance_;

  void launch();

  platform::StoreReview* _reviewManager = nullptr;
  std::optional<platform::ReviewInfo> _playReviewInfo;
};

}  // namespace revora
