#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <set>

#include "platform/services/Scripted.h"

namespace engine {
class World;
}

namespace platform {

class Journal;

enum class ReviewErrorCode { NoError, ServiceUnavailable, StoreNotFound, InvalidRequest, InternalError };
const char* review_error_name(ReviewErrorCode code);

// A prepared review flow; good for one launch.
struct ReviewInfo {
  std::uint64_t id = 0;
};

struct ReviewRequestOutcome {
  ReviewErrorCode error = ReviewErrorCode::NoError;
  double delay = 0.3;  // real seconds
};

struct ReviewLaunchOutcome {
  ReviewErrorCode error = ReviewErrorCode::NoError;
  // The store may decline to show its sheet (quota); the launch still completes without error.
  bool sheet_shown = true;
  double delay = 2.0;  // real seconds until the launch completes
};

struct StoreReviewPolicy {
  Scripted<ReviewRequestOutcome> request{};
  Scripted<ReviewLaunchOutcome> launch{};
};

// The store-review service: request a review flow (an info or an error), then launch it; the
// launch completes on a later frame, and never says whether the user rated.
class StoreReview {
 public:
  explicit StoreReview(engine::World& world);
  static StoreReview& of(engine::World& world);

  StoreReviewPolicy policy;

  void request_review_flow(std::function<void(ReviewErrorCode, std::optional<ReviewInfo>)> done);
  void launch_review_flow(ReviewInfo info, std::function<void(ReviewErrorCode)> done);

  bool sheet_showing() const { return sheet_showing_; }
  int sheets_shown() const { return sheets_shown_; }

 private:
  engine::World& world_;
  Journal& journal_;
  std::uint64_t next_id_ = 1;
  std::set<std::uint64_t> unused_;  // prepared, not yet launched
  bool sheet_showing_ = false;
  int sheets_shown_ = 0;
};

}  // namespace platform
