#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/services/Scripted.h"

namespace engine {
class World;
}

namespace platform {

class Journal;

// What the dependency check of the analytics platform finds on the device.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};
const char* dependency_status_name(DependencyStatus status);

// One typed event parameter: text, 64-bit integer or double.
struct AnalyticsParameter {
  std::string name{};
  std::variant<std::string, std::int64_t, double> value{};

  AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
  AnalyticsParameter(std::string n, std::int64_t v) : name(std::move(n)), value(v) {}
  AnalyticsParameter(std::string n, int v) : name(std::move(n)), value(std::int64_t{v}) {}
  AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}

  bool is_string() const { return std::holds_alternative<std::string>(value); }
  bool is_int() const { return std::holds_alternative<std::int64_t>(value); }
  bool is_double() const { return std::holds_alternative<double>(value); }
  // The value as journal text.
  std::string text() const;
};

// An event as the analytics backend received it.
struct AnalyticsEvent {
  std::string name{};
  std::vector<AnalyticsParameter> parameters{};
  std::uint64_t frame = 0;

  // The first parameter of that name, or null.
  const AnalyticsParameter* parameter(std::string_view param) const;
};

struct DependencyOutcome {
  DependencyStatus status = DependencyStatus::Available;
  double delay = 0.1;  // real seconds until the answer
};

struct PushTokenOutcome {
  bool delivered = true;  // false: the messaging service never hands out a token
  std::string token = "push-token-0001";
  double delay = 0.5;     // real seconds from the request (or the automatic start) to the token
};

struct AnalyticsPolicy {
  Scripted<DependencyOutcome> dependencies{};
  Scripted<PushTokenOutcome> push_token{};
};

// The analytics platform: dependency check, initialisation, named events with typed
// parameters and the push-messaging token. Events count only once the dependency check has
// reported the platform available and it has been initialised (the check initialises it);
// before that they are dropped, as a device without the platform would drop them.
class AnalyticsService {
 public:
  explicit AnalyticsService(engine::World& world);
  static AnalyticsService& of(engine::World& world);

  AnalyticsPolicy policy;

  // Asynchronous: answers on a later frame.
  void check_and_fix_dependencies(std::function<void(DependencyStatus)> done);
  // Explicit start of the default app; the successful dependency check also does it.
  void initialize();
  bool initialized() const { return initialized_; }
  std::optional<DependencyStatus> dependency_status() const { return dependency_status_; }

  void log_event(std::string name);
  void log_event(std::string name, std::vector<AnalyticsParameter> parameters);
  void log_event(std::string name, std::string parameter, std::string value);
  void log_event(std::string name, std::string parameter, std::int64_t value);
  void log_event(std::string name, std::string parameter, double value);

  // Push messaging starts by itself once the platform is initialised and someone listens: the
  // token then arrives after the policy's delay. Every token goes to every listener; a listener
  // added after the token arrived hears the current one on the next frame. A request fetches a
  // new token for everyone.
  void add_token_listener(std::function<void(const std::string&)> listener);
  void request_push_token();
  const std::optional<std::string>& push_token() const { return token_; }

  // What the backend received, in order.
  const std::vector<AnalyticsEvent>& events() const { return events_; }
  std::vector<const AnalyticsEvent*> events_named(std::string_view name) const;
  std::size_t count(std::string_view name) const;
  const AnalyticsEvent* last(std::string_view name) const;
  std::size_t dropped() const { return dropped_; }

 private:
  engine::World& world_;
  Journal& journal_;
  bool initialized_ = false;
  std::optional<DependencyStatus> dependency_status_;
  std::vector<AnalyticsEvent> events_;
  std::size_t dropped_ = 0;
  void mark_initialized();
  void fetch_token();
  void deliver_token(const std::string& token);

  struct TokenListener {
    std::function<void(const std::string&)> fn;
    std::optional<std::string> heard;  // the last token this listener was given
  };
  std::vector<std::shared_ptr<TokenListener>> token_listeners_;
  std::optional<std::string> token_;
  bool token_fetching_ = false;
};

}  // namespace platform
