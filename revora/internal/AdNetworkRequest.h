#pragma once
#include "platform/services/ads/AdNetworkTypes.h"

namespace engine {
class World;
}

namespace revora {

// Every ad-network request the package sends is made here, so whatever each request must carry
// is decided in one place. Callers add their own extras (a collapsible banner's edge) to the
// request this gives. Unless the consent service says ads may be requested (consent obtained,
// or none needed), the request asks for non-personalised ads ("npa" = "1").
platform::AdRequest make_ad_network_request(engine::World& world);

}  // namespace revora
