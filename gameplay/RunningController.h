#pragma once
// The mode controller of the level being played, as the gameplay controller asks for it.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace game {

// The running level's controller of class T (a Singleton), or null, logged as a warning of
// `asker` naming the mode that wanted it: a scene whose running level lacks its controller
// skips the step.
template <class T>
T* running_controller(const engine::Component& asker, std::string_view mode) {
  T* controller = T::Instance();
  if (!controller)
    asker.world().log().warning("Gameplay_Script_Handler: no running " + std::string(mode) + " controller",
                                asker.log_context());
  return controller;
}

}  // namespace game
