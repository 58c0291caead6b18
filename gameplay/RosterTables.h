#pragma once
// The tables that the level number alone decides: which vehicle a level-mode or
// transformation level starts with, which swap its first parking point makes, and which
// material a challenge car wears.

namespace game {

// The first vehicle of a level-mode level.
enum class LevelStart { None, Robot, Car, Atv, Plane, Truck };
// The swap at a level-mode level's first parking point.
enum class LevelSwap { None, RobotToCar, TruckToRobot, CarToBike, AtvToCar, TruckToCar };

// Levels 1 to 20 repeat a cycle of seven; level 21, the last, and numbers outside start nothing.
LevelStart level_start(int level);
LevelSwap level_swap(int level);

// Transformation levels 3, 6 and 9 start in the car and end as the robot; 1, 2, 4, 5, 7 and 8
// the other way round; other numbers have no vehicle.
enum class TransformationStart { None, Robot, Car };
TransformationStart transformation_start(int level);

// Material of a challenge car: 3 for levels divisible by 4, else 2 for those divisible by 3,
// else 1 for even ones, else 0.
int challenge_material(int level);

}  // namespace game
