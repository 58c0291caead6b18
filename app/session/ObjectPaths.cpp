/*
 * Turns the text of a path into a first name and a list of steps, and follows these through the
 * live object tree. `parse_object_path` needs no world; `resolve_object` and `objects_at` take its
 * result, gather the objects to start from and go down with `walk`. A step by name confines the
 * start to the roots, while a bare path may start at any object. Nothing is kept between calls:
 * each one searches the tree anew and hands out plain pointers that own nothing.
 */
#include "app/session/ObjectPaths.h"

#include <algorithm>
#include <cctype>

#include "app/session/Commands.h"
#include "engine/core/World.h"
#include "engine/registry/ObjectPath.h"

namespace app::session {

namespace {

using engine::GameObject;

bool being_destroyed(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p->destroy_requested()) return true;
  return false;
}

// Returning before the children cuts off the whole subtree, so descendants of an object being
// destroyed stay out even if they bear no request of their own.
void collect(GameObject& o, std::vector<GameObject*>& out) {
  if (o.destroy_requested()) return;
  out.push_back(&o);
  for (GameObject* child : o.children()) collect(*child, out);
}

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string describe_candidates(const std::vector<GameObject*>& objects) {
  std::string out;
  for (const GameObject* o : objects) {
    out += "\n    " + path_of(*o) + (o->active_in_hierarchy() ? " (active)" : " (inactive)");
  }
  return out;
}

std::string child_names(const GameObject& o) {
  if (o.child_count() == 0) return "it has no children";
  std::string out = "its children: ";
  for (std::size_t i = 0; i < o.child_count(); ++i) {
    if (i) out += ", ";
    out += "#" + std::to_string(i) + " '" + o.child(i)->name() + "'";
    // At most 12 children are listed: with 15, #0 to #11 are followed by "... (15 in all)", while
    // exactly 12 are listed without a remainder.
    if (i == 11 && o.child_count() > 12) {
      out += ", ... (" + std::to_string(o.child_count()) + " in all)";
      break;
    }
  }
  return out;
}

// Follows the steps from `start`; null and the reason when a step finds nothing.
GameObject* walk(GameObject& start, const std::vector<ObjectPath::Step>& steps, std::string& error) {
  GameObject* at = &start;
  for (const ObjectPath::Step& s : steps) {
    GameObject* next = nullptr;
    if (s.by_index) {
      next = at->child(s.index);
      // A child being destroyed counts as missing, so landing on one fails rather than moving on
      // to its neighbour.
      if (next && next->destroy_requested()) next = nullptr;
      if (!next) {
        error = "'" + path_of(*at) + "' has no child #" + std::to_string(s.index) + " (" + child_names(*at) + ")";
        return nullptr;
      }
    } else {
      // The first child of that name not being destroyed is taken; a later sibling of the same
      // name is not tried if the steps below fail.
      for (GameObject* child : at->children())
        if (child->name() == s.name && !child->destroy_requested()) {
          next = child;
          break;
        }
      if (!next) {
        error = "'" + path_of(*at) + "' has no child '" + s.name + "' (" + child_names(*at) + ")";
        return nullptr;
      }
    }
    at = next;
  }
  return at;
}

// One of several: the only one active in the hierarchy, else null with the candidates listed.
GameObject* choose(const std::vector<GameObject*>& found, const std::string& what, std::string& error) {
  // A single find is returned even when inactive; activity decides only between several. The
  // callers have dealt with an empty list before.
  if (found.size() == 1) return found.front();
  std::vector<GameObject*> active;
  for (GameObject* o : found)
    if (o->active_in_hierarchy()) active.push_back(o);
  if (active.size() == 1) return active.front();
  error = std::to_string(found.size()) + " objects are " + what + " and " +
          (active.empty() ? std::string("none") : std::to_string(active.size())) +
          " of them active; name one by its path:" + describe_candidates(found);
  return nullptr;
}

}  // namespace

// With no steps at all this is true as well: "NextBtn" and "NextBtn/#0" are bare, while
// "Canvas/Menu" and "Canvas/#0/Play" start at a root.
bool ObjectPath::bare() const {
  return std::all_of(steps.begin(), steps.end(), [](const Step& s) { return s.by_index; });
}

