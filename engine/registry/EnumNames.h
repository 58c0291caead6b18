#pragma once
// Names for the values of an enumeration, for the registry's text form: a field or an operation
// argument of a named enumeration reads its name or its number and writes its name. Specialise
// beside the enumeration, value i named names[i] (values 0..n-1):
//
//   template <>
//   struct engine::EnumNames<revora::Placeholders> : engine::NamesIn<revora::kPlaceholderNames> {};
//
// An enumeration without names is read and written by its number.
#include <span>
#include <string_view>

namespace engine {

template <class E>
struct EnumNames {};

// The usual body of a specialisation: the names in a constant array.
template <const auto& Names>
struct NamesIn {
  static constexpr const auto& names = Names;
};

template <class E>
concept NamedEnum = requires {
  std::span<const std::string_view>(EnumNames<E>::names);
};

template <class E>
constexpr std::span<const std::string_view> enum_names() {
  if constexpr (NamedEnum<E>)
    return std::span<const std::string_view>(EnumNames<E>::names);
  else
    return {};
}

}  // namespace engine
