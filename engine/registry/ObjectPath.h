#pragma once
// Objects named by their path from a root, "MainMenuCanvas/SettingsDialog/Close": how a field
// holding a reference, or an operation's object argument, is written as text.
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class World;

// The names from the root down to `object`, joined by '/'.
std::string object_path(const GameObject& object);

// The object at `path`, active or not: the first root of that name, then children by name.
// Null when there is none (templates are never found).
GameObject* find_object_path(World& world, std::string_view path);

}  // namespace engine
