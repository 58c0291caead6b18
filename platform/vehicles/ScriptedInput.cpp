/*
 * Hands out the held frame by copying it whole over the caller's.
 */
#include "platform/vehicles/ScriptedInput.h"

namespace platform {

void ScriptedInput::poll(engine::World&, InputFrame& out) { out = frame_; }

}  // namespace platform
