/*
 * Announces a level's start point when it starts and sets its traffic moving on request. on_start
 * passes spawnPostion to the loadSelectedCar listeners of its own world, so they must have been
 * added by then. Traffic starts one vehicle at once and the other 4 real seconds later.
 */
#include "gameplay/LevelInitializer.h"

#include "engine/registry/Registry.h"
#include "platform/vehicles/WaypointMover.h"

namespace game {

namespace {

// Real seconds between the first and the second traffic vehicle setting off.
constexpr double kSecondTrafficDelaySeconds = 4.0;

const engine::Registration<LevelInitializer> registration("LevelInitializer", [](auto& t) {
  t.field("spawnPostion", &LevelInitializer::spawnPostion)
      .field("parkingPosition", &LevelInitializer::parkingPosition)
      .field("trafficObj", &LevelInitializer::trafficObj)
      .field("trafficObj2", &LevelInitializer::trafficObj2)
      .op("Traffic", &LevelInitializer::Traffic);
});

void start_along_path(engine::GameObject& vehicle) {
  if (auto* mover = vehicle.get<platform::WaypointMover>())
    mover->start_move();
  else
    vehicle.world().log().warning("LevelInitializer: " + vehicle.name() + " has no waypoint path");
}

}  // namespace

void LevelInitializer::on_start() {
  engine::Listeners<engine::GameObject&>& event = loadSelectedCar(world());
  // With nobody listening, even an unset spawnPostion passes without a warning.
  if (event.empty()) return;
  if (engine::GameObject* spawn = spawnPostion.get())
    event.invoke(*spawn);
  else
    world().log().warning("LevelInitializer: spawnPostion is not set", log_context());
}

void LevelInitializer::Traffic() {
  engine::GameObject* first = trafficObj.get();
  // Without a first vehicle the second does not set off either.
  if (!first) return;
  start_along_path(*first);
  if (!trafficObj2) return;
  world().after_real(
      kSecondTrafficDelaySeconds,
      [this] {
        // Resolved when the timer fires, as the object may have gone since the check above.
        if (engine::GameObject* second = trafficObj2.get()) start_along_path(*second);
      },
      this);
}

}  // namespace game
