/*
 * Holds configuration values in three text maps: the app's defaults, a fetched set waiting for
 * activation, and the active set. fetch copies the scripted backend into the waiting set, activate
 * moves that into the active set, and get_value reads active first and defaults second. Each step
 * logs its call at once and does its work in a delayed callback, so a caller must wait for `done`
 * before relying on the result. Conversion to numbers and booleans happens only when a RemoteValue
 * is read.
 */
#include "platform/services/RemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/World.h"
#include "platform/services/Journal.h"

namespace platform {

namespace {
constexpr const char* kService = "remote_config";

std::string lower(std::string s) {
  // tolower is undefined for negative values other than EOF, so a char that may be signed goes
  // through unsigned char first.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}
}  // namespace

const char* value_source_name(ValueSource source) {
  switch (source) {
    case ValueSource::Static: return "Static";
    case ValueSource::Default: return "Default";
    case ValueSource::Remote: return "Remote";
  }
  return "Static";
}

std::int64_t RemoteValue::as_long() const {
  const std::string t = trimmed(text);
  std::int64_t v = 0;
  const auto res = std::from_chars(t.data(), t.data() + t.size(), v);
  // The whole text must be consumed: "42" returns here, while "3.0" stops at the point and goes on
  // to the double path.
  if (res.ec == std::errc{} && res.ptr == t.data() + t.size()) return v;
  // "3.0" still reads as 3, as the service reads whole numbers written as decimals.
  const double d = as_double();
  // The bounds lie just inside the 64-bit range, so the cast is defined. It drops the fraction,
  // "-3.9" giving -3; infinities, NaN and larger values read as 0.
  if (std::isfinite(d) && d >= -9.2e18 && d <= 9.2e18) return static_cast<std::int64_t>(d);
  return 0;
}

bool RemoteValue::as_bool() const {
  const std::string t = lower(trimmed(text));
  return t == "1" || t == "true" || t == "t" || t == "yes" || t == "y" || t == "on";
}

double RemoteValue::as_double() const {
  const std::string t = trimmed(text);
  if (t.empty()) return 0.0;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  // Trailing text voids the number: for "12abc" strtod stops at the "a", short of the end, and the
  // result is 0.
  return end == t.c_str() + t.size() ? v : 0.0;
}

std::string remote_default_text(const RemoteDefault& value) {
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
  // 3.0 becomes "3" and 20000000.0 becomes "2e+07"; as_long still reads the latter as 20000000
  // through its double path.
  if (const auto* d = std::get_if<double>(&value)) return journal_number(*d);
  return std::get<bool>(value) ? "true" : "false";
}

RemoteConfig::RemoteConfig(engine::World& world) : world_(world), journal_(Journal::of(world)) {}

RemoteConfig& RemoteConfig::of(engine::World& world) { return world.extension<RemoteConfig>(); }

void RemoteConfig::set_defaults(std::map<std::string, RemoteDefault> defaults, std::function<void()> done) {
  std::map<std::string, std::string> texts;
  std::string keys;
  for (const auto& [k, v] : defaults) {
    texts[k] = remote_default_text(v);
    if (!keys.empty()) keys += ',';
    keys += k;
  }
  journal_.record(kService, "set_defaults", {{"keys", keys}});
  world_.after_real(std::max(0.0, policy.defaults_delay), [this, texts = std::move(texts), done = std::move(done)] {
    // The new set replaces the old one whole, so a default missing from this call is gone. Until
    // this runs, get_value still sees the previous defaults.
    defaults_ = texts;
    journal_.record(kService, "defaults_set", {{"count", std::to_string(texts.size())}});
    if (done) done();
  });
}

void RemoteConfig::fetch(double cache_expiration_seconds, std::function<void(const FetchResult&)> done) {
  journal_.record(kService, "fetch", {{"cache_expiration", journal_number(cache_expiration_seconds)}});
  const double now = world_.time().real_time();
  // Age counts from the moment the last successful fetch finished. After a success at 10 s with an
  // expiration of 60, a call at 50 s is served from the cache, and one at 70 s is not, since 60 <
  // 60 is false. A failed fetch in between does not reset this time.
  if (last_success_time_ && cache_expiration_seconds > 0 && now - *last_success_time_ < cache_expiration_seconds) {
    // Fresh enough: the pending set stays what the last fetch brought.
    world_.after_real(0.0, [this, done = std::move(done)] {
      const FetchResult result{true, true, {}};
      last_status_ = LastFetchStatus::Success;
      journal_.record(kService, "fetched", {{"success", "true"}, {"from_cache", "true"}});
      if (done) done(result);
    });
    return;
  }
  const FetchOutcome outcome = policy.fetch.next();
  last_status_ = LastFetchStatus::Pending;
  world_.after_real(std::max(0.0, outcome.delay), [this, outcome, done = std::move(done)] {
    FetchResult result;
    result.success = outcome.success;
    if (outcome.success) {
      // The backend is read when the fetch completes, so changes made to it during the delay are
      // included. A failure leaves an earlier waiting set as it was.
      fetched_ = policy.backend;
      last_success_time_ = world_.time().real_time();
      last_status_ = LastFetchStatus::Success;
      journal_.record(kService, "fetched", {{"success", "true"}, {"keys", std::to_string(policy.backend.size())}});
    } else {
      result.error = outcome.error;
      last_status_ = LastFetchStatus::Failure;
      journal_.record(kService, "fetched", {{"success", "false"}, {"error", outcome.error}});
    }
    if (done) done(result);
  });
}

void RemoteConfig::activate(std::function<void(const ActivateResult&)> done) {
  journal_.record(kService, "activate");
  // The scripted error is drawn at the call, but fetched_ is examined only in the callback, so a
  // fetch that finishes in between is activated too.
  std::optional<std::string> error = policy.activate_error.next();
  world_.after_real(std::max(0.0, policy.activate_delay), [this, error = std::move(error), done = std::move(done)] {
    ActivateResult result;
    if (error) {
      result.success = false;
      result.error = *error;
      journal_.record(kService, "activate_failed", {{"error", *error}});
    } else {
      if (fetched_) {
        // Must be compared before the move below empties the waiting set. Resetting it afterwards
        // makes a second activate without a new fetch report activated as false.
        result.activated = *fetched_ != active_;
        active_ = std::move(*fetched_);
        fetched_.reset();
      }
      journal_.record(kService, "activated", {{"activated", result.activated ? "true" : "false"}});
    }
    if (done) done(result);
  });
}

RemoteValue RemoteConfig::get_value(const std::string& key) const {
  // An active key wins even when its text is empty. Activation replaces the whole active map, so a
  // key the backend has dropped falls back to its default here.
  if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::Remote};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::Default};
  return {{}, ValueSource::Static};
}

}  // namespace platform
