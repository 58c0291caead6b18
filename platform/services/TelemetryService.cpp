/*
 * Simulates an analytics backend that has to finish an asynchronous start before it accepts
 * anything. Events become a TelemetryRecord plus a list of journal fields, and keep() either
 * stores the record or counts it as dropped. Remote values take a separate path: an update copies
 * the policy's map into remote_active_, and lookups read that copy. Queries scan the stored
 * records and hand out pointers into them.
 */
#include "platform/services/TelemetryService.h"

#include <algorithm>

#include "engine/core/World.h"
#include "platform/services/Journal.h"

namespace platform {

namespace {
constexpr const char* kService = "telemetry";
}

const char* progression_kind_name(ProgressionKind kind) {
  switch (kind) {
    case ProgressionKind::Started: return "started";
    case ProgressionKind::Completed: return "completed";
    case ProgressionKind::Failed: return "failed";
  }
  return "started";
}

const char* tracked_ad_kind_name(TrackedAdKind kind) {
  switch (kind) {
    case TrackedAdKind::Interstitial: return "interstitial";
    case TrackedAdKind::Reward: return "reward";
    case TrackedAdKind::Banner: return "banner";
  }
  return "interstitial";
}

// The first pair with the name wins, so a later duplicate is not seen. A missing name and an empty
// value both give an empty string.
std::string TelemetryRecord::parameter(std::string_view param) const {
  for (const auto& [k, v] : parameters)
    if (k == param) return v;
  return {};
}

TelemetryService::TelemetryService(engine::World& world) : world_(world), journal_(Journal::of(world)) {}

TelemetryService& TelemetryService::of(engine::World& world) { return world.extension<TelemetryService>(); }

void TelemetryService::initialize(std::string game_key, std::string secret_key, std::string engine_name,
                                  std::string build_version) {
  // Counted and journaled ahead of the guard below, so repeated calls are visible too. The two
  // keys pass through mask_secret before they reach the journal.
  ++start_attempts_;
  journal_.record(kService, "initialize",
                  {{"game_key", mask_secret(game_key)},
                   {"secret_key", mask_secret(secret_key)},
                   {"engine", engine_name},
                   {"build", build_version}});
  // Returning before policy.start.next() keeps a redundant call from using up a queued outcome.
  if (initialized_ || starting_) return;
  const TelemetryStartOutcome outcome = policy.start.next();
  // Both flags stay false here, so a later initialize() is free to try again with the next
  // outcome.
  if (!outcome.success) {
    journal_.record(kService, "start_stalled");
    return;
  }
  starting_ = true;
  world_.after_real(std::max(0.0, outcome.delay), [this] {
    starting_ = false;
    initialized_ = true;
    journal_.record(kService, "initialized");
  });
}

// The one gate for all event kinds. The caller leaves record.frame unset; it is stamped here, and
// only for records that are kept.
void TelemetryService::keep(TelemetryRecord record, std::vector<std::pair<std::string, std::string>> fields) {
  if (!initialized_) {
    ++dropped_;
    journal_.record(kService, "dropped", std::move(fields));
    return;
  }
  record.frame = world_.time().frame();
  const char* what = record.kind == TelemetryRecord::Kind::Custom        ? "custom_event"
                     : record.kind == TelemetryRecord::Kind::Progression ? "progression"
                                                                         : "ad_event";
  journal_.record(kService, what, std::move(fields));
  records_.push_back(std::move(record));
}

void TelemetryService::new_custom_event(std::string name) { new_custom_event(std::move(name), {}); }

void TelemetryService::new_custom_event(std::string name, std::vector<std::pair<std::string, std::string>> parameters) {
  std::vector<std::pair<std::string, std::string>> fields{{"name", name}};
  // Copied before the parameters are moved into the record below. A parameter that is itself
  // called "name" yields a second field with that key.
  fields.insert(fields.end(), parameters.begin(), parameters.end());
  TelemetryRecord r;
  r.kind = TelemetryRecord::Kind::Custom;
  r.name = std::move(name);
  r.parameters = std::move(parameters);
  keep(std::move(r), std::move(fields));
}

void TelemetryService::new_progression_event(ProgressionKind kind, std::string environment, std::string stage) {
  TelemetryRecord r;
  r.kind = TelemetryRecord::Kind::Progression;
  r.name = progression_kind_name(kind);
  r.environment = std::move(environment);
  r.stage = std::move(stage);
  // r is passed as a copy because the field list reads its strings in the same call; arguments
  // have no fixed evaluation order, so moving r could empty them first.
  keep(r, {{"kind", r.name}, {"environment", r.environment}, {"stage", r.stage}});
}

void TelemetryService::new_tracked_ad_event(TrackedAdKind kind, std::string location) {
  TelemetryRecord r;
  r.kind = TelemetryRecord::Kind::Ad;
  r.name = tracked_ad_kind_name(kind);
  r.environment = std::move(location);
  keep(r, {{"kind", r.name}, {"location", r.environment}});
}

void TelemetryService::remote_configs_update(std::function<void()> on_ready) {
  journal_.record(kService, "remote_update", {{"started", initialized_ ? "true" : "false"}});
  // A service that has not finished starting never answers.
  if (!initialized_) return;
  const TelemetryUpdateOutcome outcome = policy.remote_update.next();
  if (!outcome.delivered) return;
  world_.after_real(std::max(0.0, outcome.delay), [this, on_ready = std::move(on_ready)] {
    // Copied when the answer arrives, so changes made to the policy during the delay are included.
    // The old map is replaced whole: keys no longer published disappear. This precedes on_ready so
    // that the callback can read the new values.
    remote_active_ = policy.remote_values;
    remote_ready_ = true;
    journal_.record(kService, "remote_ready", {{"keys", std::to_string(remote_active_.size())}});
    if (on_ready) on_ready();
  });
}

// A key published with an empty value returns that empty string; the fallback is for absent keys
// only.
std::string TelemetryService::retrieve_remote_value(const std::string& key, const std::string& fallback) const {
  if (auto it = remote_active_.find(key); it != remote_active_.end()) return it->second;
  return fallback;
}

// The pointers refer to elements of records_, which may reallocate when another event is kept, so
// use them before sending more.
std::vector<const TelemetryRecord*> TelemetryService::custom_events(std::string_view name) const {
  std::vector<const TelemetryRecord*> out;
  for (const auto& r : records_)
    if (r.kind == TelemetryRecord::Kind::Custom && r.name == name) out.push_back(&r);
  return out;
}

std::size_t TelemetryService::count(TelemetryRecord::Kind kind, std::string_view name) const {
  return static_cast<std::size_t>(std::count_if(
      records_.begin(), records_.end(), [&](const TelemetryRecord& r) { return r.kind == kind && r.name == name; }));
}

// Searches from the newest backwards and gives null when there is none. The pointer has the same
// short life as those from custom_events().
const TelemetryRecord* TelemetryService::last(TelemetryRecord::Kind kind) const {
  for (auto it = records_.rbegin(); it != records_.rend(); ++it)
    if (it->kind == kind) return &*it;
  return nullptr;
}

}  // namespace platform
