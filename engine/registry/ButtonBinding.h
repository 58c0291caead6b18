#pragma once
// Buttons bound to operations by name, as a scene built by code or from data says:
//
//   bind(play_button, *menu_object, "PlayLevel 4");
//   bind(quality_button, menu, "changeQuality_Settings 2");
//   bind(close_button, *dialog, "GameObject.set_active false");
//
// The call is checked when it is bound (see BoundCall): an unknown name or a bad argument is
// an error in the world's log naming the button, and nothing is bound. A press of a bound
// button whose target has since been destroyed logs that and calls nothing.
//
// A copy of the button made by instantiate keeps calling the original's target.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Button;
class Component;
class GameObject;

// True when the call was bound; it then runs at every press, after the listeners added before.
bool bind(Button& button, GameObject& target, std::string_view call);
bool bind(Button& button, Component& target, std::string_view call);
// The target named by its path in the button's world, as scene data names it.
bool bind(Button& button, std::string_view target_path, std::string_view call);

// What the button was bound to, in order, as "Type.op arg": for the front ends and scripts.
std::vector<std::string> bound_calls(const Button& button);

}  // namespace engine
