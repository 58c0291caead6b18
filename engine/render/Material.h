#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// A shader program by name. It is shared by every material made from it, so its detail
// limit applies to all of them.
struct Shader {
  std::string name;
  // Highest detail level the shader may draw at; none means no limit.
  std::optional<int> maximum_detail_level;
};
using ShaderRef = std::shared_ptr<Shader>;

// What a renderer draws a surface with: a shader, named properties and shader keywords.
// A copy (a renderer's instance) has its own properties and keywords but shares the shader
// and the textures.
class Material {
 public:
  static constexpr std::string_view kMainTexture = "_MainTex";

  explicit Material(ShaderRef shader, std::string material_name = "");
  explicit Material(std::string shader_name, std::string material_name = "");

  std::string name;

  Shader& shader() const { return *shader_; }
  const ShaderRef& shader_ref() const { return shader_; }
  // A null shader is refused (and logged): a material always has one.
  void set_shader(ShaderRef shader);

  // Reading a property that was never set gives the neutral value (0, clear, zero, identity,
  // none); has_* tells whether it was set.
  void set_float(std::string_view property, float value);
  float get_float(std::string_view property) const;
  bool has_float(std::string_view property) const;

  void set_color(std::string_view property, const Color& value);
  Color get_color(std::string_view property) const;
  bool has_color(std::string_view property) const;

  void set_vector(std::string_view property, const Vector4& value);
  Vector4 get_vector(std::string_view property) const;
  bool has_vector(std::string_view property) const;

  void set_matrix(std::string_view property, const Matrix4x4& value);
  Matrix4x4 get_matrix(std::string_view property) const;
  bool has_matrix(std::string_view property) const;

  void set_texture(std::string_view property, TextureRef texture);
  TextureRef get_texture(std::string_view property) const;
  bool has_texture(std::string_view property) const;
  // Placement of a texture on the surface: offset (0, 0) and scale (1, 1) until set.
  void set_texture_offset(std::string_view property, const Vector2& offset);
  Vector2 get_texture_offset(std::string_view property) const;
  void set_texture_scale(std::string_view property, const Vector2& scale);
  Vector2 get_texture_scale(std::string_view property) const;

  TextureRef main_texture() const { return get_texture(kMainTexture); }
  void set_main_texture(TextureRef texture) { set_texture(kMainTexture, std::move(texture)); }
  Vector2 main_texture_offset() const { return get_texture_offset(kMainTexture); }
  void set_main_texture_offset(const Vector2& offset) { set_texture_offset(kMainTexture, offset); }
  Vector2 main_texture_scale() const { return get_texture_scale(kMainTexture); }
  void set_main_texture_scale(const Vector2& scale) { set_texture_scale(kMainTexture, scale); }

  void enable_keyword(std::string_view keyword);
  void disable_keyword(std::string_view keyword);
  bool is_keyword_enabled(std::string_view keyword) const;
  const std::set<std::string, std::less<>>& keywords() const { return keywords_; }

 private:
  struct TextureSlot {
    TextureRef texture;
    Vector2 offset{0.0f};
    Vector2 scale{1.0f};
  };
  template <class T>
  using Table = std::map<std::string, T, std::less<>>;

  TextureSlot& slot(std::string_view property);
  const TextureSlot* find_slot(std::string_view property) const;

  ShaderRef shader_;
  Table<float> floats_;
  Table<Color> colors_;
  Table<Vector4> vectors_;
  Table<Matrix4x4> matrices_;
  Table<TextureSlot> textures_;
  std::set<std::string, std::less<>> keywords_;
};
using MaterialRef = std::shared_ptr<Material>;

}  // namespace engine
