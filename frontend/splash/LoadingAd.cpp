/*
 * Swaps the menu's advertising as the overlay comes and goes, with both directions passing through
 * package(), which looks up the Revora instance anew on each call. Nothing is remembered between
 * the two, so disabling asks for the standard banner whether or not the big one was ever shown.
 */
#include "frontend/splash/LoadingAd.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "revora/Revora.h"

namespace game {

namespace {
const engine::Registration<LoadingAd> registration("LoadingAd", [](auto&) {});

// Returns null after logging, with `what` telling which effect is lost, so a caller needs only to
// test the pointer.
revora::Revora* package(const LoadingAd& overlay, const char* what) {
  revora::Revora* facade = revora::Revora::Instance();
  if (!facade)
    overlay.world().log().warning(std::string("LoadingAd on '") + overlay.game_object().name() +
                                      "': no Revora package; " + what,
                                  overlay.log_context());
  return facade;
}
}  // namespace

void LoadingAd::on_enable() {
  if (revora::Revora* facade = package(*this, "no big banner"))
    facade->showBigBanner(revora::Placeholders::Menu, platform::AdNetworkPosition::BottomRight,
                          platform::MediationPosition::BottomRight);
}

void LoadingAd::on_disable() {
  if (revora::Revora* facade = package(*this, "the banner stays as it is")) {
    facade->ShowBanner(revora::Placeholders::Menu, platform::AdSize::banner(), platform::AdNetworkPosition::Top,
                       platform::MediationPosition::TopCenter);
    facade->hideBigBanner();
  }
}

}  // namespace game
