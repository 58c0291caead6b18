#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/Scripted.h"

namespace engine {
class World;
}

namespace platform {

class Journal;

enum class ProgressionKind { Started, Completed, Failed };
enum class TrackedAdKind { Interstitial, Reward, Banner };
const char* progression_kind_name(ProgressionKind kind);
const char* tracked_ad_kind_name(TrackedAdKind kind);

// One record as the second analytics backend received it.
struct TelemetryRecord {
  enum class Kind { Custom, Progression, Ad } kind = Kind::Custom;
  std::string name{};  // event name; for progressions the kind name; for ads the ad kind name
  std::vector<std::pair<std::string, std::string>> parameters{};
  // Progressions: environment and stage. Ads: location in `environment`.
  std::string environment{};
  std::string stage{};
  std::uint64_t frame = 0;

  std::string parameter(std::string_view name) const;
};

struct TelemetryStartOutcome {
  bool success = true;  // false: the start never finishes (no network, bad keys)
  double delay = 0.3;
};

struct TelemetryUpdateOutcome {
  bool delivered = true;  // false: the update answer never comes
  double delay = 0.5;
};

struct TelemetryPolicy {
  Scripted<TelemetryStartOutcome> start{};
  Scripted<TelemetryUpdateOutcome> remote_update{};
  // What its remote configuration publishes.
  std::map<std::string, std::string> remote_values{};
};

// The second analytics service: started with a game key and a secret key, custom events with
// text parameters, progression and ad events, and its own remote configuration that calls back
// when values are ready. Records sent before the start has finished are dropped.
class TelemetryService {
 public:
  explicit TelemetryService(engine::World& world);
  static TelemetryService& of(engine::World& world);

  TelemetryPolicy policy;

  // Asynchronous; a second call while one is in flight does nothing new.
  void initialize(std::string game_key, std::string secret_key, std::string engine_name = "engine",
                  std::string build_version = "1.0");
  bool is_initialized() const { return initialized_; }
  bool is_starting() const { return starting_; }
  int start_attempts() const { return start_attempts_; }

  void new_custom_event(std::string name);
  void new_custom_event(std::string name, std::vector<std::pair<std::string, std::string>> parameters);
  void new_progression_event(ProgressionKind kind, std::string environment, std::string stage);
  void new_tracked_ad_event(TrackedAdKind kind, std::string location);

  // Remote configuration: the callback runs on a later frame once values are ready; a request
  // made before the start has finished gets no answer.
  void remote_configs_update(std::function<void()> on_ready);
  bool has_remote_values() const { return remote_ready_; }
  std::string retrieve_remote_value(const std::string& key, const std::string& fallback = {}) const;

  const std::vector<TelemetryRecord>& records() const { return records_; }
  std::vector<const TelemetryRecord*> custom_events(std::string_view name) const;
  std::size_t count(TelemetryRecord::Kind kind, std::string_view name) const;
  const TelemetryRecord* last(TelemetryRecord::Kind kind) const;
  std::size_t dropped() const { return dropped_; }

 private:
  void keep(TelemetryRecord record, std::vector<std::pair<std::string, std::string>> fields);

  engine::World& world_;
  Journal& journal_;
  bool initialized_ = false;
  bool starting_ = false;
  int start_attempts_ = 0;
  bool remote_ready_ = false;
  std::map<std::string, std::string> remote_active_;
  std::vector<TelemetryRecord> records_;
  std::size_t dropped_ = 0;
};

}  // namespace platform
