#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/registry/EnumNames.h"

namespace platform {

// Banner positions of the ad-network SDK.
enum class AdNetworkPosition : int { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };
// The codes by their enumerators' names, for scripts.
inline constexpr std::array<std::string_view, 7> kAdNetworkPositionNames = {
    "Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};
// "top", "bottom", ...; "invalid" for a code outside 0..6.
const char* position_name(AdNetworkPosition position);
bool valid(AdNetworkPosition position);

enum class AdFormat { Banner, MediumRectangle, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
// "banner", "medium_rectangle", "interstitial", "rewarded", "rewarded_interstitial", "app_open".
const char* format_name(AdFormat format);

// A banner size in density-independent pixels.
struct AdSize {
  enum class Kind { Standard, MediumRectangle, AnchoredAdaptive, Custom };
  static constexpr int kFullWidth = -1;

  int width = 320;
  int height = 50;
  Kind kind = Kind::Standard;

  static AdSize banner() { return {320, 50, Kind::Standard}; }
  static AdSize medium_rectangle() { return {300, 250, Kind::MediumRectangle}; }
  static AdSize custom(int w, int h) { return {w, h, Kind::Custom}; }
  friend bool operator==(const AdSize&, const AdSize&) = default;
  // "320x50"
  std::string text() const;
};

// An ad request: targeting extras as key-value pairs (e.g. "collapsible" = "top").
struct AdRequest {
  std::vector<std::pair<std::string, std::string>> extras;

  AdRequest& add_extra(std::string key, std::string value);
  // The value of an extra, or empty.
  std::string extra(std::string_view key) const;
};

// A load or show failure.
struct AdError {
  static constexpr int kInternalError = 0;
  static constexpr int kInvalidRequest = 1;
  static constexpr int kNetworkError = 2;
  static constexpr int kNoFill = 3;
  // Show failures.
  static constexpr int kAdReused = 1;
  static constexpr int kAdNotReady = 2;
  static constexpr int kAdExpired = 3;
  static constexpr int kAnotherAdShowing = 4;

  int code = kInternalError;
  std::string message;
  std::string domain = "ads";

  // "Code: 3, Message: No fill., Domain: ads"
  std::string text() const;
};

enum class PrecisionType { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
const char* precision_name(PrecisionType precision);

// What one impression earned.
struct AdValue {
  std::int64_t value_micros = 0;  // millionths of the currency unit
  std::string currency_code = "USD";
  PrecisionType precision = PrecisionType::Estimated;
};

// What a rewarded ad grants when the user watched it to the end.
struct Reward {
  std::string type = "coins";
  double amount = 1;
};

// How one demand source answered the ad request.
struct AdapterResponseInfo {
  std::string adapter_class_name;
  std::string ad_source_name;
  std::int64_t latency_millis = 0;
  bool filled = true;
  std::string error_message;  // why it did not fill; empty when it filled
};

// Where a loaded ad came from: the request's id, the adapter that filled it and every source
// that answered.
struct ResponseInfo {
  std::string response_id;
  std::string adapter;  // class name of the adapter that filled the request
  std::vector<AdapterResponseInfo> adapter_responses;

  // The response of the source that filled, or null.
  const AdapterResponseInfo* loaded_adapter_response() const;
  // {"Response ID": "sim-3", "Mediation Adapter Class Name": "SimExchange",
  //  "Adapter Responses": [{"Adapter": "SimExchange", "Ad Source Name": "SimExchange",
  //  "Latency": 500, "Error": null}]}
  std::string description() const;
};

struct AdapterStatus {
  std::string name;
  bool ready = true;
  std::string description;
};

struct InitializationStatus {
  std::vector<AdapterStatus> adapters;
};

}  // namespace platform

template <>
struct engine::EnumNames<platform::AdNetworkPosition> : engine::NamesIn<platform::kAdNetworkPositionNames> {};
