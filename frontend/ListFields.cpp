/*
 * Converts lists to and from the text of registry fields. Numbers go through the registry's codec
 * one word at a time in both directions, while objects are only written, as paths.
 */
#include "frontend/ListFields.h"

#include "engine/registry/ObjectPath.h"
#include "engine/registry/TextValue.h"

namespace game {

namespace {

template <class V>
std::string join(const std::vector<V>& values) {
  std::string out;
  for (const V& v : values) {
    if (!out.empty()) out += ' ';
    out += engine::TextCodec<V>::write(v);
  }
  return out;
}

// Each word in the registry's own text form of one value.
template <class V>
bool read_words(std::string_view text, std::vector<V>& out, engine::World& world) {
  // Words collect here and reach the output only at the end, so a bad word late in the text leaves
  // the caller's list intact.
  std::vector<V> values;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    // For "100 250", the first word spans 0 to 3; the scan resumes at 3, skips the space and
    // starts the next word at 4.
    std::size_t end = i;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
    V v{};
    if (!engine::TextCodec<V>::read(text.substr(i, end - i), v, world)) return false;
    values.push_back(v);
    i = end;
  }
  out = std::move(values);
  return true;
}

}  // namespace

std::string list_text(const std::vector<int>& values) { return join(values); }
std::string list_text(const std::vector<float>& values) { return join(values); }

std::string list_text(const std::vector<engine::Ref<engine::GameObject>>& objects) {
  std::string out;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // The separator depends on position, not on content, so a null entry keeps its place: a null
    // between A and B reads "A, , B".
    if (i) out += ", ";
    if (const engine::GameObject* o = objects[i].get()) out += engine::object_path(*o);
  }
  return out;
}

bool read_list(std::string_view text, std::vector<int>& out, engine::World& world) {
  return read_words(text, out, world);
}
bool read_list(std::string_view text, std::vector<float>& out, engine::World& world) {
  return read_words(text, out, world);
}

}  // namespace game
