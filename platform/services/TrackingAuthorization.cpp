/*
 * Simulates a permission prompt that at most one request at a time can raise. The first request
 * draws the answer and starts the timer, requests made meanwhile wait in pending_, and those made
 * after an answer get status_ back through a zero-delay timer.
 */
#include "platform/services/TrackingAuthorization.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "platform/services/Journal.h"

namespace platform {

namespace {
constexpr const char* kService = "tracking";
}

TrackingAuthorization::TrackingAuthorization(engine::World& world) : world_(world), journal_(Journal::of(world)) {}

TrackingAuthorization& TrackingAuthorization::of(engine::World& world) {
  return world.extension<TrackingAuthorization>();
}

void TrackingAuthorization::request_authorization(std::function<void(int)> done) {
  journal_.record(kService, "request", {{"status", std::to_string(status_)}});
  // A scripted answer of NotDetermined leaves this false, so the next request prompts again.
  const bool asked = status_ != static_cast<int>(TrackingStatus::NotDetermined);
  if (asked || prompt_showing_) {
    // Answered before, or a prompt is up already: no second prompt.
    auto report = [this, done = std::move(done)] {
      journal_.record(kService, "status", {{"status", std::to_string(status_)}});
      if (done) done(status_);
    };
    if (asked) {
      world_.after_real(0.0, std::move(report));
    } else {
      // The report reads status_ when it runs, so a waiting caller gets the new answer.
      pending_.push_back(std::move(report));
    }
    return;
  }
  const TrackingAnswer answer = policy.answer.next();
  prompt_showing_ = true;
  ++prompts_shown_;
  journal_.record(kService, "prompt_shown");
  world_.after_real(std::max(0.0, answer.delay), [this, answer, done = std::move(done)] {
    prompt_showing_ = false;
    status_ = answer.status;
    journal_.record(kService, "status", {{"status", std::to_string(status_)}});
    if (done) done(status_);
    // Moved out first, so a request made inside a callback cannot change the vector being walked.
    auto waiting = std::move(pending_);
    pending_.clear();
    for (auto& w : waiting) w();
  });
}

}  // namespace platform
