#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Change or press listeners of a UI control. Listeners added while it fires wait for the next call.
template <class... Args>
class Listeners {
 public:
  using Fn = std::function<void(Args...)>;
  // Returns an id for remove().
  int add(Fn fn) {
    list_.emplace_back(next_, std::move(fn));
    return next_++;
  }
  void remove(int id) { std::erase_if(list_, [&](const auto& e) { return e.first == id; }); }
  void remove_all() { list_.clear(); }
  std::size_t count() const { return list_.size(); }
  void invoke(Args... args) const {
    const auto snapshot = list_;
    for (const auto& e : snapshot) e.second(args...);
  }

 private:
  std::vector<std::pair<int, Fn>> list_;
  int next_ = 1;
};

}  // namespace engine
