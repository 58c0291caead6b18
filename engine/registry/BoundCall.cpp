/*
 * Turns a line of text into a call that is checked once and can then be made many times. Both
 * resolve overloads split the text and settle which registered type is meant; bind then looks up
 * the operation, reads the argument and fills in the BoundCall. A failure on that path returns
 * nullopt with `error` set. invoke starts again from the held references, so each call finds out
 * for itself whether the target is still there.
 */
#include "engine/registry/BoundCall.h"

#include "engine/core/World.h"
#include "engine/registry/ObjectPath.h"
#include "engine/registry/Target.h"

namespace engine {

namespace {

struct CallText {
  std::string_view type;  // empty unless qualified
  std::string_view op;
  std::string_view arg;
};

// The dot is sought only before the first space or tab, so one inside the argument, as in 0.5,
// splits nothing. "GameObject.set_active false" gives type "GameObject", op "set_active" and arg
// "false". The views point into `text`, which must outlive the result.
CallText split(std::string_view text) {
  text = detail::trim(text);
  CallText out;
  const std::size_t space = text.find_first_of(" \t");
  std::string_view name = text.substr(0, space);
  out.arg = space == std::string_view::npos ? std::string_view() : detail::trim(text.substr(space + 1));
  if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) {
    out.type = name.substr(0, dot);
    name = name.substr(dot + 1);
  }
  out.op = name;
  return out;
}

}  // namespace

std::optional<BoundCall> BoundCall::bind(GameObject& object, Component* component, const TypeInfo& type,
                                         std::string_view op_name, std::string_view arg_text, std::string& error) {
  const OperationInfo* op = type.operation(op_name);
  if (!op) {
    error = type.name() + " has no operation '" + std::string(op_name) + "'";
    return std::nullopt;
  }
  const std::string qualified = type.name() + "." + op->name;
  auto args = read_arguments(*op, arg_text, object.world());
  if (!args) {
    error = op->params.empty()
                ? qualified + " takes no argument, not '" + std::string(arg_text) + "'"
                : qualified + " takes " + describe_arguments(*op) + ", not '" + std::string(arg_text) + "'";
    return std::nullopt;
  }
  BoundCall call;
  call.world_ = &object.world();
  call.object_ = Ref<GameObject>(&object);
  call.component_ = Ref<Component>(component);
  // Without a component the target is a part that invoke locates from the object. The flag is
  // needed because a reference to a destroyed component also yields null, and invoke must tell the
  // two cases apart.
  call.on_component_ = component != nullptr;
  call.type_ = &type;
  call.op_ = op;
  call.args_ = std::move(*args);
  // The class name goes in even where the caller left it out: "set_active false" is kept as
  // "GameObject.set_active false".
  call.text_ = arg_text.empty() || op->params.empty() ? qualified : qualified + " " + std::string(arg_text);
  return call;
}

std::optional<BoundCall> BoundCall::resolve(GameObject& object, std::string_view text, std::string& error) {
  const CallText c = split(text);
  if (c.op.empty()) {
    error = "no operation named in '" + std::string(text) + "'";
    return std::nullopt;
  }
  if (!c.type.empty()) {
    const TypeInfo* type = Registry::get().find(c.type);
    if (!type) {
      error = "no class '" + std::string(c.type) + "' is registered";
      return std::nullopt;
    }
    const auto target = Target::on(object, c.type);
    if (!target) {
      error = "'" + object_path(object) + "' has no " + type->name();
      return std::nullopt;
    }
    return bind(object, target->component(), *type, c.op, c.arg, error);
  }
  // The first part with an operation of that name is final: if its argument then fails to read,
  // the call fails and later parts are not tried.
  for (const Target& t : Target::all(object))
    if (t.type().operation(c.op)) return bind(object, t.component(), t.type(), c.op, c.arg, error);
  error = "no operation '" + std::string(c.op) + "' on '" + object_path(object) + "'";
  return std::nullopt;
}

std::optional<BoundCall> BoundCall::resolve(Component& component, std::string_view text, std::string& error) {
  const CallText c = split(text);
  const TypeInfo* type = Registry::get().type_of(component);
  if (!type) {
    error = "the component on '" + object_path(component.game_object()) + "' is of no registered class";
    return std::nullopt;
  }
  if (!c.type.empty() && c.type != type->name()) {
    error = "the component on '" + object_path(component.game_object()) + "' is a " + type->name() + ", not " +
            std::string(c.type);
    return std::nullopt;
  }
  if (c.op.empty()) {
    error = "no operation named in '" + std::string(text) + "'";
    return std::nullopt;
  }
  return bind(component.game_object(), &component, *type, c.op, c.arg, error);
}

bool BoundCall::invoke() const {
  GameObject* object = object_.get();
  Component* component = on_component_ ? component_.get() : nullptr;
  void* self = nullptr;
  if (object && on_component_ && component)
    self = type_->cast(*component);
  else if (object && !on_component_)
    self = type_->locate(*object);
  // Null covers a destroyed object, a destroyed component, and a part the type can't find on the
  // object.
  if (!self) {
    world_->log().error("Cannot call " + text_ + ": its target is gone");
    return false;
  }
  if (!op_->invoke(self, args_, *world_)) {
    world_->log().error("Cannot call " + text_ + ": the object of its argument is gone",
                        component ? component->log_context() : LogContext{});
    return false;
  }
  return true;
}

}  // namespace engine
