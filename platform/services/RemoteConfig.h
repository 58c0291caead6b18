#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "platform/services/Scripted.h"

namespace engine {
class World;
}

namespace platform {

class Journal;

// Where a remote value came from: nowhere (the empty value), the app's defaults, or the backend.
enum class ValueSource { Static, Default, Remote };
const char* value_source_name(ValueSource source);

// A remote value as text with its source; the readers convert as the service does.
struct RemoteValue {
  std::string text{};
  ValueSource source = ValueSource::Static;

  // Static values read as 0, false, 0.0 and "". Text that is not a number reads as 0.
  std::int64_t as_long() const;
  // "1", "true", "t", "yes", "y", "on" are true; everything else is false (any case).
  bool as_bool() const;
  double as_double() const;
  const std::string& as_string() const { return text; }
};

// A default as the app supplies it.
using RemoteDefault = std::variant<std::string, std::int64_t, double, bool>;
std::string remote_default_text(const RemoteDefault& value);

struct FetchOutcome {
  bool success = true;
  double delay = 1.0;  // real seconds until the fetch finishes
  std::string error = "The fetch could not reach the server.";
};

struct RemoteConfigPolicy {
  // What the backend publishes, as text. Empty by default: every key reads its default.
  std::map<std::string, std::string> backend{};
  Scripted<FetchOutcome> fetch{};
  double defaults_delay = 0.0;    // real seconds until set_defaults completes (next frame at least)
  double activate_delay = 0.0;    // real seconds until activate completes
  // Set: the activation fails with this error and the fetched values stay pending.
  Scripted<std::optional<std::string>> activate_error{};
};

enum class LastFetchStatus { NoFetchYet, Success, Failure, Pending };

struct FetchResult {
  bool success = false;
  bool from_cache = false;
  std::string error{};
};

struct ActivateResult {
  bool success = true;     // false: the activation failed (see `error`); nothing changed
  bool activated = false;  // fetched values differing from the active ones became active
  std::string error{};
};

// Remote configuration of the analytics platform: defaults supplied by the app, values fetched
// from the backend into a pending set, made visible only by activate. Every step completes on
// a later frame through the frame loop.
class RemoteConfig {
 public:
  explicit RemoteConfig(engine::World& world);
  static RemoteConfig& of(engine::World& world);

  RemoteConfigPolicy policy;

  void set_defaults(std::map<std::string, RemoteDefault> defaults, std::function<void()> done = {});
  // A fetch younger than `cache_expiration_seconds` that succeeded is served from the cache
  // without reaching the backend; 0 always reaches it.
  void fetch(double cache_expiration_seconds, std::function<void(const FetchResult&)> done = {});
  // Makes the fetched values visible; reports whether anything new was activated, or the failure.
  void activate(std::function<void(const ActivateResult&)> done = {});

  RemoteValue get_value(const std::string& key) const;
  const std::map<std::string, std::string>& defaults() const { return defaults_; }
  const std::map<std::string, std::string>& active() const { return active_; }
  LastFetchStatus last_fetch_status() const { return last_status_; }

 private:
  engine::World& world_;
  Journal& journal_;
  std::map<std::string, std::string> defaults_;
  std::map<std::string, std::string> active_;
  std::optional<std::map<std::string, std::string>> fetched_;  // waiting for activate
  std::optional<double> last_success_time_;
  LastFetchStatus last_status_ = LastFetchStatus::NoFetchYet;
};

}  // namespace platform
