#pragma once
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 48>
class InlineFn;

// A callable kept inside the object itself when it fits (most lambdas capture a pointer or
// two), so pooled tweens carry their callbacks without a heap allocation each. Larger
// callables still work; they are kept on the heap.
template <class R, class... Args, std::size_t Capacity>
class InlineFn<R(Args...), Capacity> {
 public:
  InlineFn() = default;
  InlineFn(std::nullptr_t) {}
  template <class F, class D = std::decay_t<F>,
            class = std::enable_if_t<!std::is_same_v<D, InlineFn> && std::is_invocable_r_v<R, D&, Args...>>>
  InlineFn(F&& f) {  // NOLINT: implicit on purpose, lambdas pass straight in
    if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>) {
      if (f == nullptr) return;
    } else if constexpr (std::is_class_v<D> && std::is_constructible_v<bool, const D&> &&
                         !std::is_convertible_v<const D&, bool>) {
      if (!static_cast<bool>(f)) return;  // an empty std::function stays empty
    }
    if constexpr (kFits<D>) {
      ::new (static_cast<void*>(buf_)) D(std::forward<F>(f));
      call_ = [](void* s, Args... a) -> R { return (*std::launder(static_cast<D*>(s)))(std::forward<Args>(a)...); };
      if constexpr (!std::is_trivially_copyable_v<D>) manage_ = &manage_inline<D>;
    } else {
      D* p = new D(std::forward<F>(f));
      ::new (static_cast<void*>(buf_)) D*(p);
      call_ = [](void* s, Args... a) -> R { return (**std::launder(static_cast<D**>(s)))(std::forward<Args>(a)...); };
      manage_ = &manage_heap<D>;
    }
  }
  InlineFn(InlineFn&& o) noexcept { take(o); }
  InlineFn& operator=(InlineFn&& o) noexcept {
    if (this != &o) {
      reset();
      take(o);
    }
    return *this;
  }
  InlineFn(const InlineFn&) = delete;
  InlineFn& operator=(const InlineFn&) = delete;
  ~InlineFn() { reset(); }

  explicit operator bool() const { return call_ != nullptr; }
  R operator()(Args... a) { return call_(buf_, std::forward<Args>(a)...); }
  void reset() {
    if (manage_) manage_(buf_, nullptr);
    call_ = nullptr;
    manage_ = nullptr;
  }

  // Calls through a plain function pointer: `context` is the InlineFn itself.
  static R invoke(void* context, Args... a) { return (*static_cast<InlineFn*>(context))(std::forward<Args>(a)...); }

 private:
  static constexpr std::size_t kAlign = alignof(void*) > alignof(double) ? alignof(void*) : alignof(double);
  template <class D>
  static constexpr bool kFits = sizeof(D) <= Capacity && alignof(D) <= kAlign &&
                                std::is_nothrow_move_constructible_v<D>;

  // Moves src into dst (then destroys src), or destroys dst when src is null.
  template <class D>
  static void manage_inline(void* dst, void* src) {
    if (src) {
      D* from = std::launder(static_cast<D*>(src));
      ::new (dst) D(std::move(*from));
      from->~D();
    } else {
      std::launder(static_cast<D*>(dst))->~D();
    }
  }
  template <class D>
  static void manage_heap(void* dst, void* src) {
    if (src) {
      ::new (dst) D*(*std::launder(static_cast<D**>(src)));
    } else {
      delete *std::launder(static_cast<D**>(dst));
    }
  }

  void take(InlineFn& o) {
    if (!o.call_) return;
    if (o.manage_) {
      o.manage_(buf_, o.buf_);
    } else {
      std::memcpy(buf_, o.buf_, Capacity);
    }
    call_ = o.call_;
    manage_ = o.manage_;
    o.call_ = nullptr;
    o.manage_ = nullptr;
  }

  alignas(kAlign) unsigned char buf_[Capacity];
  R (*call_)(void*, Args...) = nullptr;
  void (*manage_)(void*, void*) = nullptr;
};

}  // namespace engine
