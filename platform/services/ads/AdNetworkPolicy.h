#pragma once
#include <string>

#include "platform/services/Scripted.h"
#include "platform/services/AdKnobs.h"
#include "platform/services/ads/AdNetworkTypes.h"

namespace platform {

using AdNetworkKnobs = AdKnobs<AdValue, Reward>;

// How the simulated ad network behaves. By default it starts quickly, fills every request after
// half a second, every show succeeds, the user watches to the end and every impression pays.
// Tests and session scripts change the knobs, per format or per ad unit:
//   sdk.policy.format(AdFormat::Interstitial).no_fill.then(AdNetworkPolicy::no_fill_error());
//   sdk.policy.unit(AdFormat::Rewarded, "rv-1").close_before_reward = true;
class AdNetworkPolicy {
 public:
  AdNetworkPolicy();

  Scripted<double> init_delay{0.2};   // real seconds until the initialise completion
  Scripted<bool> init_answers{true};  // false: the completion never comes
  // Screen width used by full-width adaptive banners, per orientation.
  int screen_width_portrait = 360;
  int screen_width_landscape = 780;

  AdNetworkKnobs& format(AdFormat f) { return book_.format(f); }
  AdNetworkKnobs& unit(AdFormat f, const std::string& unit_id) { return book_.unit(f, unit_id); }
  AdNetworkKnobs& governing(AdFormat f, const std::string& unit_id) { return book_.governing(f, unit_id); }

  static AdFailure no_fill_error() { return {AdError::kNoFill, "No fill."}; }
  static AdFailure network_error() { return {AdError::kNetworkError, "Network error."}; }
  static AdFailure show_error() { return {AdError::kInternalError, "Internal error."}; }

 private:
  KnobBook<AdFormat, AdNetworkKnobs> book_;
};

}  // namespace platform
