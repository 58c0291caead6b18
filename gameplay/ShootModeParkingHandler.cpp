#include "gameplay/ShootModeParkingHandler.h"

#include "engine/registry/Registry.h"

namespace game {

namespace {
const engine::Registration<ShootModeParkingHandler> registration("ShootModeParkingHandler", [](auto&) {});
}  // namespace

void ShootModeParkingHandler::on_trigger_enter(engine::Collider& /*other*/) {}

}  // namespace game
