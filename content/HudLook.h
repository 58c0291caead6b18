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
}  // namespace content
