#pragma once
// `dump [PATH]`: the object tree as a person reads it, with each object's active flags, its
// text, its fill and the registered fields of its parts.
#include <iosfwd>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app::session {

// Every object of the loaded scenes, or the subtree of `root` when given.
void dump_objects(std::ostream& out, engine::World& world, engine::GameObject* root = nullptr);

}  // namespace app::session
