/*
 * Becoming active gathers the bodies of the direct children, and a trigger entry then releases
 * them to physics. The bodies must already be kinematic, because gathering does not make them so;
 * pieces released earlier are not frozen again.
 */
#include "level/Distructable.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/registry/ObjectPath.h"
#include "engine/registry/Registry.h"

namespace game {

namespace {
const engine::Registration<Distructable> registration("Distructable", [](auto& t) {
  t.read_only("parts", [](const Distructable& d) {
    std::string out;
    for (std::size_t i = 0; i < d.parts.size(); ++i) {
      if (i) out += ", ";
      if (const engine::Rigidbody* b = d.parts[i].get()) out += engine::object_path(b->game_object());
    }
    return out;
  });
});
}  // namespace

void Distructable::on_enable() {
  // Without this, enabling the prop again would list each body twice.
  parts.clear();
  for (engine::GameObject* child : game_object().children()) {
    if (auto* body = child->get<engine::Rigidbody>())
      parts.emplace_back(body);
    else
      world().log().warning("Distructable '" + game_object().name() + "': piece '" + child->name() + "' has no body",
                            log_context());
  }
}

void Distructable::on_trigger_enter(engine::Collider&) {
  // A piece destroyed since the list was taken is skipped, and freeing one again changes nothing.
  for (const engine::Ref<engine::Rigidbody>& part : parts)
    if (engine::Rigidbody* body = part.get()) body->is_kinematic = false;
}

}  // namespace game
