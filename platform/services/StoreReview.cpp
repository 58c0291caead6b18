/*
 * Simulates a store's review prompt in two steps: a request hands out a numbered info, and a
 * launch spends it. Both steps draw their scripted outcome during the call and report through
 * world_.after_real. The set of unused ids ties the steps together, and the journal records how
 * both went.
 */
#include "platform/services/StoreReview.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "platform/services/Journal.h"

namespace platform {

namespace {
constexpr const char* kService = "review";
}

const char* review_error_name(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::ServiceUnavailable: return "ServiceUnavailable";
    case ReviewErrorCode::StoreNotFound: return "StoreNotFound";
    case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
    case ReviewErrorCode::InternalError: return "InternalError";
  }
  return "InternalError";
}

StoreReview::StoreReview(engine::World& world) : world_(world), journal_(Journal::of(world)) {}

StoreReview& StoreReview::of(engine::World& world) { return world.extension<StoreReview>(); }

void StoreReview::request_review_flow(std::function<void(ReviewErrorCode, std::optional<ReviewInfo>)> done) {
  journal_.record(kService, "request_flow");
  // Drawn at the call, not when the timer fires, so queued outcomes go to requests in call order
  // even when their delays differ.
  const ReviewRequestOutcome outcome = policy.request.next();
  world_.after_real(std::max(0.0, outcome.delay), [this, outcome, done = std::move(done)] {
    std::optional<ReviewInfo> info;
    if (outcome.error == ReviewErrorCode::NoError) {
      // Ids start at 1 and are taken only on success, so a default ReviewInfo with id 0 is never
      // in unused_.
      info = ReviewInfo{next_id_++};
      unused_.insert(info->id);
      journal_.record(kService, "flow_ready", {{"id", std::to_string(info->id)}});
    } else {
      journal_.record(kService, "flow_failed", {{"error", review_error_name(outcome.error)}});
    }
    if (done) done(outcome.error, info);
  });
}

void StoreReview::launch_review_flow(ReviewInfo info, std::function<void(ReviewErrorCode)> done) {
  journal_.record(kService, "launch", {{"id", std::to_string(info.id)}});
  // The erase both checks and spends the info: it returns 1 for the first launch and 0 for a
  // repeat. It comes before policy.launch.next(), so a rejected launch uses up no queued outcome.
  if (unused_.erase(info.id) == 0) {
    // Never prepared here, or launched already.
    world_.after_real(0.0, [this, done = std::move(done)] {
      journal_.record(kService, "launch_completed", {{"error", review_error_name(ReviewErrorCode::InvalidRequest)}});
      if (done) done(ReviewErrorCode::InvalidRequest);
    });
    return;
  }
  const ReviewLaunchOutcome outcome = policy.launch.next();
  const bool shows = outcome.error == ReviewErrorCode::NoError && outcome.sheet_shown;
  if (shows) {
    sheet_showing_ = true;
    ++sheets_shown_;
    journal_.record(kService, "sheet_shown");
  }
  world_.after_real(std::max(0.0, outcome.delay), [this, outcome, shows, done = std::move(done)] {
    // Lowered before done runs, so the callback already sees the sheet gone.
    if (shows) sheet_showing_ = false;
    journal_.record(kService, "launch_completed", {{"error", review_error_name(outcome.error)}});
    if (done) done(outcome.error);
  });
}

}  // namespace platform
