/*
 * Ties one star button to the dialog's manager for as long as the component is enabled. Enabling
 * adds a click handler and keeps its id, a click passes currentIndex to the manager, and disabling
 * removes the handler by that id, so that repeated activations do not pile up handlers.
 */
#include "frontend/rateus/EmptyStarModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/ui/Controls.h"

namespace game {

namespace {
using E = EmptyStarModel;
const engine::Registration<E> registration("EmptyStarModel", [](auto& t) {
  t.field("manager", &E::manager).field("currentIndex", &E::currentIndex).op("onRateClicked", &E::onRateClicked);
});
}  // namespace

void EmptyStarModel::on_enable() {
  engine::Button* button = game_object().get<engine::Button>();
  if (!button) {
    world().log().warning("EmptyStarModel on '" + game_object().name() + "' has no Button", log_context());
    return;
  }
  // The handler holds a Ref and tests it, so a click that comes after the component is gone does
  // nothing.
  listener_ = button->on_click.add([self = engine::Ref<EmptyStarModel>(this)] {
    if (self) self->onRateClicked();
  });
}

void EmptyStarModel::on_disable() {
  if (engine::Button* button = game_object().get<engine::Button>(); button && listener_)
    button->on_click.remove(listener_);
  // Zero stands for no handler; on_disable tests for it before removing.
  listener_ = 0;
}

void EmptyStarModel::onRateClicked() {
  if (RateUSManager* m = manager.get())
    m->onRateClicked(currentIndex);
  else
    world().log().warning("EmptyStarModel on '" + game_object().name() + "' has no manager", log_context());
}

}  // namespace game
