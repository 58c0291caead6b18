#pragma once
// Scene lists of the front-end screens (prices, ratings, models) as registry fields. Number
// lists read and write as numbers separated by spaces ("100 250 900"); a text that is not
// such a list is refused with a warning and the list stays as it was. Object lists read as
// their objects' paths separated by ", " and are filled by the scene builders only.
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"

namespace game {

std::string list_text(const std::vector<int>& values);
std::string list_text(const std::vector<float>& values);
std::string list_text(const std::vector<engine::Ref<engine::GameObject>>& objects);
// False (and `out` untouched) unless the whole text is such a list; an empty text is an
// empty list.
bool read_list(std::string_view text, std::vector<int>& out, engine::World& world);
bool read_list(std::string_view text, std::vector<float>& out, engine::World& world);

template <class T, class C, class V>
  requires std::is_base_of_v<C, T>
void number_list_field(engine::TypeBuilder<T>& t, const std::string& name, std::vector<V> C::*member) {
  t.field(
      name, [member](const T& self) { return list_text(self.*member); },
      [member, name](T& self, const std::string& text) {
        if (!read_list(text, self.*member, self.world()))
          self.world().log().warning("Field '" + name + "' of " + self.game_object().name() + " refused '" + text +
                                         "': expected numbers separated by spaces",
                                     self.log_context());
      });
}

template <class T, class C>
  requires std::is_base_of_v<C, T>
void object_list_field(engine::TypeBuilder<T>& t, const std::string& name,
                       std::vector<engine::Ref<engine::GameObject>> C::*member) {
  t.read_only(name, [member](const T& self) { return list_text(self.*member); });
}

}  // namespace game
