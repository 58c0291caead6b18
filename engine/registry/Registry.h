#pragma once
// The registry of operations and fields: every component class (and the engine's GameObject
// and Transform) describes, under the exact names the game uses, the operations a button, a
// session script or a person may call and the fields they may read and write as text. Scene
// content, the session runner, the front ends and the inspector all go through it.
//
// A class registers itself once, in the source file that defines its members (the linker takes
// a file from a static library only when something in it is used, so a file holding nothing but
// the registration would be left out):
//
//   namespace {
//   const engine::Registration<TimeScript> registration("TimeScript", [](auto& t) {
//     t.field("TimerVal", &TimeScript::TimerVal)
//         .field("mm_ss", &TimeScript::mm_ss)
//         .field("TimerText", &TimeScript::TimerText);
//   });
//   const engine::Registration<Menus_Script_Handler> menus("Menus_Script_Handler", [](auto& t) {
//     t.op("playButton", &Menus_Script_Handler::playButton)
//         .op("changeQuality_Settings", &Menus_Script_Handler::changeQuality_Settings)  // int
//         .op("aboutUsDialoug", &Menus_Script_Handler::aboutUsDialoug);                 // bool
//   });
//   }  // namespace
//
// An operation's arguments come from its signature, each one of: int, float, bool, a text
// (std::string, const std::string&, std::string_view), an enumeration (by number, or by name
// where it has names: engine/registry/EnumNames.h), any other value with a text form (a
// vector, a colour, ...) or an object (GameObject* / GameObject& / Ref<GameObject>, or a
// component: Button* / Button& / Ref<Button>, found on the object). Results are dropped. A
// lambda taking (T&, arguments...) works the same way. Written as one text, a single argument
// is the whole text; several are separated by white space, the last taking the rest.
// A field is a data member, a getter and setter pair, or a getter alone (read only); its type
// must have a text form (engine/registry/TextValue.h). Components get the field "enabled".
// Members of a base class are written once in a function template and called from each
// derived class's registration.
#include <concepts>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/registry/EnumNames.h"
#include "engine/registry/TextValue.h"

namespace engine {

class World;

enum class ArgKind { None, Int, Float, Bool, String, Object, Enum, Value };
const char* describe(ArgKind kind);

// An operation's argument once read: nothing, a number (an enumeration's too), a flag, a text
// (a Value argument's text, read again by the call) or an object.
using ArgValue = std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>>;

// One parameter of an operation.
struct ParamInfo {
  ArgKind kind = ArgKind::None;
  // Object: the component the object must carry (null: any object will do).
  const std::type_info* needs_component = nullptr;
  std::function<bool(GameObject&)> has_component;
  // Enum: the names of values 0, 1, ... (empty: numbers only) and the numbers it can hold.
  std::span<const std::string_view> names;
  long long min = 0;
  long long max = 0;
  // Value: the kind of its text and whether a text reads as one.
  ValueKind value_kind = ValueKind::None;
  std::function<bool(std::string_view, World&)> reads;
};

struct OperationInfo {
  std::string name;
  // The kind of its only (or first) parameter; None when it takes none.
  ArgKind arg = ArgKind::None;
  // For a first argument naming an object that must carry a component: that component's class.
  const std::type_info* needs_component = nullptr;
  std::vector<ParamInfo> params;
  // Calls the operation on `self` with one value per parameter; false (and no call) when an
  // object argument is gone or a value is not of its parameter's kind.
  std::function<bool(void* self, std::span<const ArgValue>, World&)> invoke;
};

struct FieldInfo {
  std::string name;
  ValueKind kind = ValueKind::None;
  bool writable = false;
  std::function<std::string(void* self)> get;
  // False when the text is not a value of the field's kind (the field is then unchanged).
  std::function<bool(void* self, std::string_view text, World& world)> set;
  // A text read as a value of the field's type and written back as `get` writes it ("5" of a
  // placement is "LevelComplete"), for comparing with what the field holds; nothing when the
  // text is not such a value.
  std::function<std::optional<std::string>(std::string_view text, World& world)> normalize;
};

// One registered class.
class TypeInfo {
 public:
  const std::string& name() const { return name_; }
  bool is_component() const { return component_; }
  const FieldInfo* field(std::string_view name) const;
  const OperationInfo* operation(std::string_view name) const;
  // In registration order.
  const std::deque<FieldInfo>& fields() const { return fields_; }
  const std::deque<OperationInfo>& operations() const { return operations_; }

