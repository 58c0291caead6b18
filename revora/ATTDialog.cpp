/*
 * Shows the layout that fits the screen's orientation, then asks the platform for tracking
 * authorisation once OK is clicked. The answer comes back later through a static callback, which
 * hands the status on to the Revora facade.
 */
#include "revora/ATTDialog.h"

#include "engine/core/Device.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "platform/services/TrackingAuthorization.h"
#include "revora/Revora.h"

namespace revora {

// Reached by name from scenes, scripts and the inspector.
namespace {
const engine::Registration<ATTDialog> registration("ATTDialog", [](auto& t) {
  t.field("portrait", &ATTDialog::portrait)
      .field("landscape", &ATTDialog::landscape)
      .op("OKClicked", &ATTDialog::OKClicked)
      .op("AuthorizationTrackingReceived",
          [](ATTDialog&, int status) { ATTDialog::AuthorizationTrackingReceived(status); });
});
}  // namespace

void ATTDialog::on_enable() {
  const bool in_portrait = world().device().orientation == engine::ScreenOrientation::Portrait;
  // This only switches a layout on; the other one is left as it is.
  if (engine::GameObject* layout = in_portrait ? portrait.get() : landscape.get())
    layout->set_active(true);
  else
    package_log(world(), "ATTDialog: the layout for this orientation is not set.");
}

void ATTDialog::OKClicked() {
  package_log(world(), "Showing ATT Dialog.");
  platform::TrackingAuthorization::of(world()).request_authorization(&ATTDialog::AuthorizationTrackingReceived);
}

void ATTDialog::AuthorizationTrackingReceived(int status) {
  // The facade is looked up when the answer arrives; if there is none, the status is dropped.
  if (Revora* facade = Revora::Instance()) facade->ATTStatusRecieved(status);
}

}  // namespace revora
