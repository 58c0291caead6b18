#pragma once
// One registered part of an object (the object itself, its transform, or one of its
// components) read, written and called by name: what the inspector, the session runner and the
// front ends use. A Target is for the moment of use; keep a Ref to the object for longer.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/registry/Registry.h"

namespace engine {

class Target {
 public:
  // The part of `object` registered as `type_name` ("GameObject", "Transform", "Image", ...).
  static std::optional<Target> on(GameObject& object, std::string_view type_name);
  // `component` as the class it was registered as.
  static std::optional<Target> of(Component& component);
  // Every registered part of `object`: the object, its transform, then its components in the
  // order they were added (components of unregistered classes are left out).
  static std::vector<Target> all(GameObject& object);

  const TypeInfo& type() const { return *type_; }
  GameObject& object() const { return *object_; }
  // The component, or null for the object itself and its transform.
  Component* component() const { return component_; }

  // The field's value as text; an unknown field is logged and reads as nothing.
  std::optional<std::string> get(std::string_view field) const;
  // Writes the field from text. False, logged and unchanged when the field is unknown or read
  // only, or the text is not a value of its kind.
  bool set(std::string_view field, std::string_view text) const;
  // Calls an operation with its argument written as text ("" for none). False and logged when
  // the operation is unknown or the argument is not of its kind.
  bool call(std::string_view operation, std::string_view argument = {}) const;
  // The same with the arguments already split into words, one a parameter.
  bool call(std::string_view operation, std::span<const std::string> arguments) const;

  // "Image on 'Canvas/Bar'", for log lines.
  std::string describe() const;

 private:
  Target(const TypeInfo& type, void* self, GameObject& object, Component* component)
      : type_(&type), self_(self), object_(&object), component_(component) {}
  void error(const std::string& text) const;

  const TypeInfo* type_;
  void* self_;
  GameObject* object_;
  Component* component_;
};

// One argument read from its text as `param` wants it: an object is found by its path (and
// must carry the component the parameter names), an enumeration's value by name or number.
// Nothing when the text is not of that kind.
std::optional<ArgValue> read_argument(const ParamInfo& param, std::string_view text, World& world);
// Every argument of `op` from one text: a single argument is the whole text (trimmed); several
// are separated by white space, the last taking the rest. Nothing when one does not read or
// their number is not the operation's.
std::optional<std::vector<ArgValue>> read_arguments(const OperationInfo& op, std::string_view text, World& world);
// The same from words already split, one an argument.
std::optional<std::vector<ArgValue>> read_arguments(const OperationInfo& op, std::span<const std::string> words,
                                                    World& world);
// What one argument, or an operation's arguments, must be, for error lines: "a whole number",
// "Default|Menu|... or its number", "2 arguments: a text, then a whole number".
std::string describe_argument(const ParamInfo& param);
std::string describe_arguments(const OperationInfo& op);

}  // namespace engine