  // The instance of this class on `object` (the object itself, its transform, or its first
  // component of this class); null when it has none.
  void* locate(GameObject& object) const { return locate_(object); }
  // `component` as this class, or null when it is not one (always null for non-components).
  void* cast(Component& component) const { return cast_ ? cast_(component) : nullptr; }

 private:
  template <class T>
  friend class TypeBuilder;
  friend class Registry;

  std::string name_;
  bool component_ = false;
  std::function<void*(GameObject&)> locate_;
  std::function<void*(Component&)> cast_;
  // Deques: a bound call keeps pointers to its operation while later registrations add more.
  std::deque<FieldInfo> fields_;
  std::deque<OperationInfo> operations_;
};

namespace detail {

template <class A>
using bare = std::remove_cvref_t<A>;

template <class A>
struct arg_traits {
  static constexpr bool supported = false;
};
template <>
struct arg_traits<int> {
  static constexpr bool supported = true;
  static constexpr ArgKind kind = ArgKind::Int;
  static int take(const ArgValue& v, bool& ok) {
    const auto* x = std::get_if<int>(&v);
    ok = x != nullptr;
    return x ? *x : int{};
  }
};
template <>
struct arg_traits<float> {
  static constexpr bool supported = true;
  static constexpr ArgKind kind = ArgKind::Float;
  static float take(const ArgValue& v, bool& ok) {
    const auto* x = std::get_if<float>(&v);
    ok = x != nullptr;
    return x ? *x : float{};
  }
};
template <>
struct arg_traits<bool> {
  static constexpr bool supported = true;
  static constexpr ArgKind kind = ArgKind::Bool;
  static bool take(const ArgValue& v, bool& ok) {
    const auto* x = std::get_if<bool>(&v);
    ok = x != nullptr;
    return x ? *x : bool{};
  }
};
template <>
struct arg_traits<std::string> {
  static constexpr bool supported = true;
  static constexpr ArgKind kind = ArgKind::String;
  static std::string take(const ArgValue& v, bool& ok) {
    const auto* x = std::get_if<std::string>(&v);
    ok = x != nullptr;
    return x ? *x : std::string();
  }
};
template <>
struct arg_traits<std::string_view> : arg_traits<std::string> {};

// The object argument as the parameter wants it: the object, or one of its components.
template <class P>
struct object_target {
  using type = std::remove_cvref_t<std::remove_pointer_t<bare<P>>>;
};
template <class P>
  requires is_ref<bare<P>>::value
struct object_target<P> {
  using type = typename is_ref<bare<P>>::target;
};
template <class P>
struct object_arg {
  using target = typename object_target<P>::type;
  static constexpr bool supported =
      (std::is_pointer_v<bare<P>> || std::is_lvalue_reference_v<P> || is_ref<bare<P>>::value) &&
      (std::is_base_of_v<GameObject, target> || std::is_base_of_v<Component, target>);
  static target* find(const ArgValue& v) {
    const auto* r = std::get_if<Ref<GameObject>>(&v);
    GameObject* o = r ? r->get() : nullptr;
    if (!o) return nullptr;
    if constexpr (std::is_base_of_v<GameObject, target>)
      return o;
    else
      return o->template get<target>();
  }
};

template <class P>
constexpr bool is_object_param = object_arg<P>::supported;

template <class P>
constexpr bool is_plain_param = arg_traits<bare<P>>::supported && !std::is_pointer_v<bare<P>>;

// Signature of what op() was given: member function pointer or a callable taking (T&, ...).
template <class F>
struct signature : signature<decltype(&F::operator())> {
  static constexpr bool member = false;
};
template <class R, class... A>
struct signature<R (*)(A...)> {
  using args = std::tuple<A...>;
  static constexpr bool member = false;
};
template <class R, class C, class... A>
struct signature<R (C::*)(A...)> {
  using klass = C;
  using args = std::tuple<A...>;
  static constexpr bool member = true;
};
template <class R, class C, class... A>
struct signature<R (C::*)(A...) const> : signature<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct signature<R (C::*)(A...) noexcept> : signature<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct signature<R (C::*)(A...) const noexcept> : signature<R (C::*)(A...)> {};

template <class Tuple>
struct drop_first {
  using type = std::tuple<>;
};
template <class First, class... Rest>
struct drop_first<std::tuple<First, Rest...>> {
  using type = std::tuple<Rest...>;
};

// The operation's own arguments: a member function's parameters, a callable's after (T&).
template <class Sig, bool Member = Sig::member>
struct op_args {
  using type = typename Sig::args;
};
template <class Sig>
struct op_args<Sig, false> {
  static_assert(std::tuple_size_v<typename Sig::args> >= 1, "an operation's callable takes the object first");
  using type = typename drop_first<typename Sig::args>::type;
};

// One parameter of an operation: what it is described as, and how its value is taken from the
// ArgValue read for it and handed to the call.
template <class P>
struct param_traits {
  using B = bare<P>;
  static constexpr bool object = is_object_param<P>;
  static constexpr bool plain = !object && is_plain_param<P>;
  static constexpr bool enumeration = !object && std::is_enum_v<B>;
  static constexpr bool value = !object && !plain && !enumeration && TextValue<B>;
  static_assert(object || plain || enumeration || value,
                "an operation's argument is an int, float, bool, text, enumeration, value with a text form, "
                "object or component");
  using held = std::conditional_t<object, typename object_arg<P>::target*,
                                  std::conditional_t<std::is_same_v<B, std::string_view>, std::string, B>>;

