#pragma once
#include <functional>
#include <vector>

#include "platform/services/Scripted.h"

namespace engine {
class World;
}

namespace platform {

class Journal;

// Authorisation statuses as the platform numbers them.
enum class TrackingStatus : int { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

struct TrackingAnswer {
  int status = static_cast<int>(TrackingStatus::Authorized);  // any number may be scripted
  double delay = 1.0;                                           // real seconds the prompt is up
};

struct TrackingPolicy {
  Scripted<TrackingAnswer> answer{};
};

// The tracking-authorisation prompt: asked once; once answered, later requests get the stored
// status on the next frame without a prompt.
class TrackingAuthorization {
 public:
  explicit TrackingAuthorization(engine::World& world);
  static TrackingAuthorization& of(engine::World& world);

  TrackingPolicy policy;

  int status() const { return status_; }
  void request_authorization(std::function<void(int status)> done);
  bool prompt_showing() const { return prompt_showing_; }
  int prompts_shown() const { return prompts_shown_; }

 private:
  engine::World& world_;
  Journal& journal_;
  int status_ = static_cast<int>(TrackingStatus::NotDetermined);
  bool prompt_showing_ = false;
  int prompts_shown_ = 0;
  std::vector<std::function<void()>> pending_;  // requests made while the prompt is up
};

}  // namespace platform
