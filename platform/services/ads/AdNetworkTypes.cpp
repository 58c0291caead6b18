/*
 * Turns the ad types' codes, sizes, errors and load responses into text, and keeps a request's
 * extras as an ordered key-value list. The name functions return string literals, so callers never
 * free them, and each has a fallback for a value outside its enum.
 */
#include "platform/services/ads/AdNetworkTypes.h"

namespace platform {

const char* position_name(AdNetworkPosition position) {
  switch (position) {
    case AdNetworkPosition::Top: return "top";
    case AdNetworkPosition::Bottom: return "bottom";
    case AdNetworkPosition::TopLeft: return "top_left";
    case AdNetworkPosition::TopRight: return "top_right";
    case AdNetworkPosition::BottomLeft: return "bottom_left";
    case AdNetworkPosition::BottomRight: return "bottom_right";
    case AdNetworkPosition::Center: return "center";
  }
  return "invalid";
}

// The enum has a fixed int type, so a cast can give it a code such as 7, which this rejects.
bool valid(AdNetworkPosition position) {
  const int code = static_cast<int>(position);
  return code >= 0 && code <= 6;
}

const char* format_name(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::MediumRectangle: return "medium_rectangle";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::RewardedInterstitial: return "rewarded_interstitial";
    case AdFormat::AppOpen: return "app_open";
  }
  return "unknown";
}

std::string AdSize::text() const { return std::to_string(width) + "x" + std::to_string(height); }

// Setting a key again overwrites its value in place: "collapsible" = "top", then "bottom", leaves
// one entry holding "bottom". Returns the request itself so calls can be chained.
AdRequest& AdRequest::add_extra(std::string key, std::string value) {
  for (auto& [k, v] : extras)
    if (k == key) {
      v = std::move(value);
      return *this;
    }
  extras.emplace_back(std::move(key), std::move(value));
  return *this;
}

std::string AdRequest::extra(std::string_view key) const {
  for (const auto& [k, v] : extras)
    if (k == key) return v;
  return {};
}

const char* precision_name(PrecisionType precision) {
  switch (precision) {
    case PrecisionType::Unknown: return "unknown";
    case PrecisionType::Estimated: return "estimated";
    case PrecisionType::PublisherProvided: return "publisher_provided";
    case PrecisionType::Precise: return "precise";
  }
  return "unknown";
}

std::string AdError::text() const {
  return "Code: " + std::to_string(code) + ", Message: " + message + ", Domain: " + domain;
}

// The first filled entry wins. The pointer goes into adapter_responses, so it dangles once that
// vector reallocates or this object is gone.
const AdapterResponseInfo* ResponseInfo::loaded_adapter_response() const {
  for (const auto& r : adapter_responses)
    if (r.filled) return &r;
  return nullptr;
}

std::string ResponseInfo::description() const {
  std::string text = "{\"Response ID\": \"" + response_id + "\", \"Mediation Adapter Class Name\": \"" + adapter +
                     "\", \"Adapter Responses\": [";
  // The comma goes before each entry but the first, so an empty list gives []. A filled source
  // prints a bare null as its error, any other its message in quotes.
  for (std::size_t i = 0; i < adapter_responses.size(); ++i) {
    const AdapterResponseInfo& r = adapter_responses[i];
    if (i > 0) text += ", ";
    text += "{\"Adapter\": \"" + r.adapter_class_name + "\", \"Ad Source Name\": \"" + r.ad_source_name +
            "\", \"Latency\": " + std::to_string(r.latency_millis) + ", \"Error\": " +
            (r.filled ? std::string("null") : "\"" + r.error_message + "\"") + "}";
  }
  return text + "]}";
}

}  // namespace platform
