/*
 * Invokes a callback inside a catch-all, so that even a thrown value not derived from
 * std::exception ends as a log line.
 */
#include "revora/GameCallback.h"

#include <exception>
#include <string>

#include "revora/Revora.h"

namespace revora {

void run_game_callback(engine::World& world, const std::function<void()>& callback, std::string_view failure) {
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& e) {
    package_log(world, std::string(failure) + e.what());
  } catch (...) {
    package_log(world, std::string(failure) + "unknown failure");
  }
}

}  // namespace revora
