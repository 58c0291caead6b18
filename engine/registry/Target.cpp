/*
 * Turns text into calls and field accesses on one registered part of an object. A Target pairs a
 * TypeInfo with an untyped pointer to the instance, and every get, set and call looks the name up
 * in that TypeInfo before handing the pointer on. Operation text passes through read_arguments,
 * which splits it into words, then read_argument, which converts each word by its parameter's
 * kind. Conversion failures travel up as an empty optional without a log line; only the Target
 * methods log them, using the describe functions to say what was expected.
 */
#include "engine/registry/Target.h"

#include <cstdint>
#include <typeindex>

#include "engine/core/Printable.h"
#include "engine/core/World.h"
#include "engine/registry/ObjectPath.h"

namespace engine {

std::optional<ArgValue> read_argument(const ParamInfo& param, std::string_view text, World& world) {
  const std::string_view trimmed = detail::trim(text);
  switch (param.kind) {
    case ArgKind::None:
      // An operation without a value accepts blank text only, so stray input is refused rather
      // than ignored.
      if (!trimmed.empty()) return std::nullopt;
      return ArgValue{};
    case ArgKind::Int: {
      int v = 0;
      // The codec also checks the range: 3000000000 is a whole number but does not fit an int, so
      // it is refused.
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
      GameObject* o = find_object_path(world, trimmed);
      // A parameter with no has_component test takes any object that the path finds.
      if (!o || (param.has_component && !param.has_component(*o))) return std::nullopt;
      return ArgValue{Ref<GameObject>(o)};
    }
    case ArgKind::Enum: {
      // Names come first and the position is the value: with names Default and Menu, "Menu" gives
      // 1. Other text must be a number from param.min to param.max.
      for (std::size_t i = 0; i < param.names.size(); ++i)
        if (param.names[i] == trimmed) return ArgValue{static_cast<int>(i)};
      std::int64_t v = 0;
      if (!detail::parse_int64(trimmed, v) || v < param.min || v > param.max) return std::nullopt;
      return ArgValue{static_cast<int>(v)};
    }
    case ArgKind::Value:
      // The reads hook only tests the text here; the argument handed on is still the trimmed text,
      // not a converted value.
      if (!param.reads || !param.reads(trimmed, world)) return std::nullopt;
      return ArgValue{std::string(trimmed)};
  }
  return std::nullopt;
}

std::optional<std::vector<ArgValue>> read_arguments(const OperationInfo& op, std::string_view text, World& world) {
  text = detail::trim(text);
  std::vector<std::string> words;
  // A lone parameter keeps its inner spaces, and blank text still makes one empty word, so the
  // count matches.
  if (op.params.size() == 1) {
    words.emplace_back(text);
  } else {
    // Stops one word short so that the last parameter gets the rest: with three parameters, "a b
    // c d" gives "a", "b" and "c d". With no parameters the loop is skipped, and any text left
    // becomes one word that fails the count check.
    while (!text.empty() && words.size() + 1 < op.params.size()) {
      const std::size_t space = text.find_first_of(" \t");
      words.emplace_back(text.substr(0, space));
      // Calling substr with npos would throw, so the end of the text is handled apart. Trimming
      // makes a run of spaces count as one separator.
      text = space == std::string_view::npos ? std::string_view() : detail::trim(text.substr(space));
    }
    if (!text.empty()) words.emplace_back(text);
  }
  return read_arguments(op, std::span<const std::string>(words), world);
}

std::optional<std::vector<ArgValue>> read_arguments(const OperationInfo& op, std::span<const std::string> words,
                                                    World& world) {
  // The equal count keeps op.params[i] in range below. No words for no parameters succeeds with an
  // empty list, which differs from nullopt.
  if (words.size() != op.params.size()) return std::nullopt;
  std::vector<ArgValue> out;
  out.reserve(words.size());
  for (std::size_t i = 0; i < words.size(); ++i) {
    auto v = read_argument(op.params[i], words[i], world);
    if (!v) return std::nullopt;
    out.push_back(std::move(*v));
  }
  return out;
}

std::string describe_argument(const ParamInfo& param) {
  switch (param.kind) {
    case ArgKind::Object:
      if (param.needs_component) {
        // The needed class may not be registered, in which case there is no name to print and a
        // general phrase is used.
        const TypeInfo* needed = Registry::get().find(std::type_index(*param.needs_component));
        return std::string(describe(param.kind)) +
               (needed ? " with " + needed->name() : std::string(" with the component it needs"));
      }
      break;
    case ArgKind::Enum:
      if (!param.names.empty()) {
        std::string list;
        for (std::string_view n : param.names) {
          if (!list.empty()) list += "|";
          list += n;
        }
        return list + " or its number";
      }
      break;
    case ArgKind::Value: return describe(param.value_kind);
    default: break;
  }
  return describe(param.kind);
}

std::string describe_arguments(const OperationInfo& op) {
  if (op.params.empty()) return describe(ArgKind::None);
  if (op.params.size() == 1) return describe_argument(op.params.front());
  std::string out = std::to_string(op.params.size()) + " arguments: ";
  for (std::size_t i = 0; i < op.params.size(); ++i) {
    if (i) out += ", then ";
    out += describe_argument(op.params[i]);
  }
  return out;
}

std::optional<Target> Target::on(GameObject& object, std::string_view type_name) {
  const TypeInfo* type = Registry::get().find(type_name);
  if (!type) return std::nullopt;
  void* self = type->locate(object);
  if (!self) return std::nullopt;
  Component* component = nullptr;
  // locate gives an untyped pointer, so the owning component is found by casting each live one to
  // this type and comparing addresses. Without it, component() would be null and log lines would
  // lose the component's context.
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
  // The pointer stored is the result of the type's own cast, not &component, because field and
  // operation access work on that form.
  return Target(*type, type->cast(component), component.game_object(), &component);
}

std::vector<Target> Target::all(GameObject& object) {
  std::vector<Target> out;
  // These two are looked up by name since they come from outside the component loop; one that on()
  // cannot find is left out.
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
    // The engine:: prefix is needed because the member describe() hides the free functions of that
    // name.
    error("Field '" + f->name + "' of " + describe() + " refused '" + excerpt(text) + "': expected " +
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
  // Every argument is read before the operation is invoked, so a bad last argument cannot leave it
  // half done.
  const auto args = read_arguments(*op, argument, object_->world());
  if (!args) {
    error("Operation '" + op->name + "' of " + describe() + " refused '" + excerpt(argument) + "': it takes " +
          describe_arguments(*op));
    return false;
  }
  // False can also be the operation's own result, and nothing is logged here in that case.
  return op->invoke(self_, *args, object_->world());
}

// Since the words are not split again, an argument before the last may contain spaces, which the
// text form cannot express.
bool Target::call(std::string_view operation, std::span<const std::string> arguments) const {
  const OperationInfo* op = type_->operation(operation);
  if (!op) {
    error(describe() + " has no operation '" + std::string(operation) + "'");
    return false;
  }
  const auto args = read_arguments(*op, arguments, object_->world());
  if (!args) {
    std::string given;
    // Joined for the log line only: the words "a" and "b c" appear as 'a b c', so the grouping is
    // not visible there.
    for (const std::string& a : arguments) given += (given.empty() ? "" : " ") + a;
    error("Operation '" + op->name + "' of " + describe() + " refused '" + excerpt(given) + "': it takes " +
          describe_arguments(*op));
    return false;
  }
  return op->invoke(self_, *args, object_->world());
}

}  // namespace engine
