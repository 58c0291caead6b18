#pragma once
#include <cstddef>

#include "engine/core/Listeners.h"

namespace platform {

// The handlers of one SDK event: the engine's listener list under the names the SDK
// simulators use. A handler linked to an engine object is dropped once that object is
// destroyed, so an ad event never calls into a dead component; removal and addition while the
// event is raised follow the list's rule (a removed handler is not called, an added one waits
// for the next raise).
template <class... Args>
class Signal : public engine::Listeners<Args...> {
 public:
  using Token = typename engine::Listeners<Args...>::Id;

  void raise(Args... args) { this->invoke(args...); }
  void clear() { this->remove_all(); }
  std::size_t size() const { return this->count(); }
};

}  // namespace platform
