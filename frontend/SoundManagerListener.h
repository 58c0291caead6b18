#pragma once

namespace game {

// Switches the audio listener on the live sound manager's object on or off. The level outcome
// switches it off; the menu's first frame switches it back on, since the manager (and so its
// listener) outlives the scene that silenced it. Without a live manager nothing happens; a
// manager without a listener is logged.
void set_sound_manager_listener(bool on);

}  // namespace game
