#pragma once
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// A secret shown as its first four characters (none when it is eight or shorter) and its
// length, never in full: the one way a key or token appears in a log, a journal or on screen.
std::string mask_secret(std::string_view secret);

// A secret setting's value (an SDK account key, a developer key). It cannot be streamed or
// concatenated by accident: the call that hands it to its service asks for it by name.
class Secret {
 public:
  Secret() = default;
  explicit Secret(std::string value) : value_(std::move(value)) {}

  // The value itself, for the one call that needs it. Never log what this returns.
  const std::string& reveal() const { return value_; }
  std::string masked() const { return mask_secret(value_); }
  bool empty() const { return value_.empty(); }

 private:
  std::string value_;
};

}  // namespace engine
