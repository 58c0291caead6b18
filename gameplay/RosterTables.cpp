/*
 * Fixed lookups from a level number to its starting vehicle, its swap or its challenge material.
 * The two level-mode tables share cycle_place, so a level's start and swap come from the same
 * place in the cycle; the other two work on the raw level number.
 */
#include "gameplay/RosterTables.h"

namespace game {

namespace {
constexpr int kCycle = 7;
constexpr int kLastCycledLevel = 20;

// The place of a level in the seven-level cycle (1 to 7), or 0 outside levels 1 to 20.
int cycle_place(int level) {
  if (level < 1 || level > kLastCycledLevel) return 0;
  // Shifting by one before and after the remainder keeps places at 1 to 7: level 7 gives 7, level
  // 8 gives 1, level 20 gives 6.
  return (level - 1) % kCycle + 1;
}
}  // namespace

LevelStart level_start(int level) {
  switch (cycle_place(level)) {
    case 1: return LevelStart::Robot;
    case 2:
    case 3:
    case 6: return LevelStart::Truck;
    case 4: return LevelStart::Car;
    case 5: return LevelStart::Atv;
    case 7: return LevelStart::Plane;
    default: return LevelStart::None;
  }
}

LevelSwap level_swap(int level) {
  switch (cycle_place(level)) {
    case 1: return LevelSwap::RobotToCar;
    case 3: return LevelSwap::TruckToRobot;
    case 4: return LevelSwap::CarToBike;
    case 5: return LevelSwap::AtvToCar;
    case 6: return LevelSwap::TruckToCar;
    default: return LevelSwap::None;
  }
}

TransformationStart transformation_start(int level) {
  switch (level) {
    case 3:
    case 6:
    case 9: return TransformationStart::Car;
    case 1:
    case 2:
    case 4:
    case 5:
    case 7:
    case 8: return TransformationStart::Robot;
    default: return TransformationStart::None;
  }
}

int challenge_material(int level) {
  // The largest divisor has to be tested first: 12 divides by 4, 3 and 2 and must give 3, while 6
  // gives 2.
  if (level % 4 == 0) return 3;
  if (level % 3 == 0) return 2;
  if (level % 2 == 0) return 1;
  return 0;
}

}  // namespace game
