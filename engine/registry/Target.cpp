/*
 * Finds one part of an object through the registry and reads, writes or calls it by name. The
 * static builders pair a TypeInfo with the type-erased address that its fields and operations
 * expect; the member functions then look up a name, convert the text and log what they refuse. A
 * Target borrows raw pointers, so it must not outlive the object or component it was made from.
 */
#include "engine/registry/Target.h"

#include "engine/core/World.h"
#include "engine/registry/ObjectPath.h"

namespace engine {

// Blanks are trimmed for every kind, so a String argument loses its outer spaces and tabs too.
// With Int, " 42 " gives 42, while "4.5" gives nothing because the reader must consume the whole
// text.
std::optional<ArgValue> read_argument(ArgKind kind, std::string_view text, World& world) {
  const std::string_view trimmed = detail::trim(text);
  switch (kind) {
    case ArgKind::None:
      // Only blank text fits an operation without an argument; anything else is refused instead of
      // being ignored.
      if (!trimmed.empty()) return std::nullopt;
      return ArgValue{};
    case ArgKind::Int: {
      int v = 0;
      if (!TextCodec<int>::read(trimmed, v, world)) return std::nullopt;
      return ArgValue{v};
    }
    case ArgKind::Float: {
      float v = 0;
      if (!TextCodec<float>::read(trimmed, v, world)) return std::nullopt;
      return ArgValue{v};
    }
    case ArgKind::Bool: {
      bool v = false;
      if (!TextCodec<bool>::read(trimmed, v, world)) return std::nullopt;
      return ArgValue{v};
    }
    case ArgKind::String:
      return ArgValue{std::string(trimmed)};
    case ArgKind::Object: {
      // Empty text has no special case here, unlike in a reference field, where it clears the
      // reference.
      GameObject* o = find_object_path(world, trimmed);
      if (!o) return std::nullopt;
      return ArgValue{Ref<GameObject>(o)};
    }
  }
  return std::nullopt;
}

std::optional<Target> Target::on(GameObject& object, std::string_view type_name) {
  const TypeInfo* type = Registry::get().find(type_name);
  if (!type) return std::nullopt;
  void* self = type->locate(object);
  if (!self) return std::nullopt;
  Component* component = nullptr;
  // self is a void pointer to the registered class and may differ from the Component address, so
  // each component is cast the same way before comparing. The match is what lets error() log with
  // the component's context.
  if (type->is_component())
    for (std::size_t i = 0; i < object.component_count(); ++i)
      if (Component* c = object.component(i); c && c->alive() && type->cast(*c) == self) {
        component = c;
        break;
      }
  return Target(*type, self, object, component);
}

std::optional<Target> Target::of(Component& component) {
  const TypeInfo* type = Registry::get().type_of(component);
  if (!type) return std::nullopt;
  // The cast address is stored, not &component: self_ is later used without type information, and
  // a base pointer may point elsewhere than the registered class.
  return Target(*type, type->cast(component), component.game_object(), &component);
}

std::vector<Target> Target::all(GameObject& object) {
  std::vector<Target> out;
  for (const char* name : {"GameObject", "Transform"})
    if (auto t = on(object, name)) out.push_back(*t);
  for (std::size_t i = 0; i < object.component_count(); ++i) {
    Component* c = object.component(i);
    if (!c || !c->alive()) continue;
    if (auto t = of(*c)) out.push_back(*t);
  }
  return out;
}

std::string Target::describe() const { return type_->name() + " on '" + object_path(*object_) + "'"; }

void Target::error(const std::string& text) const {
  object_->world().log().error(text, component_ ? component_->log_context() : LogContext{});
}

std::optional<std::string> Target::get(std::string_view field) const {
  const FieldInfo* f = type_->field(field);
  if (!f) {
    error(describe() + " has no field '" + std::string(field) + "'");
    return std::nullopt;
  }
  return f->get(self_);
}

bool Target::set(std::string_view field, std::string_view text) const {
  const FieldInfo* f = type_->field(field);
  if (!f) {
    error(describe() + " has no field '" + std::string(field) + "'");
    return false;
  }
  if (!f->writable) {
    error("Field '" + f->name + "' of " + describe() + " is read only");
    return false;
  }
  if (!f->set(self_, text, object_->world())) {
    error("Field '" + f->name + "' of " + describe() + " refused '" + std::string(text) + "': expected " +
          engine::describe(f->kind));
    return false;
  }
  return true;
}

bool Target::call(std::string_view operation, std::string_view argument) const {
  const OperationInfo* op = type_->operation(operation);
  if (!op) {
    error(describe() + " has no operation '" + std::string(operation) + "'");
    return false;
  }
  const auto arg = read_argument(op->arg, argument, object_->world());
  // The order matters: the first test keeps an empty optional from being dereferenced. accepts can
  // still refuse a value of the right kind, and both refusals share one message.
  if (!arg || !op->accepts(*arg)) {
    error("Operation '" + op->name + "' of " + describe() + " refused '" + std::string(argument) + "': it takes " +
          engine::describe(op->arg));
    return false;
  }
  // The result of invoke is passed on, so false can also come from the operation, with nothing
  // logged here.
  return op->invoke(self_, *arg);
}

}  // namespace engine
