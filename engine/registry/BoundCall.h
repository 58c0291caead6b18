#pragma once
// An operation call written as text, "PlayLevel 4" or "Menus_Script_Handler.PlayLevel 4",
// checked against its target when it is made: the class is on the object, the operation
// exists, the argument is of its kind. It holds its target and argument object by reference,
// so calling it after either was destroyed does nothing and logs why.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/registry/Registry.h"

namespace engine {

class BoundCall {
 public:
  // "Type.op arg" calls the part of `object` registered as Type; "op arg" the first part that
  // has the operation (the object, its transform, then its components in order). The argument
  // is the rest of the text after the first space, trimmed. On failure `error` says why.
  static std::optional<BoundCall> resolve(GameObject& object, std::string_view text, std::string& error);
  // The same on one component: "op arg", or "Type.op arg" where Type is its registered class.
  static std::optional<BoundCall> resolve(Component& component, std::string_view text, std::string& error);

  // Calls the operation. False, and an error in the world's log, when the target or the
  // object named by the argument is gone.
  bool invoke() const;

  // The call as "Type.op arg" (or "Type.op").
  const std::string& text() const { return text_; }
  const TypeInfo& type() const { return *type_; }
  const OperationInfo& operation() const { return *op_; }
  // Its arguments, one a parameter of the operation.
  const std::vector<ArgValue>& arguments() const { return args_; }

 private:
  BoundCall() = default;
  static std::optional<BoundCall> bind(GameObject& object, Component* component, const TypeInfo& type,
                                       std::string_view op_name, std::string_view arg_text, std::string& error);

  World* world_ = nullptr;
  Ref<GameObject> object_;
  Ref<Component> component_;
  bool on_component_ = false;
  const TypeInfo* type_ = nullptr;
  const OperationInfo* op_ = nullptr;
  std::vector<ArgValue> args_;
  std::string text_;
};

}  // namespace engine
