/*
 * Plays the part of an attribution service from scripted outcomes: requests go to the journal, and
 * answers come back through world_.after_real timers. init must accept a developer key before
 * start has any effect, and a 2xx answer to start sets started_, the flag that decides whether
 * events and revenue are delivered or queued. That answer reaches the listeners first, then the
 * queues are flushed, then a second timer reports the conversion data. Ad revenue has one more
 * gate, start_ad_revenue, without which records are dropped instead of queued.
 */
#include "platform/services/AttributionService.h"

#include <algorithm>

#include "engine/core/World.h"
#include "platform/services/Journal.h"

namespace platform {

namespace {
constexpr const char* kService = "attribution";

std::string flag(bool b) { return b ? "true" : "false"; }
}  // namespace

const char* mediation_network_name(MediationNetwork network) {
  switch (network) {
    case MediationNetwork::AdMediationSdk: return "ad_mediation_sdk";
    case MediationNetwork::AdNetworkSdk: return "ad_network_sdk";
    case MediationNetwork::Custom: return "custom";
  }
  // Reached for a value outside the enumerators, so the result is never null.
  return "custom";
}

AttributionService::AttributionService(engine::World& world) : world_(world), journal_(Journal::of(world)) {}

AttributionService& AttributionService::of(engine::World& world) { return world.extension<AttributionService>(); }

void AttributionService::set_is_debug(bool debug) {
  debug_ = debug;
  journal_.record(kService, "set_debug", {{"debug", flag(debug)}});
}

void AttributionService::enable_consent_data_collection(bool enabled) {
  consent_collection_ = enabled;
  journal_.record(kService, "consent_data_collection", {{"enabled", flag(enabled)}});
}

void AttributionService::set_consent_data(ConsentData data) {
  consent_ = data;
  journal_.record(kService, "consent_data",
                  {{"regulated", flag(data.regulated)},
                   {"data_usage", flag(data.data_usage)},
                   {"ad_personalization", flag(data.ad_personalization)}});
}

// The key is checked and journaled masked but not stored. A later init with a valid key replaces
// the app id and the listener, while one with an empty key leaves the earlier setup as it was.
void AttributionService::init(std::string dev_key, std::string app_id, ConversionListener listener) {
  journal_.record(kService, "init", {{"dev_key", mask_secret(dev_key)}, {"app_id", app_id}});
  if (dev_key.empty()) {
    journal_.record(kService, "init_refused", {{"reason", "empty developer key"}});
    return;
  }
  app_id_ = std::move(app_id);
  listener_ = std::move(listener);
  initialized_ = true;
}

void AttributionService::add_request_response_listener(std::function<void(const RequestResponse&)> listener) {
  // Empty functions are kept out here, which is why respond can call every entry without a check.
  if (!listener) return;
  journal_.record(kService, "response_listener");
  response_listeners_.push_back(std::move(listener));
}

void AttributionService::respond(int status_code, std::string description) {
  const RequestResponse response{status_code, std::move(description)};
  journal_.record(kService, "request_response",
                  {{"status_code", std::to_string(status_code)}, {"description", response.description}});
  // Iterates over a copy because a listener may register another one, and the push_back could
  // reallocate the vector being walked. The new listener first hears the next response.
  const auto listeners = response_listeners_;
  for (const auto& l : listeners) l(response);
}

// Without a successful init the call ends after the journal entry, and on_response is not called.
void AttributionService::start(std::function<void(const RequestResponse&)> on_response) {
  journal_.record(kService, "start");
  if (!initialized_) {
    journal_.record(kService, "start_refused", {{"reason", "not initialised"}});
    return;
  }
  // A second call while the answer is pending, or after success, is ignored along with its
  // on_response. A failed start clears both flags, so start can be called again.
  if (started_ || starting_) return;
  starting_ = true;
  const AttributionStartOutcome outcome = policy.start.next();
  // A negative scripted delay is clamped to zero. The outcome is captured by value because the
  // callback runs after this function has returned.
  world_.after_real(std::max(0.0, outcome.delay), [this, outcome, on_response = std::move(on_response)] {
    starting_ = false;
    // Any 2xx code counts as success: 204 starts the service, 302 does not.
    const bool ok = outcome.status_code >= 200 && outcome.status_code < 300;
    // Set before the listeners run, so an event sent from inside one is delivered directly instead
    // of being queued.
    started_ = ok;
    const RequestResponse response{outcome.status_code, ok ? "ok" : "request failed"};
    respond(response.status_code, response.description);
    if (on_response) on_response(response);
    // After a failed start the queues stay intact and wait for a later start that succeeds.
    if (!ok) return;
    auto events = std::move(queued_events_);
    // A moved-from vector is valid but its content is unspecified, so clear makes sure it is
    // empty.
    queued_events_.clear();
    for (auto& e : events) deliver_event(std::move(e));
    auto revenue = std::move(queued_revenue_);
    queued_revenue_.clear();
    for (auto& r : revenue) deliver_revenue(std::move(r));
    world_.after_real(std::max(0.0, outcome.conversion_delay), [this, outcome] {
      if (outcome.conversion_success) {
        const auto status = outcome.conversion_data.find("af_status");
        // A missing af_status is journaled as an empty string; the listener still receives the
        // whole map.
        journal_.record(kService, "conversion_data",
                        {{"af_status", status == outcome.conversion_data.end() ? std::string{} : status->second}});
        if (listener_.conversion_data_success) listener_.conversion_data_success(outcome.conversion_data);
      } else {
        journal_.record(kService, "conversion_data_failed", {{"error", outcome.conversion_error}});
        if (listener_.conversion_data_fail) listener_.conversion_data_fail(outcome.conversion_error);
      }
    });
  });
}

void AttributionService::open_from_link(std::map<std::string, std::string> link_data) {
  journal_.record(kService, "open_from_link");
  // Even with nothing to wait for, the answer goes through a timer, so the listener is not called
  // from inside open_from_link.
  world_.after_real(0.0, [this, link_data = std::move(link_data)] {
    if (link_data.empty()) {
      journal_.record(kService, "app_open_attribution_failed");
      if (listener_.app_open_attribution_failure) listener_.app_open_attribution_failure("no link data");
      return;
    }
    journal_.record(kService, "app_open_attribution");
    if (listener_.app_open_attribution) listener_.app_open_attribution(link_data);
  });
}

void AttributionService::start_ad_revenue(bool debug) {
  ad_revenue_started_ = true;
  journal_.record(kService, "start_ad_revenue", {{"debug", flag(debug)}});
}

void AttributionService::log(std::string method, std::string message) {
  journal_.record(kService, "log", {{"method", method}, {"message", message}});
  if (debug_) world_.log().info("[attribution] " + method + " called with: " + message);
  // Has to come last, as it moves out the strings that the journal and the engine log read above.
  log_lines_.push_back(AttributionLogLine{std::move(method), std::move(message), world_.time().frame()});
}

bool AttributionService::logged(std::string_view message) const {
  return std::any_of(log_lines_.begin(), log_lines_.end(),
                     [&](const AttributionLogLine& l) { return l.message == message; });
}

// Stamps the frame at delivery, so a queued event carries the frame in which the start succeeded,
// not the one in which it was sent. The event is kept in events_ whatever status code its response
// will have.
void AttributionService::deliver_event(AttributionEvent event) {
  std::vector<std::pair<std::string, std::string>> fields{{"name", event.name}};
  for (const auto& [k, v] : event.values) fields.emplace_back(k, v);
  event.frame = world_.time().frame();
  journal_.record(kService, "event", std::move(fields));
  events_.push_back(std::move(event));
  // Read now and captured by value, so changing the policy later does not alter a response already
  // pending.
  const int code = policy.event_status_code;
  world_.after_real(0.0, [this, code] { respond(code, code >= 200 && code < 300 ? "ok" : "request failed"); });
}

void AttributionService::send_event(std::string name, std::map<std::string, std::string> values) {
  AttributionEvent e{std::move(name), std::move(values), 0};
  if (!started_) {
    journal_.record(kService, "event_queued", {{"name", e.name}});
    queued_events_.push_back(std::move(e));
    return;
  }
  deliver_event(std::move(e));
}

// Unlike deliver_event, this schedules no response, so the response listeners hear nothing about
// revenue.
void AttributionService::deliver_revenue(AdRevenueRecord record) {
  std::vector<std::pair<std::string, std::string>> fields{
      {"monetization_network", record.monetization_network},
      {"mediation_network", mediation_network_name(record.mediation_network)},
      {"revenue", journal_number(record.revenue)},
      {"currency", record.currency}};
  for (const auto& [k, v] : record.extra) fields.emplace_back(k, v);
  journal_.record(kService, "ad_revenue", std::move(fields));
  revenue_.push_back(std::move(record));
}

// The revenue gate is tested before the start gate. A record logged before start_ad_revenue is
// lost even if start succeeds later, while one logged after it but before the start is queued.
void AttributionService::log_ad_revenue(AdRevenueRecord record) {
  if (!ad_revenue_started_) {
    // The revenue module was never started: the record goes nowhere.
    journal_.record(kService, "ad_revenue_dropped", {{"revenue", journal_number(record.revenue)}});
    return;
  }
  if (!started_) {
    journal_.record(kService, "ad_revenue_queued", {{"revenue", journal_number(record.revenue)}});
    queued_revenue_.push_back(std::move(record));
    return;
  }
  deliver_revenue(std::move(record));
}

void AttributionService::update_uninstall_token(std::string token) {
  // Journaled before the move below, which would leave the token's content unspecified.
  journal_.record(kService, "uninstall_token", {{"token", mask_secret(token)}});
  uninstall_token_ = std::move(token);
}

// Counts delivered events; those still queued are not included.
std::size_t AttributionService::count(std::string_view event) const {
  return static_cast<std::size_t>(
      std::count_if(events_.begin(), events_.end(), [&](const AttributionEvent& e) { return e.name == event; }));
}

// Searches from the newest event back and returns null if none matches. The pointer refers into
// events_, so the next delivery may invalidate it.
const AttributionEvent* AttributionService::last(std::string_view event) const {
  for (auto it = events_.rbegin(); it != events_.rend(); ++it)
    if (it->name == event) return &*it;
  return nullptr;
}

}  // namespace platform
