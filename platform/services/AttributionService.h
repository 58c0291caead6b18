#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Scripted.h"

namespace engine {
class World;
}

namespace platform {

class Journal;

// Which mediation layer served an ad whose revenue is recorded.
enum class MediationNetwork { AdMediationSdk, AdNetworkSdk, Custom };
const char* mediation_network_name(MediationNetwork network);

// Consent of a user under consent regulation, as the app declares it.
struct ConsentData {
  bool regulated = false;  // the user falls under consent regulation
  bool data_usage = false;
  bool ad_personalization = false;
};

struct AdRevenueRecord {
  std::string monetization_network{};
  MediationNetwork mediation_network = MediationNetwork::AdMediationSdk;
  double revenue = 0;
  std::string currency = "USD";
  std::map<std::string, std::string> extra{};
};

struct RequestResponse {
  int status_code = 200;
  std::string description = "ok";
};

// The callbacks of the object that receives conversion data.
struct ConversionListener {
  std::function<void(const std::map<std::string, std::string>&)> conversion_data_success{};
  std::function<void(const std::string&)> conversion_data_fail{};
  std::function<void(const std::map<std::string, std::string>&)> app_open_attribution{};
  std::function<void(const std::string&)> app_open_attribution_failure{};
};

struct AttributionStartOutcome {
  int status_code = 200;
  double delay = 0.4;  // real seconds until the request response
  // Conversion data after the response; false reports a failure instead.
  bool conversion_success = true;
  std::map<std::string, std::string> conversion_data{{"af_status", "Organic"}, {"is_first_launch", "true"}};
  std::string conversion_error = "conversion data not available";
  double conversion_delay = 0.2;
};

struct AttributionPolicy {
  Scripted<AttributionStartOutcome> start{};
  int event_status_code = 200;  // response to each in-app event sent after the start
};

// One line written through the service's own logger.
struct AttributionLogLine {
  std::string method{};
  std::string message{};
  std::uint64_t frame = 0;
};

struct AttributionEvent {
  std::string name{};
  std::map<std::string, std::string> values{};
  std::uint64_t frame = 0;
};

// The attribution service: initialised with the developer key (a secret, journaled masked) and
// the app id, then started; every request it sends answers through the request-response
// listeners on a later frame. Events and ad-revenue records sent before the start are kept and
// sent when it starts, as such services queue them.
class AttributionService {
 public:
  explicit AttributionService(engine::World& world);
  static AttributionService& of(engine::World& world);

  AttributionPolicy policy;

  void set_is_debug(bool debug);
  bool is_debug() const { return debug_; }
  // Consent-framework data collection (read from the device's consent string when on).
  void enable_consent_data_collection(bool enabled);
  void set_consent_data(ConsentData data);
  bool consent_data_collection() const { return consent_collection_; }
  const std::optional<ConsentData>& consent_data() const { return consent_; }

  void init(std::string dev_key, std::string app_id, ConversionListener listener = {});
  // Starts sessions; `on_response` (if given) gets the start request's response.
  void start(std::function<void(const RequestResponse&)> on_response = {});
  void add_request_response_listener(std::function<void(const RequestResponse&)> listener);
  bool initialized() const { return initialized_; }
  bool started() const { return started_; }
  const std::string& app_id() const { return app_id_; }

  // The app is opened from a link: the listener hears about it on a later frame (no data: failure).
  void open_from_link(std::map<std::string, std::string> link_data);

  void start_ad_revenue(bool debug);
  bool ad_revenue_started() const { return ad_revenue_started_; }

  // The service's own logger, which apps use for their callbacks: every line is kept and
  // journaled; with debug output on it also goes to the engine log.
  void log(std::string method, std::string message);
  const std::vector<AttributionLogLine>& log_lines() const { return log_lines_; }
  bool logged(std::string_view message) const;

  void send_event(std::string name, std::map<std::string, std::string> values = {});
  void log_ad_revenue(AdRevenueRecord record);
  void update_uninstall_token(std::string token);

  // Sent, in order (queued ones appear once the start has sent them).
  const std::vector<AttributionEvent>& events() const { return events_; }
  const std::vector<AdRevenueRecord>& revenue_records() const { return revenue_; }
  std::size_t count(std::string_view event) const;
  const AttributionEvent* last(std::string_view event) const;
  const std::optional<std::string>& uninstall_token() const { return uninstall_token_; }

 private:
  void respond(int status_code, std::string description);
  void deliver_event(AttributionEvent event);
  void deliver_revenue(AdRevenueRecord record);

  engine::World& world_;
  Journal& journal_;
  bool debug_ = false;
  bool consent_collection_ = false;
  std::optional<ConsentData> consent_;
  bool initialized_ = false, started_ = false, starting_ = false, ad_revenue_started_ = false;
  std::string app_id_;
  ConversionListener listener_;
  std::vector<std::function<void(const RequestResponse&)>> response_listeners_;
  std::vector<AttributionEvent> queued_events_, events_;
  std::vector<AdRevenueRecord> queued_revenue_, revenue_;
  std::optional<std::string> uninstall_token_;
  std::vector<AttributionLogLine> log_lines_;
};

}  // namespace platform
