/*
 * Keeps the process-wide table of registered classes and answers lookups in it. Registrations
 * reach type_for, which hands back the entry to fill in; later lookups go by name or by C++ type
 * and reach the same entry. Mistakes do not stop the program: they are recorded and printed, and
 * the offending registration fills an entry that no lookup returns.
 */
#include "engine/registry/Registry.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace detail {
// The engine's own classes, registered before anything can look them up.
void register_engine_types(Registry& registry);

void registration_error(const std::string& text) {
  Registry::get().mistakes_.push_back(text);
  // Registrations run before main, when neither a world nor the C++ streams need be ready.
  if (World::current())
    debug_log(text, LogLevel::Error);
  else
    std::fprintf(stderr, "error: %s\n", text.c_str());
}
}  // namespace detail

const char* describe(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return "a whole number";
    case ArgKind::Float: return "a number";
    case ArgKind::Bool: return "True or False";
    case ArgKind::String: return "a text";
    case ArgKind::Object: return "the path of an object";
    case ArgKind::Enum: return "a whole number";
    case ArgKind::Value: return "a value";
  }
  return "an argument";
}

const FieldInfo* TypeInfo::field(std::string_view name) const {
  // Returns the first match; names are unique here because the builder refuses a second field of
  // the same name.
  for (const auto& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view name) const {
  for (const auto& op : operations_)
    if (op.name == name) return &op;
  return nullptr;
}

Registry& Registry::get() {
  // Built on first use, so registrations made while the program starts find it ready, with the
  // engine's classes in it.
  static Registry* registry = [] {
    // Never deleted, so pointers to its entries stay good even while static objects are destroyed
    // at exit.
    auto* r = new Registry();
    detail::register_engine_types(*r);
    return r;
  }();
  return *registry;
}

TypeInfo& Registry::type_for(std::type_index type, std::string name) {
  const auto by_type = by_type_.find(type);
  const auto by_name = by_name_.find(name);
  // Same class under the same name: a repeat registration adds to the existing entry.
  if (by_type != by_type_.end() && by_type->second->name_ == name) return *by_type->second;
  if (by_type == by_type_.end() && by_name == by_name_.end()) {
    auto info = std::make_unique<TypeInfo>();
    info->name_ = name;
    TypeInfo& ref = *info;
    // by_name_ owns the entry and this map only points to it; moving the unique_ptr below leaves
    // the object where it is.
    by_type_[type] = &ref;
    by_name_.emplace(std::move(name), std::move(info));
    return ref;
  }
  // When both clash, the taken name is reported. by_type is dereferenced only if the name is free,
  // and then the type must have been found.
  detail::registration_error(
      by_name != by_name_.end()
          ? "Registry: the name '" + name + "' is taken by another class; this registration is ignored"
          : "Registry: a class registered as '" + by_type->second->name_ + "' cannot also be '" + name + "'");
  // The caller still needs an entry to write into, so it gets one outside both maps, kept alive
  // here.
  refused_.push_back(std::make_unique<TypeInfo>());
  refused_.back()->name_ = std::move(name);
  return *refused_.back();
}

const TypeInfo* Registry::find(std::string_view name) const {
  const auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::find(std::type_index type) const {
  const auto it = by_type_.find(type);
  return it == by_type_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::types() const {
  std::vector<const TypeInfo*> out;
  out.reserve(by_name_.size());
  for (const auto& [name, info] : by_name_) out.push_back(info.get());
  return out;
}

}  // namespace engine
