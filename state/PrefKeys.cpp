/*
 * Builds the per-item store keys; CarColor extends Car's key, so changing that prefix moves both
 * kinds of saved entry.
 */
#include "state/PrefKeys.h"

namespace game::keys {

std::string Vehicle(int index) { return "Vehicle" + std::to_string(index); }
std::string Gun(int index) { return "Gun" + std::to_string(index); }
std::string Car(int index) { return "Car" + std::to_string(index); }
std::string CarColor(int index) { return Car(index) + " Color"; }

}  // namespace game::keys
