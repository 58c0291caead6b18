#pragma once
// Driving a level's route with the vehicle's own controls: the session runner's `drive`. A
// driver takes the place of the person at the controls and gives what the touch panel would
// (throttle, brake, steering; the aeroplane's stick, rudder and throttle; the walking axes),
// one waypoint after the other, until the route's goal has reacted (it went inactive), the
// vehicle was taken away (a swap) or it stands at the route's end.
#include <string>

#include "content/LevelRoutes.h"
#include "engine/core/GameObject.h"

namespace engine {
class World;
}

namespace app {

struct DriveOutcome {
  bool ok = false;
  std::string message;  // what happened, or where the vehicle got stuck
};

// No progress along the route for this long (game seconds) is a vehicle stuck.
inline constexpr double kStuckGameSeconds = 10.0;

// Drives `vehicle` along `route` frame by frame; the world's input source is restored after.
DriveOutcome drive_route(engine::World& world, const content::Route& route, engine::GameObject& vehicle,
                         const std::string& goal_name);

}  // namespace app
