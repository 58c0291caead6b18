#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/registry/EnumNames.h"
#include "platform/services/Signal.h"

namespace platform {

// Banner and medium-rectangle positions of the ad-mediation SDK.
enum class MediationPosition : int {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  Centered = 3,
  CenterLeft = 4,
  CenterRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8,
};
// The codes by their enumerators' names, for scripts.
inline constexpr std::array<std::string_view, 9> kMediationPositionNames = {
    "TopLeft",     "TopCenter",  "TopRight",     "Centered",   "CenterLeft",
    "CenterRight", "BottomLeft", "BottomCenter", "BottomRight"};
// "top_left", ...; "invalid" for a code outside 0..8.
const char* position_name(MediationPosition position);
bool valid(MediationPosition position);

enum class MediationFormat { Banner, MRec, Interstitial, Rewarded, AppOpen };
// The ad format text the SDK reports in its ad info: "BANNER", "MREC", "INTER", "REWARDED", "APPOPEN".
const char* format_label(MediationFormat format);
bool full_screen(MediationFormat format);

// What the SDK tells about one ad with its events.
struct AdInfo {
  std::string network_name;        // the demand source that served the ad
  std::string ad_unit_identifier;
  std::string ad_format;           // format_label()
  double revenue = 0;              // US dollars of this impression; 0 until paid
  std::string placement;           // the placement name given to the show
  std::string revenue_precision;   // "estimated", "exact", "publisher_defined"; empty until paid
};

struct ErrorInfo {
  static constexpr int kNoFill = 204;
  static constexpr int kNotInitialized = -100;
  static constexpr int kAdNotReady = -101;
  static constexpr int kAnotherAdShowing = -102;
  static constexpr int kDisplayFailed = -103;
  static constexpr int kNetworkError = -104;

  int code = 0;
  std::string message;
};

struct MediationReward {
  std::string label = "coins";
  int amount = 1;
};

// What one impression earned.
struct MediationRevenue {
  double revenue_usd = 0;
  std::string precision = "estimated";
};

struct SdkConfiguration {
  bool is_successfully_initialized = false;
  std::string country_code;
  bool test_mode = false;
};

// The events of one ad format. Each names the ad unit it concerns. Banners and medium
// rectangles raise loaded, load failed, clicked and revenue paid; only rewarded ads raise
// received reward.
struct MediationAdEvents {
  Signal<const std::string&, const AdInfo&> loaded;
  Signal<const std::string&, const ErrorInfo&> load_failed;
  Signal<const std::string&, const AdInfo&> displayed;
  Signal<const std::string&, const ErrorInfo&, const AdInfo&> display_failed;
  Signal<const std::string&, const AdInfo&> clicked;
  Signal<const std::string&, const AdInfo&> hidden;
  Signal<const std::string&, const AdInfo&> revenue_paid;
  Signal<const std::string&, const MediationReward&, const AdInfo&> received_reward;

  void clear() {
    loaded.clear();
    load_failed.clear();
    displayed.clear();
    display_failed.clear();
    clicked.clear();
    hidden.clear();
    revenue_paid.clear();
    received_reward.clear();
  }
};

}  // namespace platform

template <>
struct engine::EnumNames<platform::MediationPosition> : engine::NamesIn<platform::kMediationPositionNames> {};
