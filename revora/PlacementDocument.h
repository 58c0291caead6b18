#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace revora {

// One ad slot of a placement entry. One record serves every slot; each slot reads only some of
// its members (an interstitial reads Enabled, Network, DoubleAds and StartFromSession; the
// "Configs" entry's Config carries the package settings). Member names are the document's.
struct AdType {
  bool Enabled = false;
  // 1 the ad-mediation SDK, 2 the ad-network SDK, 3 (interstitials only) the double ad; any
  // other value is served by the mediation SDK.
  int Network = 0;
  bool DoubleAds = false;
  bool Adaptive = false;
  bool Expandable = false;
  int StartFromSession = 0;
  bool ShowOnLaunch = false;
  bool ShowOnResume = false;
  int LaunchOpenAdSessionNumber = 0;
  int ResumeOpenAdSessionNumber = 0;

  // Package settings (read from the "Configs" entry).
  bool SDKEnableLogs = true;
  bool SDKDoubleBannerAds = true;
  bool SDKEnableQualityControl = false;
  int SDK_adTimerInter = 30;
  bool SDKEnableAnalyticsLogs = true;
  int SDKmaxWaitToShowOpenAd = 7;
  int UserReviewLevelNo = 7;
  bool SDKTestMode = false;
  bool SDKEnableNoInternetCheck = false;
  bool SDKEnableInAppReview = false;
  bool LogAdRequests = false;
  bool LogBannerAdData = false;
  bool SDKEnableAdBreak = false;
  int SDKAdBreakTimer = 90;
  bool byPassCutomRateUsDialog = true;
  bool SDKEnableForceUpdate = true;
  int SDKAdsCounterForTracking = 3;
  bool LogAttributionExtraEvents = false;

  friend bool operator==(const AdType&, const AdType&) = default;
};

// One member of the document's root: a placement or one of the shared entries.
struct Placeholder {
  std::string Name;
  AdType Inter;
  AdType RV;
  AdType SimpleBanner;
  AdType MedRect;
  AdType OpenAd;
  AdType RVInter;
  AdType Config;

  friend bool operator==(const Placeholder&, const Placeholder&) = default;
};

// The placement document: one entry per placement, then the four shared entries.
struct Root {
  Placeholder Default;
  Placeholder Menu;
  Placeholder Selection;
  Placeholder Selection1;
  Placeholder Selection2;
  Placeholder LevelComplete;
  Placeholder LevelFailed;
  Placeholder GamePlay;
  Placeholder GamePlay1;
  Placeholder AdBreak;
  Placeholder Revive;
  Placeholder Reward;
  Placeholder SkipLevel;
  Placeholder Shop;
  Placeholder BannerAds;
  Placeholder OpenAds;
  Placeholder RVInters;
  Placeholder Configs;

  friend bool operator==(const Root&, const Root&) = default;
};

struct RootMember {
  std::string_view name;
  Placeholder Root::*entry;
};

// The root's members in document order: the fourteen placements in the order of their values
// (so a placement's value indexes its entry), then "BannerAds", "OpenAds", "RVInters", "Configs".
extern const std::array<RootMember, 18> kRootMembers;

// Reads a placement document; never throws. Members are matched by exact name; an absent
// member, and a member of the wrong type ("Network": "2", an "Inter" that is not an object, a
// number outside 32 bits), keeps its default, and an absent entry reads as an entry of
// defaults. Members the document does not define are ignored. None when the text is not JSON
// or its top level is not an object.
std::optional<Root> read_placement_document(std::string_view text);

}  // namespace revora
