#include "engine/tween/Tweens.h"

namespace engine {

void Tweens::update() {}

}  // namespace engine
