/*
 * Shows one of two layouts by screen orientation and answers the dialog's two buttons. The
 * orientation is read afresh at each use, so no choice is stored between enabling the dialog and a
 * button press. Both buttons also work when no facade is live.
 */
#include "revora/NoInternetDialog.h"

#include "engine/core/Device.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "revora/Revora.h"

namespace revora {

// Reached by name from scenes, scripts and the inspector.
namespace {
const engine::Registration<NoInternetDialog> registration("NoInternetDialog", [](auto& t) {
  t.field("landscape", &NoInternetDialog::landscape)
      .field("portrait", &NoInternetDialog::portrait)
      .op("retry", &NoInternetDialog::retry)
      .op("quite", &NoInternetDialog::quite);
});
}  // namespace

namespace {
bool landscape_left(engine::World& world) {
  return world.device().orientation == engine::ScreenOrientation::LandscapeLeft;
}
}  // namespace

engine::GameObject* NoInternetDialog::chosen_layout() const {
  return landscape_left(world()) ? landscape.get() : portrait.get();
}

engine::GameObject* NoInternetDialog::other_layout() const {
  return landscape_left(world()) ? portrait.get() : landscape.get();
}

void NoInternetDialog::on_enable() {
  // The screen may have turned since the dialog was last up; one layout at a time.
  if (engine::GameObject* other = other_layout()) other->set_active(false);
  if (engine::GameObject* layout = chosen_layout())
    layout->set_active(true);
  else
    package_log(world(), "NoInternetDialog: the layout for this orientation is not set.");
}

void NoInternetDialog::quite() {
  // The event is logged before quit(), and a missing facade does not keep the app from quitting.
  if (Revora* facade = Revora::Instance()) facade->logEvent("AppQuitNoInternet");
  world().device().quit();
}

void NoInternetDialog::retry() {
  Revora* facade = Revora::Instance();
  // Any state other than NotReachable counts as connected; this reads the device's own report and
  // sends no request.
  if (world().device().reachability != engine::NetworkReachability::NotReachable) {
    if (engine::GameObject* layout = chosen_layout()) layout->set_active(false);
    if (facade) facade->disableNoInternetDialog();
    return;
  }
  // Event, log and toast all go through the facade, so without it the package log carries the
  // message.
  if (!facade) {
    package_log(world(), "There is No Network Connection.");
    return;
  }
  facade->logEvent("RetryInternetCheck");
  facade->log("There is No Network Connection.");
  facade->_ShowAndroidToastMessage(kRetryToast);
}

}  // namespace revora
