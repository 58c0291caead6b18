/*
 * Finds the listener on the live manager's own object and enables or disables that component,
 * leaving the global volume and the audio sources untouched.
 */
#include "frontend/SoundManagerListener.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "frontend/SoundManager_Script.h"

namespace game {

void set_sound_manager_listener(bool on) {
  with_sound_manager([on](SoundManager_Script& manager) {
    engine::AudioListener* listener = manager.game_object().get<engine::AudioListener>();
    if (!listener) {
      manager.world().log().warning("SoundManager_Script: no audio listener on '" + manager.game_object().name() + "'",
                                    manager.log_context());
      return;
    }
    listener->set_enabled(on);
  });
}

}  // namespace game
