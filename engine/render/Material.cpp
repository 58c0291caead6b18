/*
 * Stores a material's properties in one map per value type, so the same name can hold a float and
 * a color at once without clashing. Setters insert or overwrite; getters fall back to a neutral
 * value and leave the maps unchanged. Texture, offset and scale share one slot per property,
 * reached through slot() for writing and find_slot() for reading. The shader pointer is kept
 * non-null by the constructors and set_shader(), because shader() dereferences it unchecked.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
// Searches with the view first, so a std::string is built only when the key is new.
template <class Map, class T>
void put(Map& map, std::string_view key, const T& value) {
  if (auto it = map.find(key); it != map.end())
    it->second = value;
  else
    map.emplace(std::string(key), value);
}

// Returns by value, so a caller holds no reference into a map that a later set could change.
template <class Map>
auto get_or(const Map& map, std::string_view key, typename Map::mapped_type fallback) {
  auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}
}  // namespace

Material::Material(ShaderRef shader, std::string material_name)
    : name(std::move(material_name)), shader_(std::move(shader)) {
  // A null argument becomes a fresh shader with an empty name and no detail limit.
  if (!shader_) shader_ = std::make_shared<Shader>();
}

// Each material built by name gets its own Shader object. Two materials made from the same name
// therefore do not share a detail limit; pass one ShaderRef to both for that.
Material::Material(std::string shader_name, std::string material_name)
    : name(std::move(material_name)), shader_(std::make_shared<Shader>(Shader{std::move(shader_name), std::nullopt})) {}

void Material::set_shader(ShaderRef shader) {
  if (!shader) {
    debug_log("Material '" + name + "' can not take an empty shader", LogLevel::Warning);
    return;
  }
  shader_ = std::move(shader);
}

void Material::set_float(std::string_view property, float value) { put(floats_, property, value); }
float Material::get_float(std::string_view property) const { return get_or(floats_, property, 0.0f); }
bool Material::has_float(std::string_view property) const { return floats_.contains(property); }

void Material::set_color(std::string_view property, const Color& value) { put(colors_, property, value); }
Color Material::get_color(std::string_view property) const { return get_or(colors_, property, Color::clear()); }
bool Material::has_color(std::string_view property) const { return colors_.contains(property); }

void Material::set_vector(std::string_view property, const Vector4& value) { put(vectors_, property, value); }
Vector4 Material::get_vector(std::string_view property) const {
  return get_or(vectors_, property, Vector4(0.0f));
}
bool Material::has_vector(std::string_view property) const { return vectors_.contains(property); }

void Material::set_matrix(std::string_view property, const Matrix4x4& value) { put(matrices_, property, value); }
Matrix4x4 Material::get_matrix(std::string_view property) const {
  return get_or(matrices_, property, Matrix4x4(1.0f));
}
bool Material::has_matrix(std::string_view property) const { return matrices_.contains(property); }

// Creates the slot on first write with offset (0, 0) and scale (1, 1), so placement can be set
// before the texture and survives replacing it.
Material::TextureSlot& Material::slot(std::string_view property) {
  auto it = textures_.find(property);
  if (it == textures_.end()) it = textures_.emplace(std::string(property), TextureSlot{}).first;
  return it->second;
}

const Material::TextureSlot* Material::find_slot(std::string_view property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : &it->second;
}

void Material::set_texture(std::string_view property, TextureRef texture) { slot(property).texture = std::move(texture); }
TextureRef Material::get_texture(std::string_view property) const {
  const TextureSlot* s = find_slot(property);
  return s ? s->texture : nullptr;
}
bool Material::has_texture(std::string_view property) const {
  const TextureSlot* s = find_slot(property);
  // A slot may exist for its offset or scale alone, or hold a null texture, so the pointer is
  // tested as well.
  return s && s->texture;
}

void Material::set_texture_offset(std::string_view property, const Vector2& offset) { slot(property).offset = offset; }
Vector2 Material::get_texture_offset(std::string_view property) const {
  const TextureSlot* s = find_slot(property);
  return s ? s->offset : Vector2(0.0f);
}

void Material::set_texture_scale(std::string_view property, const Vector2& scale) { slot(property).scale = scale; }
Vector2 Material::get_texture_scale(std::string_view property) const {
  const TextureSlot* s = find_slot(property);
  return s ? s->scale : Vector2(1.0f);
}

// Keywords form a set: enabling one twice stores it once, and a single disable removes it.
void Material::enable_keyword(std::string_view keyword) { keywords_.emplace(keyword); }
void Material::disable_keyword(std::string_view keyword) {
  if (auto it = keywords_.find(keyword); it != keywords_.end()) keywords_.erase(it);
}
bool Material::is_keyword_enabled(std::string_view keyword) const { return keywords_.contains(keyword); }

}  // namespace engine