  static ParamInfo info() {
    ParamInfo p;
    if constexpr (object) {
      using A = object_arg<P>;
      p.kind = ArgKind::Object;
      if constexpr (!std::is_base_of_v<GameObject, typename A::target>) {
        p.needs_component = &typeid(typename A::target);
        p.has_component = [](GameObject& o) { return o.template get<typename A::target>() != nullptr; };
      }
    } else if constexpr (plain) {
      p.kind = arg_traits<B>::kind;
    } else if constexpr (enumeration) {
      using U = std::underlying_type_t<B>;
      static_assert(sizeof(U) <= sizeof(int), "an enumeration argument fits an int");
      p.kind = ArgKind::Enum;
      p.names = enum_names<B>();
      p.min = static_cast<long long>(std::numeric_limits<U>::min());
      p.max = static_cast<long long>(std::numeric_limits<U>::max());
    } else {
      p.kind = ArgKind::Value;
      p.value_kind = TextCodec<B>::kind;
      p.reads = [](std::string_view text, World& world) {
        B v{};
        return TextCodec<B>::read(text, v, world);
      };
    }
    return p;
  }

  static bool take(const ArgValue& v, World& world, held& out) {
    if constexpr (object) {
      out = object_arg<P>::find(v);
      return out != nullptr;
    } else if constexpr (plain) {
      bool ok = false;
      out = arg_traits<B>::take(v, ok);
      return ok;
    } else if constexpr (enumeration) {
      const auto* x = std::get_if<int>(&v);
      if (!x) return false;
      out = static_cast<B>(*x);
      return true;
    } else {
      const auto* x = std::get_if<std::string>(&v);
      return x && TextCodec<B>::read(*x, out, world);
    }
  }

