/*
 * Forwards the public easing call to the internal curve function.
 */
#include "engine/tween/Ease.h"

#include "engine/tween/internal/EaseCurves.h"

namespace engine {

float ease(Ease e, float t) { return detail::tween::ease_curve(e, t); }

}  // namespace engine
