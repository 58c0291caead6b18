#include "revora/internal/AdNetworkRequest.h"

#include "engine/core/World.h"
#include "platform/services/ConsentService.h"

namespace revora {

platform::AdRequest make_ad_network_request(engine::World& world) {
  platform::AdRequest request;
  // Without consent from the consent step, no request may use personal data.
  if (!platform::ConsentService::of(world).can_request_ads()) request.add_extra("npa", "1");
  return request;
}

}  // namespace revora
