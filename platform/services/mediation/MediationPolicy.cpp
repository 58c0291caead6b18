/*
 * Gives every listed ad format a standing estimated revenue, so that an impression pays without
 * any set-up: 0.009 for an interstitial, for example.
 */
#include "platform/services/mediation/MediationPolicy.h"

namespace platform {

MediationPolicy::MediationPolicy() {
  struct Default {
    MediationFormat format;
    double revenue;
  };
  static const Default defaults[] = {
      {MediationFormat::Banner, 0.0004},      {MediationFormat::MRec, 0.0012},
      {MediationFormat::Interstitial, 0.009}, {MediationFormat::Rewarded, 0.018},
      {MediationFormat::AppOpen, 0.006},
  };
  for (const Default& d : defaults) book_.format(d.format).paid.standing = MediationRevenue{d.revenue, "estimated"};
}

}  // namespace platform
