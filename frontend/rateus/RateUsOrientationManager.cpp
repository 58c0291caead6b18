/*
 * Picks one of two dialog layouts from the device's orientation at the moment of enabling and
 * activates it. The orientation is read just once per activation, so turning the device while the
 * dialog is open does not switch layouts.
 */
#include "frontend/rateus/RateUsOrientationManager.h"

#include <string>

#include "engine/core/Device.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"

namespace game {

namespace {
using R = RateUsOrientationManager;
const engine::Registration<R> registration("RateUsOrientationManager", [](auto& t) {
  t.field("LandscapeDialog", &R::LandscapeDialog).field("PortraitDialog", &R::PortraitDialog);
});
}  // namespace

void RateUsOrientationManager::on_enable() {
  const engine::ScreenOrientation o = world().device().orientation;
  // Any value other than the two portrait ones selects LandscapeDialog.
  const bool portrait =
      o == engine::ScreenOrientation::Portrait || o == engine::ScreenOrientation::PortraitUpsideDown;
  const engine::Ref<engine::GameObject>& layout = portrait ? PortraitDialog : LandscapeDialog;
  // There is no fallback to the other layout: the warning names the field that is empty, and
  // nothing is shown.
  if (!layout) {
    world().log().warning(std::string("RateUsOrientationManager on '") + game_object().name() + "' has no " +
                              (portrait ? "PortraitDialog" : "LandscapeDialog"),
                          log_context());
    return;
  }
  layout->set_active(true);
}

}  // namespace game
