/*
 * Simulates an analytics and push-messaging backend whose answers are drawn from `policy` and
 * delivered through real-time delays. A successful dependency check or an explicit start sets the
 * initialized flag, which opens the event log and starts the token fetch if someone listens.
 * Events that arrive earlier are only journaled and counted as dropped. Each token listener
 * remembers the token it last heard, so the delayed catch-up deliveries do not repeat it.
 */
#include "platform/services/AnalyticsService.h"

#include <algorithm>

#include "engine/core/World.h"
#include "platform/services/Journal.h"

namespace platform {

namespace {
constexpr const char* kService = "analytics";
}

const char* dependency_status_name(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "UnavailableOther";
}

std::string AnalyticsParameter::text() const {
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
  return journal_number(std::get<double>(value));
}

const AnalyticsParameter* AnalyticsEvent::parameter(std::string_view param) const {
  for (const auto& p : parameters)
    if (p.name == param) return &p;
  return nullptr;
}

AnalyticsService::AnalyticsService(engine::World& world) : world_(world), journal_(Journal::of(world)) {}

AnalyticsService& AnalyticsService::of(engine::World& world) { return world.extension<AnalyticsService>(); }

void AnalyticsService::check_and_fix_dependencies(std::function<void(DependencyStatus)> done) {
  // Drawn at the call, not at the answer, so overlapping checks take their scripted outcomes in
  // call order whatever their delays.
  const DependencyOutcome outcome = policy.dependencies.next();
  journal_.record(kService, "check_dependencies");
  world_.after_real(std::max(0.0, outcome.delay), [this, outcome, done = std::move(done)] {
    // Status and initialisation are settled before `done` runs, so events logged from that
    // callback already count.
    dependency_status_ = outcome.status;
    journal_.record(kService, "dependencies", {{"status", dependency_status_name(outcome.status)}});
    if (outcome.status == DependencyStatus::Available) mark_initialized();
    if (done) done(outcome.status);
  });
}

void AnalyticsService::initialize() {
  // An unset status means no check has answered yet, and that does not refuse the start.
  const bool refused = dependency_status_ && *dependency_status_ != DependencyStatus::Available;
  journal_.record(kService, "initialize", {{"ok", refused ? "false" : "true"}});
  if (!refused) mark_initialized();
}

void AnalyticsService::mark_initialized() {
  // The check and an explicit start may both get here; only the first has any effect.
  if (initialized_) return;
  initialized_ = true;
  // Messaging starts with the platform: whoever already listens gets the token.
  if (token_listeners_.empty()) return;
  // A token can exist already, because `request_push_token` does not wait for initialisation.
  if (!token_) {
    fetch_token();
    return;
  }
  // Reaches listeners added after that early token arrived; those told at its delivery are skipped
  // by the `heard` test.
  world_.after_real(0.0, [this] {
    const auto listeners = token_listeners_;
    for (const auto& l : listeners)
      if (token_ && l->heard != token_) {
        l->heard = token_;
        l->fn(*token_);
      }
  });
}

void AnalyticsService::log_event(std::string name) { log_event(std::move(name), std::vector<AnalyticsParameter>{}); }

void AnalyticsService::log_event(std::string name, std::vector<AnalyticsParameter> parameters) {
  std::vector<std::pair<std::string, std::string>> fields;
  fields.reserve(parameters.size() + 1);
  fields.emplace_back("name", name);
  for (const auto& p : parameters) fields.emplace_back(p.name, p.text());
  // The fields are built before this test so that a dropped event is journaled with its parameters
  // too.
  if (!initialized_) {
    ++dropped_;
    journal_.record(kService, "event_dropped", std::move(fields));
    return;
  }
  journal_.record(kService, "event", std::move(fields));
  events_.push_back(AnalyticsEvent{std::move(name), std::move(parameters), world_.time().frame()});
}

// The single-parameter forms wrap their value and pass it on, so the drop rule stays in one place.
void AnalyticsService::log_event(std::string name, std::string parameter, std::string value) {
  log_event(std::move(name), {AnalyticsParameter(std::move(parameter), std::move(value))});
}
void AnalyticsService::log_event(std::string name, std::string parameter, std::int64_t value) {
  log_event(std::move(name), {AnalyticsParameter(std::move(parameter), value)});
}
void AnalyticsService::log_event(std::string name, std::string parameter, double value) {
  log_event(std::move(name), {AnalyticsParameter(std::move(parameter), value)});
}

void AnalyticsService::add_token_listener(std::function<void(const std::string&)> listener) {
  if (!listener) return;
  journal_.record(kService, "token_listener");
  auto entry = std::make_shared<TokenListener>(TokenListener{std::move(listener), std::nullopt});
  token_listeners_.push_back(entry);
  // The listener is only stored for now; `mark_initialized` serves it later.
  if (!initialized_) return;
  if (token_) {
    // Late listeners are told the current token too, on the next frame.
    world_.after_real(0.0, [this, weak = std::weak_ptr<TokenListener>(entry)] {
      // Checked again when it fires: a new token may have been delivered to this listener in the
      // meantime.
      auto l = weak.lock();
      if (!l || !token_ || l->heard == token_) return;
      l->heard = token_;
      l->fn(*token_);
    });
  } else {
    fetch_token();
  }
}

void AnalyticsService::request_push_token() {
  journal_.record(kService, "request_push_token");
  fetch_token();
}

void AnalyticsService::fetch_token() {
  // A request made during a fetch joins it and draws no scripted outcome of its own.
  if (token_fetching_) return;
  const PushTokenOutcome outcome = policy.push_token.next();
  // The flag stays clear here, so a later request can try again with the next outcome.
  if (!outcome.delivered) return;
  token_fetching_ = true;
  world_.after_real(std::max(0.0, outcome.delay), [this, token = outcome.token] {
    // Cleared before delivery so that a listener can request another token from inside its
    // callback.
    token_fetching_ = false;
    deliver_token(token);
  });
}

void AnalyticsService::deliver_token(const std::string& token) {
  token_ = token;
  // The token identifies the install, not a secret of ours; it is journaled masked all the same.
  journal_.record(kService, "token_received", {{"token", mask_secret(token)}});
  // Copy: a listener may add another, which then waits for its own delivery.
  const auto listeners = token_listeners_;
  for (const auto& l : listeners) {
    l->heard = token;
    l->fn(token);
  }
}

// The pointers lead into `events_`, and storing another event may reallocate it, so they must not
// be kept across `log_event`. The same holds for `last`.
std::vector<const AnalyticsEvent*> AnalyticsService::events_named(std::string_view name) const {
  std::vector<const AnalyticsEvent*> out;
  for (const auto& e : events_)
    if (e.name == name) out.push_back(&e);
  return out;
}

std::size_t AnalyticsService::count(std::string_view name) const {
  return static_cast<std::size_t>(
      std::count_if(events_.begin(), events_.end(), [&](const AnalyticsEvent& e) { return e.name == name; }));
}

// Searches from the newest event backwards; null when none has that name.
const AnalyticsEvent* AnalyticsService::last(std::string_view name) const {
  for (auto it = events_.rbegin(); it != events_.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

}  // namespace platform
