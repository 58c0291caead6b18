/*
 * Turns the player's stay on the landing spot into progress on the controller's parking bar, then
 * finishes the level through that same controller. The bar itself holds the progress, so the spot
 * keeps no counter of its own.
 */
#include "level/dummyPlaneActive.h"

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/ui/Graphic.h"
#include "gameplay/Gameplay_Script_Handler.h"
#include "level/LevelObjects.h"
#include "level/LevelReports.h"

namespace game {

namespace {
const engine::Registration<dummyPlaneActive> registration("dummyPlaneActive", [](auto& t) {
  t.field("realPlane", &dummyPlaneActive::realPlane);
});
}  // namespace

void dummyPlaneActive::on_trigger_stay(engine::Collider& other) {
  if (!is_player(other)) return;
  Gameplay_Script_Handler* g = running_controller(*this);
  // A missing controller, filler object or image all end as a null bar and share one warning.
  engine::GameObject* filler = g ? g->parkingFiller.get() : nullptr;
  auto* bar = filler ? filler->get<engine::Image>() : nullptr;
  if (!bar) {
    warn_once(*this, "The parking bar has no fill image: the landing spot cannot fill it");
    return;
  }
  // The step that brings the fill to 1 only writes it; scheduling begins with the next step
  // inside.
  if (bar->fill_amount() == 1.0f) {
    const engine::Ref<dummyPlaneActive> self(this);
    world().after_game(
        kCompleteSeconds,
        [self] {
          if (dummyPlaneActive* spot = self.get()) spot->complete();
        },
        this);
  } else {
    bar->set_fill_amount(bar->fill_amount() + kFillStep);
  }
}

void dummyPlaneActive::complete() {
  // Looked up afresh because the controller may have stopped running during the delay; then
  // nothing is hidden or completed.
  Gameplay_Script_Handler* g = running_controller(*this);
  if (!g) return;
  set_shown(g->parkingFiller, false);
  set_shown(realPlane, false);
  set_shown(g->planeMap, false);
  g->PlaneControlsDeActive();
  g->level_complete_dailoug();
}

}  // namespace game
