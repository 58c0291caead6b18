#pragma once

namespace engine {
class GameObject;
}

namespace content {
// The gameplay HUD's look, put on the objects the gameplay controller's builder made, so their
// names, children and bindings stay as built: the HUD root a canvas of the game's design size,
// its buttons faces with labels, its dialogs panels and its counters texts in corners, in the
// menu's flat colours. Objects it does not find are left alone.
void dress_gameplay_hud(engine::GameObject& hud);
// A shoot level's own HUD (`fpsCanvas`): the enemies left at the top, the health bar low left.
void dress_shoot_hud(engine::GameObject& canvas);
// A shoot level's on-foot panel (`fpsControls`): a canvas of its own whose first child holds the
// walking pad (turn at the bottom left, forward and back at the bottom right) and the fire
// button; the pad's buttons are made when the panel has none.
void dress_on_foot_controls(engine::GameObject& panel);
}  // namespace content
