#include "level/RunWay_Lights_Handler.h"

#include "engine/anim/MeshRenderer.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"

namespace game {

namespace {
using R = RunWay_Lights_Handler;
const engine::Registration<R> registration("RunWay_Lights_Handler", [](auto& t) {
  t.field("delay", &R::delay).field("temp", &R::temp).field("lightNumber", &R::lightNumber);
});

void show_mesh(engine::GameObject* light, bool on) {
  if (!light) return;
  if (auto* mesh = light->get<engine::MeshRenderer>()) mesh->set_enabled(on);
}
}  // namespace

void RunWay_Lights_Handler::on_start() {
  if (game_object().child_count() < 2) {
    // With one light or none the reset would follow itself at once, without end.
    world().log().warning("RunWay_Lights_Handler on '" + game_object().name() + "' needs two lights or more",
                          log_context());
    return;
  }
  start_routine(chase());
}

engine::Routine RunWay_Lights_Handler::chase() {
  for (;;) {
    // Counted again each step: lights added or removed meanwhile take part from here on.
    const auto n = static_cast<std::int32_t>(game_object().child_count());
    if (n < 2) co_return;
    if (temp >= 0 && temp < n - 1) {
      engine::GameObject* light = game_object().child(static_cast<std::size_t>(temp));
      show_mesh(light, true);
      lightNumber = light;
      co_await engine::wait_game(static_cast<double>(delay));
      ++temp;
    } else {
      temp = 0;
      for (engine::GameObject* light : game_object().children()) show_mesh(light, false);
    }
  }
}

}  // namespace game
