#pragma once
// Values of registered fields and operation arguments written as text, and read back:
//
//   bool            "True" / "False"; reads also "true", "false", "1", "0" in any case
//   whole numbers   plain decimal, in the range of the field's type (enums by their number;
//                   an enum with names, engine/registry/EnumNames.h, also by name and written
//                   by name)
//   float, double   the shortest text that reads back (engine::text::of); finite numbers only
//   text            as it is
//   Vector2/3/4     numbers separated by spaces: "1 2.5 -3"
//   Color           "r g b a"
//   references      the object's path ("Canvas/Menu/Play"), empty for none; a component
//                   reference reads and writes the path of the object that carries it
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/registry/EnumNames.h"
#include "engine/registry/ObjectPath.h"
#include "engine/text/ExactText.h"

namespace engine {

class World;

enum class ValueKind { None, Bool, Int, Float, String, Object, Vec2, Vec3, Vec4, Rgba };

// What a text of that kind must look like, for error lines: "a whole number", "three numbers".
const char* describe(ValueKind kind);

namespace detail {

std::string_view trim(std::string_view s);
bool parse_bool(std::string_view s, bool& out);
bool parse_int64(std::string_view s, std::int64_t& out);
bool parse_uint64(std::string_view s, std::uint64_t& out);
// `count` finite floats separated by spaces or tabs, nothing else.
bool parse_floats(std::string_view s, float* out, int count);
std::string join_floats(const float* values, int count);

template <class T>
struct is_ref : std::false_type {};
template <class T>
struct is_ref<Ref<T>> : std::true_type {
  using target = T;
};

}  // namespace detail

// The text form of one C++ type. Specialised below for every type a field may have; the
// others have no `kind` and are refused when registered.
template <class V, class = void>
struct TextCodec {};

template <>
struct TextCodec<bool> {
  static constexpr ValueKind kind = ValueKind::Bool;
  static std::string write(bool v) { return text::of(v); }
  static bool read(std::string_view s, bool& out, World&) { return detail::parse_bool(s, out); }
};

template <class I>
struct TextCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
  static constexpr ValueKind kind = ValueKind::Int;
  static std::string write(I v) { return text::of(v); }
  static bool read(std::string_view s, I& out, World&) {
    if constexpr (std::is_signed_v<I>) {
      std::int64_t v = 0;
      if (!detail::parse_int64(s, v) || v < std::numeric_limits<I>::min() || v > std::numeric_limits<I>::max())
        return false;
      out = static_cast<I>(v);
    } else {
      std::uint64_t v = 0;
      if (!detail::parse_uint64(s, v) || v > std::numeric_limits<I>::max()) return false;
      out = static_cast<I>(v);
    }
    return true;
  }
};

template <class E>
struct TextCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  using U = std::underlying_type_t<E>;
  static constexpr ValueKind kind = ValueKind::Int;
  static std::string write(E v) {
    const auto names = enum_names<E>();
    if (static_cast<std::uint64_t>(v) < names.size()) return std::string(names[static_cast<std::size_t>(v)]);
    return text::of(static_cast<U>(v));
  }
  static bool read(std::string_view s, E& out, World& w) {
    const auto names = enum_names<E>();
    const std::string_view t = detail::trim(s);
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == t) {
        out = static_cast<E>(i);
        return true;
      }
    U v{};
    if (!TextCodec<U>::read(s, v, w)) return false;
    out = static_cast<E>(v);
    return true;
  }
};

template <>
struct TextCodec<float> {
  static constexpr ValueKind kind = ValueKind::Float;
  static std::string write(float v) { return text::of(v); }
  static bool read(std::string_view s, float& out, World&) { return detail::parse_floats(s, &out, 1); }
};

template <>
struct TextCodec<double> {
  static constexpr ValueKind kind = ValueKind::Float;
  static std::string write(double v) { return text::of(v); }
  static bool read(std::string_view s, double& out, World&);
};

template <>
struct TextCodec<std::string> {
  static constexpr ValueKind kind = ValueKind::String;
  static std::string write(const std::string& v) { return v; }
  static bool read(std::string_view s, std::string& out, World&) {
    out = std::string(s);
    return true;
  }
};

template <int N, ValueKind K>
struct FloatsCodec {
  static constexpr ValueKind kind = K;
  template <class V>
  static std::string write(const V& v) {
    float f[static_cast<std::size_t>(N)];
    for (int i = 0; i < N; ++i) f[i] = v[i];
    return detail::join_floats(f, N);
  }
  template <class V>
  static bool read(std::string_view s, V& out, World&) {
    float f[static_cast<std::size_t>(N)];
    if (!detail::parse_floats(s, f, N)) return false;
    for (int i = 0; i < N; ++i) out[i] = f[i];
    return true;
  }
};
template <>
struct TextCodec<Vector2> : FloatsCodec<2, ValueKind::Vec2> {};
template <>
struct TextCodec<Vector3> : FloatsCodec<3, ValueKind::Vec3> {};
template <>
struct TextCodec<Vector4> : FloatsCodec<4, ValueKind::Vec4> {};

template <>
struct TextCodec<Color> {
  static constexpr ValueKind kind = ValueKind::Rgba;
  static std::string write(const Color& c) {
    const float f[4] = {c.r, c.g, c.b, c.a};
    return detail::join_floats(f, 4);
  }
  static bool read(std::string_view s, Color& out, World&) {
    float f[4];
    if (!detail::parse_floats(s, f, 4)) return false;
    out = Color(f[0], f[1], f[2], f[3]);
    return true;
  }
};

// Ref<GameObject> and Ref<SomeComponent>.
template <class R>
struct TextCodec<R, std::enable_if_t<detail::is_ref<R>::value>> {
  using T = typename detail::is_ref<R>::target;
  static constexpr ValueKind kind = ValueKind::Object;
  static std::string write(const R& r) {
    T* t = r.get();
    if (!t) return {};
    if constexpr (std::is_base_of_v<GameObject, T>)
      return object_path(*t);
    else
      return object_path(t->game_object());
  }
  static bool read(std::string_view s, R& out, World& world) {
    s = detail::trim(s);
    if (s.empty()) {
      out = R();
      return true;
    }
    GameObject* o = find_object_path(world, s);
    if (!o) return false;
    if constexpr (std::is_base_of_v<GameObject, T>) {
      out = R(o);
    } else {
      T* c = o->get<T>();
      if (!c) return false;
      out = R(c);
    }
    return true;
  }
};

template <class V>
concept TextValue = requires { TextCodec<V>::kind; };

}  // namespace engine
