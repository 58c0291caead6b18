#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace platform {

// The handlers of one SDK event. A handler linked to an engine object is dropped once that
// object is destroyed, so an ad event never calls into a dead component. A handler removed
// while the event is being raised is not called; one added meanwhile waits for the next raise.
template <class... Args>
class Signal {
 public:
  using Token = std::uint64_t;

  Token add(std::function<void(Args...)> fn, const engine::Object* link = nullptr) {
    if (!fn) return 0;
    handlers_.push_back(Handler{next_++, std::move(fn), link ? link->liveness() : nullptr});
    return handlers_.back().token;
  }
  bool remove(Token token) {
    return std::erase_if(handlers_, [token](const Handler& h) { return h.token == token; }) > 0;
  }
  void clear() { handlers_.clear(); }
  std::size_t size() const {
    return static_cast<std::size_t>(
        std::count_if(handlers_.begin(), handlers_.end(), [](const Handler& h) { return h.live(); }));
  }
  bool empty() const { return size() == 0; }

  void raise(Args... args) {
    // A copy, because a handler may add, remove or clear handlers (or destroy the ad) meanwhile.
    const std::vector<Handler> snapshot = handlers_;
    for (const Handler& h : snapshot) {
      if (!h.live() || !contains(h.token)) continue;
      h.fn(args...);
    }
    std::erase_if(handlers_, [](const Handler& h) { return !h.live(); });
  }

 private:
  struct Handler {
    Token token;
    std::function<void(Args...)> fn;
    std::shared_ptr<engine::detail::Liveness> link;
    bool live() const { return !link || link->alive; }
  };
  bool contains(Token token) const {
    return std::any_of(handlers_.begin(), handlers_.end(), [token](const Handler& h) { return h.token == token; });
  }

  std::vector<Handler> handlers_;
  Token next_ = 1;
};

}  // namespace platform