  static decltype(auto) pass(held& h) {
    if constexpr (object) {
      if constexpr (std::is_pointer_v<B>)
        return h;
      else if constexpr (is_ref<B>::value)
        return B(h);
      else
        return static_cast<typename object_arg<P>::target&>(*h);
    } else {
      return static_cast<held&&>(h);
    }
  }
};

template <class Args, class F, class T, std::size_t... I>
bool call_with(const F& fn, T& self, std::span<const ArgValue> values, World& world, std::index_sequence<I...>) {
  if (values.size() != sizeof...(I)) return false;
  std::tuple<typename param_traits<std::tuple_element_t<I, Args>>::held...> held;
  const bool ok = (param_traits<std::tuple_element_t<I, Args>>::take(values[I], world, std::get<I>(held)) && ...);
  if (!ok) return false;
  std::invoke(fn, self, param_traits<std::tuple_element_t<I, Args>>::pass(std::get<I>(held))...);
  return true;
}

template <class Args, std::size_t... I>
std::vector<ParamInfo> params_of(std::index_sequence<I...>) {
  return {param_traits<std::tuple_element_t<I, Args>>::info()...};
}

}  // namespace detail

// Fills one TypeInfo; made by Registration<T>. Every call returns the builder for chaining.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(&info) {}

  // An operation; its arguments' kinds are read from its signature.
  template <class F>
  TypeBuilder& op(std::string name, F fn) {
    using Sig = detail::signature<F>;
    using Args = typename detail::op_args<Sig>::type;
    constexpr std::size_t N = std::tuple_size_v<Args>;
    OperationInfo op;
    op.name = std::move(name);
    op.params = detail::params_of<Args>(std::make_index_sequence<N>{});
    if (!op.params.empty()) {
      op.arg = op.params.front().kind;
      op.needs_component = op.params.front().needs_component;
    }
    op.invoke = [fn](void* self, std::span<const ArgValue> values, World& world) {
      return detail::call_with<Args>(fn, *static_cast<T*>(self), values, world, std::make_index_sequence<N>{});
    };
    add(std::move(op));
    return *this;
  }

  // A data member, read and written directly (a member of a base class of T too).
  template <class M, class C>
    requires(std::is_base_of_v<C, T> && !std::is_function_v<M>)
  TypeBuilder& field(std::string name, M C::*member) {
    static_assert(TextValue<M>, "this field's type has no text form");
    FieldInfo f;
    f.name = std::move(name);
    f.kind = TextCodec<M>::kind;
    f.writable = !std::is_const_v<M>;
    f.get = [member](void* self) { return TextCodec<M>::write(static_cast<T*>(self)->*member); };
    f.normalize = &normalized<std::remove_const_t<M>>;
    if constexpr (!std::is_const_v<M>) {
      f.set = [member](void* self, std::string_view text, World& world) {
        M value = static_cast<T*>(self)->*member;
        if (!TextCodec<M>::read(text, value, world)) return false;
        static_cast<T*>(self)->*member = std::move(value);
        return true;
      };
    }
    add(std::move(f));
    return *this;
  }

  // A getter and a setter: member functions or callables taking (const T&) and (T&, value).
  template <class G, class S>
    requires(!std::is_member_object_pointer_v<G>)
  TypeBuilder& field(std::string name, G getter, S setter) {
    using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
    static_assert(TextValue<V>, "this field's type has no text form");
    FieldInfo f = read_only_field<V>(std::move(name), getter);
    f.writable = true;
    f.set = [getter, setter](void* self, std::string_view text, World& world) {
      T& t = *static_cast<T*>(self);
      V value = std::invoke(getter, std::as_const(t));
      if (!TextCodec<V>::read(text, value, world)) return false;
      std::invoke(setter, t, value);
      return true;
    };
    add(std::move(f));
    return *this;
  }

  // A field that can be read only.
  template <class G>
    requires(!std::is_member_object_pointer_v<G>)
  TypeBuilder& read_only(std::string name, G getter) {
    using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
    static_assert(TextValue<V>, "this field's type has no text form");
    add(read_only_field<V>(std::move(name), getter));
    return *this;
  }

