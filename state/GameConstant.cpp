/*
 * Gives the values that outlive scene loads their starting state: home screen on, mode screen off.
 */
#include "state/GameConstant.h"

namespace game {

engine::ProcessValue<int> GameConstant::challengeVehicleNo{0};
engine::ProcessValue<int> GameConstant::vehicleNo{0};
engine::ProcessValue<bool> GameConstant::isModeScreen{false};
engine::ProcessValue<bool> GameConstant::isHomeScreen{true};

}  // namespace game