std::optional<ObjectPath> parse_object_path(std::string_view text, std::string& error) {
  ObjectPath path;
  path.text = std::string(text);
  if (text.empty()) {
    error = "the PATH is empty";
    return std::nullopt;
  }
  std::size_t start = 0;
  bool first = true;
  // "Canvas/Menu/#2" gives the first name "Canvas" and the steps "Menu" and 2. A slash at either
  // end, or two in a row, leaves an empty segment: for "Canvas/" the last round starts at the end
  // of the text and is refused.
  while (true) {
    const std::size_t slash = text.find('/', start);
    const std::string_view seg = text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (seg.empty()) {
      error = "the PATH '" + path.text + "' has an empty segment";
      return std::nullopt;
    }
    if (seg.front() == '#') {
      const auto n = read_whole(seg.substr(1));
      if (!n || *n < 0) {
        error = "in the PATH '" + path.text + "', '" + std::string(seg) + "' is not '#' and a child's position";
        return std::nullopt;
      }
      if (first) {
        error = "the PATH '" + path.text + "' starts with a child's position; it needs a name first";
        return std::nullopt;
      }
      path.steps.push_back({{}, static_cast<std::size_t>(*n), true});
    } else if (first) {
      path.first = std::string(seg);
    } else {
      path.steps.push_back({std::string(seg), 0, false});
    }
    first = false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return path;
}

std::vector<GameObject*> every_object(engine::World& world) {
  std::vector<GameObject*> out;
  for (GameObject* root : world.roots()) collect(*root, out);
  return out;
}

std::string path_of(const GameObject& object) { return engine::object_path(object); }

std::vector<GameObject*> objects_at(engine::World& world, const ObjectPath& path) {
  std::vector<GameObject*> starts;
  if (path.bare()) {
    for (GameObject* o : every_object(world))
      if (o->name() == path.first) starts.push_back(o);
  } else {
    for (GameObject* r : world.roots())
      if (r->name() == path.first && !being_destroyed(*r)) starts.push_back(r);
  }
  std::vector<GameObject*> out;
  // A start from which the steps lead nowhere is left out and its reason dropped, so an empty
  // result is the only sign of failure.
  for (GameObject* s : starts) {
    std::string ignored;
    if (GameObject* o = walk(*s, path.steps, ignored)) out.push_back(o);
  }
  return out;
}

// `error` is written only on failure.
GameObject* resolve_object(engine::World& world, const ObjectPath& path, std::string& error) {
  if (path.bare()) {
    std::vector<GameObject*> named;
    for (GameObject* o : every_object(world))
      if (o->name() == path.first) named.push_back(o);
    if (named.empty()) {
      error = "no object is named '" + path.first + "'";
      std::vector<std::string> like;
      const std::string wanted = lower(path.first);
      // Case is ignored and a part of the name is enough, so "play" suggests "PlayBtn"; at most
      // five are listed.
      for (GameObject* o : every_object(world))
        if (lower(o->name()).find(wanted) != std::string::npos && like.size() < 5) like.push_back(path_of(*o));
      if (!like.empty()) {
        error += "; similar:";
        for (const std::string& l : like) error += "\n    " + l;
      }
      return nullptr;
    }
    // The choice is made among the bearers of the name before the indices are followed, so it
    // rests on whether those are active, not on the children the steps lead to.
    GameObject* chosen = choose(named, "named '" + path.first + "'", error);
    if (!chosen) return nullptr;
    return walk(*chosen, path.steps, error);
  }

  std::vector<GameObject*> roots;
  for (GameObject* r : world.roots())
    if (r->name() == path.first && !being_destroyed(*r)) roots.push_back(r);
  if (roots.empty()) {
    error = "no scene root is named '" + path.first + "'";
    std::string named;
    for (GameObject* o : every_object(world))
      if (o->name() == path.first) named += "\n    " + path_of(*o);
    if (!named.empty()) error += "; a path names its root first. Objects of that name:" + named;
    return nullptr;
  }
  std::vector<GameObject*> found;
  std::string first_error;
  // Here the steps come first and the choice is made among the objects reached. A root that fails
  // does not matter while another succeeds; if all fail, the reason from the first is given.
  for (GameObject* r : roots) {
    std::string e;
    if (GameObject* o = walk(*r, path.steps, e))
      found.push_back(o);
    else if (first_error.empty())
      first_error = e;
  }
  if (found.empty()) {
    error = first_error;
    return nullptr;
  }
  return choose(found, "at '" + path.text + "'", error);
}

}  // namespace app::session
