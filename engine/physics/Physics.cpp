#include "engine/physics/Physics.h"

namespace engine {

void Physics::step(double) {}

}  // namespace engine
