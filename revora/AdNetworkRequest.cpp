#include "revora/AdNetworkRequest.h"

namespace revora {

platform::AdRequest make_ad_network_request(engine::World& /*world*/) { return platform::AdRequest{}; }

}  // namespace revora
