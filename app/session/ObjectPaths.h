#pragma once
// Object paths of the session language, resolved over every object of the loaded scenes,
// active or not (unlike the game's own lookups, so that a script can find a hidden object):
//
//   Canvas/Menu/Play     from a scene root down, child by name
//   NextBtn              a bare name, anywhere in the loaded scenes
//   NextBtn/#0/#2        either form followed by child indices
//
// A name that several objects bear (a bare name, or a rooted path that leads to several)
// resolves to the one that is active in the hierarchy when exactly one is; otherwise the
// lookup fails and lists the candidates. Objects being destroyed are not found.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app::session {

struct ObjectPath {
  struct Step {
    std::string name;   // a child by name, or
    std::size_t index;  // a child by position, when `by_index`
    bool by_index = false;
  };
  std::string text;
  std::string first;        // a root's name, or the bare name
  std::vector<Step> steps;  // what follows the first name
  // True when no step names a child: the first name is then looked for anywhere.
  bool bare() const;
};

// The path written as text; nothing (and the reason in `error`) for an empty path, an empty
// segment or a '#' not followed by a number.
std::optional<ObjectPath> parse_object_path(std::string_view text, std::string& error);

// The object at `path`, or null with the reason in `error` (what was missing, or the
// candidates of an ambiguous name with their active flags).
engine::GameObject* resolve_object(engine::World& world, const ObjectPath& path, std::string& error);

// Every object the path may lead to: from each object bearing a bare name, or from each root
// of that name; what `resolve_object` chooses from.
std::vector<engine::GameObject*> objects_at(engine::World& world, const ObjectPath& path);

// Every object of the loaded scenes, roots in order, each followed by its descendants depth
// first; objects being destroyed are left out.
std::vector<engine::GameObject*> every_object(engine::World& world);

// "Root/Child/Object", for messages.
std::string path_of(const engine::GameObject& object);

}  // namespace app::session
