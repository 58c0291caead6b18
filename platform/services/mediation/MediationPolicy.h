#pragma once
#include <string>

#include "platform/services/Scripted.h"
#include "platform/services/AdKnobs.h"
#include "platform/services/mediation/MediationTypes.h"

namespace platform {

using MediationKnobs = AdKnobs<MediationRevenue, MediationReward>;

// How the simulated mediation SDK behaves. By default it starts quickly, fills every unit after
// half a second, every show succeeds, the user watches to the end and every impression pays.
// Knobs per format, or per ad unit:
//   sdk.policy.unit(MediationFormat::Interstitial, "inter-2").no_fill.then(MediationPolicy::no_fill_error());
class MediationPolicy {
 public:
  MediationPolicy();

  Scripted<double> init_delay{0.3};   // real seconds until the start-up completion
  Scripted<bool> init_answers{true};  // false: the SDK never reports that it started
  std::string country_code = "US";

  MediationKnobs& format(MediationFormat f) { return book_.format(f); }
  MediationKnobs& unit(MediationFormat f, const std::string& unit_id) { return book_.unit(f, unit_id); }
  MediationKnobs& governing(MediationFormat f, const std::string& unit_id) { return book_.governing(f, unit_id); }

  static AdFailure no_fill_error() { return {ErrorInfo::kNoFill, "No Fill"}; }
  static AdFailure network_error() { return {ErrorInfo::kNetworkError, "Network error"}; }
  static AdFailure display_error() { return {ErrorInfo::kDisplayFailed, "Ad display failed"}; }

 private:
  KnobBook<MediationFormat, MediationKnobs> book_;
};

}  // namespace platform
