/*
 * Converts between objects and slash-separated name paths, walking parents upwards to write one
 * and searching from the world's roots to read one.
 */
#include "engine/registry/ObjectPath.h"

#include "engine/core/World.h"

namespace engine {

std::string object_path(const GameObject& object) {
  std::string path = object.name();
  for (const GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

GameObject* find_object_path(World& world, std::string_view path) {
  if (path.empty()) return nullptr;
  const std::size_t slash = path.find('/');
  const std::string_view root_name = path.substr(0, slash);
  for (GameObject* root : world.roots()) {
    if (root->destroy_requested() || root->name() != root_name) continue;
    if (slash == std::string_view::npos) return root;
    // Roots may share a name, so a failed child search moves on to the next root.
    if (GameObject* found = root->find_child(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace engine