 private:
  template <class V, class G>
  static FieldInfo read_only_field(std::string name, G getter) {
    FieldInfo f;
    f.name = std::move(name);
    f.kind = TextCodec<V>::kind;
    f.get = [getter](void* self) { return TextCodec<V>::write(std::invoke(getter, std::as_const(*static_cast<T*>(self)))); };
    f.normalize = &normalized<V>;
    return f;
  }
  template <class V>
  static std::optional<std::string> normalized(std::string_view text, World& world) {
    V value{};
    if (!TextCodec<V>::read(text, value, world)) return std::nullopt;
    return TextCodec<V>::write(value);
  }
  void add(OperationInfo op);
  void add(FieldInfo f);

  TypeInfo* info_;
};

class Registry;
namespace detail {
// Reports a mistake in a registration (a name given twice); worlds may not exist yet.
void registration_error(const std::string& text);
}  // namespace detail

// Every registered class, process-wide: classes are code, so they register once, before main
// runs (Registration objects) or when a test registers its own.
class Registry {
 public:
  static Registry& get();

  // Registers T as `name` and lets `describe` fill in its members. A name already taken by
  // another class is refused (and reported); registering T again adds to what it has.
  template <class T>
  void add(std::string name, const std::function<void(TypeBuilder<T>&)>& describe) {
    TypeInfo& info = type_for(std::type_index(typeid(T)), std::move(name));
    if (!info.locate_) {
      if constexpr (std::is_base_of_v<Component, T>) {
        info.component_ = true;
        info.locate_ = [](GameObject& o) -> void* { return o.get<T>(); };
        info.cast_ = [](Component& c) -> void* { return dynamic_cast<T*>(&c); };
      } else if constexpr (std::is_same_v<T, GameObject>) {
        info.locate_ = [](GameObject& o) -> void* { return &o; };
      } else if constexpr (std::is_same_v<T, Transform>) {
        info.locate_ = [](GameObject& o) -> void* { return &o.transform(); };
      } else {
        static_assert(std::is_base_of_v<Component, T>, "registered classes are components");
      }
    }
    TypeBuilder<T> builder(info);
    if constexpr (std::is_base_of_v<Component, T>)
      if (!info.field("enabled")) builder.field("enabled", &Component::enabled, &Component::set_enabled);
    describe(builder);
  }

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index type) const;
  template <class T>
  const TypeInfo* find() const {
    return find(std::type_index(typeid(T)));
  }
  // The class `component` was registered as (its own class, not a base), or null.
  const TypeInfo* type_of(const Component& component) const { return find(std::type_index(typeid(component))); }
  // Every registered class, by name.
  std::vector<const TypeInfo*> types() const;
  // The mistakes registrations made so far (a name taken twice, a member given twice), as
  // reported: a program's registrations should leave this empty.
  const std::vector<std::string>& mistakes() const { return mistakes_; }

 private:
  friend void detail::registration_error(const std::string& text);
  Registry() = default;
  TypeInfo& type_for(std::type_index type, std::string name);

  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> by_name_;
  std::unordered_map<std::type_index, TypeInfo*> by_type_;
  std::vector<std::unique_ptr<TypeInfo>> refused_;
  std::vector<std::string> mistakes_;
};

// Registers a class when the program starts: one per class, at namespace scope of its file.
template <class T>
struct Registration {
  Registration(std::string name, const std::function<void(TypeBuilder<T>&)>& describe) {
    Registry::get().add<T>(std::move(name), describe);
  }
};

template <class T>
void TypeBuilder<T>::add(OperationInfo op) {
  for (auto& existing : info_->operations_)
    if (existing.name == op.name) {
      detail::registration_error("Registry: " + info_->name_ + " registers the operation '" + op.name + "' twice");
      return;
    }
  info_->operations_.push_back(std::move(op));
}

template <class T>
void TypeBuilder<T>::add(FieldInfo f) {
  for (auto& existing : info_->fields_)
    if (existing.name == f.name) {
      detail::registration_error("Registry: " + info_->name_ + " registers the field '" + f.name + "' twice");
      return;
    }
  info_->fields_.push_back(std::move(f));
}

}  // namespace engine
