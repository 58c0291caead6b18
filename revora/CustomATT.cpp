/*
 * Each time the component is enabled, one of two layout objects is switched on by device
 * orientation. Every orientation but landscape-left takes the portrait one; a missing layout is
 * only logged, and nothing here switches a layout off.
 */
#include "revora/CustomATT.h"

#include "engine/core/Device.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "revora/Revora.h"

namespace revora {

// Reached by name from scenes, scripts and the inspector.
namespace {
const engine::Registration<CustomATT> registration("CustomATT", [](auto& t) {
  t.field("portait", &CustomATT::portait).field("landscape", &CustomATT::landscape);
});
}  // namespace

void CustomATT::on_enable() {
  const bool landscape_left = world().device().orientation == engine::ScreenOrientation::LandscapeLeft;
  if (engine::GameObject* layout = landscape_left ? landscape.get() : portait.get())
    layout->set_active(true);
  else
    package_log(world(), "CustomATT: the layout for this orientation is not set.");
}

}  // namespace revora
