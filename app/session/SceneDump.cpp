/*
 * Writes a tree of game objects as indented text: a line for each object with its state, then
 * lines for its other parts and their fields, then its children one level deeper. dump_objects()
 * starts at the given object, or at each root of the world when it is null. The recursion carries
 * only the stream and the depth, and children appear in the order their parent holds them.
 */
#include "app/session/internal/SceneDump.h"

#include <ostream>
#include <string>

#include "app/session/ObjectPaths.h"
#include "engine/core/World.h"
#include "engine/registry/ButtonBinding.h"
#include "engine/registry/Target.h"
#include "engine/text/ExactText.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

namespace app::session {

namespace {

void dump(std::ostream& out, engine::GameObject& o, int depth) {
  // An object waiting to be destroyed is left out together with everything beneath it.
  if (o.destroy_requested()) return;
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  out << indent << o.name();
  if (!o.active_self())
    out << "  [off]";
  else if (!o.active_in_hierarchy())
    out << "  [on, parent off]";
  else
    out << "  [active]";
  if (o.tag() != "Untagged") out << "  tag=" << o.tag();
  if (const auto* text = o.get<engine::Text>()) out << "  text=\"" << text->text << '"';
  if (const auto* image = o.get<engine::Image>()) out << "  fill=" << engine::text::of(image->fill_amount());
  out << '\n';
  for (const engine::Target& part : engine::Target::all(o)) {
    // The object's own fields are on the line above. Most objects of a menu sit at the origin:
    // a transform is shown by its world position, and only when it has moved from there.
    const std::string& type = part.type().name();
    if (type == "GameObject") continue;
    if (type == "Transform") {
      const engine::Vector3 p = o.transform().position();
      if (p.x != 0.0f || p.y != 0.0f || p.z != 0.0f) out << indent << "  . Transform: position=" << *part.get("position") << '\n';
      continue;
    }
    out << indent << "  . " << type << ":";
    // A field that yields no value is shown as "?", so the line still names it.
    for (const engine::FieldInfo& f : part.type().fields()) out << ' ' << f.name << '=' << part.get(f.name).value_or("?") << ';';
    // Only a button has bound calls to list after its fields.
    if (const auto* button = dynamic_cast<const engine::Button*>(part.component()))
      for (const std::string& call : engine::bound_calls(*button)) out << " runs " << call << ';';
    out << '\n';
  }
  for (engine::GameObject* child : o.children()) dump(out, *child, depth + 1);
}

}  // namespace

void dump_objects(std::ostream& out, engine::World& world, engine::GameObject* root) {
  if (root) {
    dump(out, *root, 0);
    return;
  }
  for (engine::GameObject* r : world.roots()) dump(out, *r, 0);
}

}  // namespace app::session
