#pragma once
// A list of texts as a registry field: the entries joined by " | ", and read back split there.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/registry/Registry.h"

namespace game {

std::string join_texts(const std::vector<std::string>& texts);
std::vector<std::string> split_texts(std::string_view text);

template <class T, class C>
  requires std::is_base_of_v<C, T>
void text_list_field(engine::TypeBuilder<T>& t, const std::string& name, std::vector<std::string> C::*member) {
  t.field(
      name, [member](const T& self) { return join_texts(self.*member); },
      [member](T& self, const std::string& text) { self.*member = split_texts(text); });
}

}  // namespace game
