/*
 * Reads JSON text into a Root whose fields start at their defaults and are overwritten by values
 * of the right type. Three nested passes match keys against tables that pair a name with a member
 * pointer: root entries, then slots, then the settings inside a slot. A new setting therefore
 * needs both a field in the struct and a row in a table. Text that cannot be parsed gives an empty
 * result, while a bad value deeper down costs just that value.
 */
#include "revora/PlacementDocument.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace revora {

using nlohmann::json;

// Lookups by placement index this table and the flag walk follows its order, so a row cannot be
// moved freely. The size is fixed at 18: with a row missing, the last element would hold a null
// member pointer, which the walk would dereference.
const std::array<RootMember, 18> kRootMembers = {{
    {"Default", &Root::Default},
    {"Menu", &Root::Menu},
    {"Selection", &Root::Selection},
    {"Selection1", &Root::Selection1},
    {"Selection2", &Root::Selection2},
    {"LevelComplete", &Root::LevelComplete},
    {"LevelFailed", &Root::LevelFailed},
    {"GamePlay", &Root::GamePlay},
    {"GamePlay1", &Root::GamePlay1},
    {"AdBreak", &Root::AdBreak},
    {"Revive", &Root::Revive},
    {"Reward", &Root::Reward},
    {"SkipLevel", &Root::SkipLevel},
    {"Shop", &Root::Shop},
    {"BannerAds", &Root::BannerAds},
    {"OpenAds", &Root::OpenAds},
    {"RVInters", &Root::RVInters},
    {"Configs", &Root::Configs},
}};

namespace {

// Pairs a JSON key with a pointer to member, so one loop can write the field in whichever AdType
// it is given.
struct BoolMember {
  std::string_view name;
  bool AdType::*field;
};
struct IntMember {
  std::string_view name;
  int AdType::*field;
};
struct SlotMember {
  std::string_view name;
  AdType Placeholder::*slot;
};

// The table a name sits in decides which JSON type is accepted for it. The length comes from the
// rows, so adding one needs no count changed.
constexpr auto kBoolMembers = std::to_array<BoolMember>({
    {"Enabled", &AdType::Enabled},
    {"DoubleAds", &AdType::DoubleAds},
    {"Adaptive", &AdType::Adaptive},
    {"Expandable", &AdType::Expandable},
    {"ShowOnLaunch", &AdType::ShowOnLaunch},
    {"ShowOnResume", &AdType::ShowOnResume},
    {"SDKEnableLogs", &AdType::SDKEnableLogs},
    {"SDKDoubleBannerAds", &AdType::SDKDoubleBannerAds},
    {"SDKEnableQualityControl", &AdType::SDKEnableQualityControl},
    {"SDKEnableAnalyticsLogs", &AdType::SDKEnableAnalyticsLogs},
    {"SDKTestMode", &AdType::SDKTestMode},
    {"SDKEnableNoInternetCheck", &AdType::SDKEnableNoInternetCheck},
    {"SDKEnableInAppReview", &AdType::SDKEnableInAppReview},
    {"LogAdRequests", &AdType::LogAdRequests},
    {"LogBannerAdData", &AdType::LogBannerAdData},
    {"SDKEnableAdBreak", &AdType::SDKEnableAdBreak},
    {"byPassCutomRateUsDialog", &AdType::byPassCutomRateUsDialog},
    {"SDKEnableForceUpdate", &AdType::SDKEnableForceUpdate},
    {"LogAttributionExtraEvents", &AdType::LogAttributionExtraEvents},
});

// No name appears in both tables, so searching the booleans first cannot hide an integer setting.
constexpr auto kIntMembers = std::to_array<IntMember>({
    {"Network", &AdType::Network},
    {"StartFromSession", &AdType::StartFromSession},
    {"LaunchOpenAdSessionNumber", &AdType::LaunchOpenAdSessionNumber},
    {"ResumeOpenAdSessionNumber", &AdType::ResumeOpenAdSessionNumber},
    {"SDK_adTimerInter", &AdType::SDK_adTimerInter},
    {"SDKmaxWaitToShowOpenAd", &AdType::SDKmaxWaitToShowOpenAd},
    {"UserReviewLevelNo", &AdType::UserReviewLevelNo},
    {"SDKAdBreakTimer", &AdType::SDKAdBreakTimer},
    {"SDKAdsCounterForTracking", &AdType::SDKAdsCounterForTracking},
});

constexpr auto kSlots = std::to_array<SlotMember>({
    {"Inter", &Placeholder::Inter},
    {"RV", &Placeholder::RV},
    {"SimpleBanner", &Placeholder::SimpleBanner},
    {"MedRect", &Placeholder::MedRect},
    {"OpenAd", &Placeholder::OpenAd},
    {"RVInter", &Placeholder::RVInter},
    {"Config", &Placeholder::Config},
});

// A whole number that fits the field; anything else (text, a fraction, a boolean, a number
// beyond 32 bits) leaves the default, as a member of the wrong type does.
bool read_int(const json& v, int& out) {
  constexpr auto kMax = std::numeric_limits<int>::max();
  constexpr auto kMin = std::numeric_limits<int>::min();
  // Unsigned must be tested first, because is_number_integer is also true for unsigned values.
  // Read as signed 64-bit, 18446744073709551615 would become -1 and pass the range check; here it
  // is refused, as is 3000000000, being above 2147483647.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(kMax)) return false;
    out = static_cast<int>(u);
    return true;
  }
  // Negative whole numbers arrive here, so -1 is stored. Both 1.5 and 2.0 are parsed as floating
  // point and fall through to the refusal.
  if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    if (i < kMin || i > kMax) return false;
    out = static_cast<int>(i);
    return true;
  }
  return false;
}

// The documents are sparse (a slot names two or three of its 28 members), so the members
// present are matched against the tables rather than every table name looked up.
void read_ad_type(const json& object, AdType& out) {
  for (const auto& [key, value] : object.items()) {
    bool matched = false;
    for (const auto& m : kBoolMembers)
      if (m.name == key) {
        if (value.is_boolean()) out.*m.field = value.get<bool>();
        // Set even when the value had the wrong type: the name is known, so the integer table need
        // not be searched.
        matched = true;
        break;
      }
    if (matched) continue;
    for (const auto& m : kIntMembers)
      if (m.name == key) {
        // The result can be dropped because read_int leaves the field untouched when it refuses a
        // value.
        read_int(value, out.*m.field);
        break;
      }
  }
}

void read_placeholder(const json& object, Placeholder& out) {
  for (const auto& [key, value] : object.items()) {
    // Name is the one text member of an entry, so it is handled apart from the slot table.
    if (key == "Name") {
      if (value.is_string()) out.Name = value.get_ref<const std::string&>();
      continue;
    }
    for (const auto& s : kSlots)
      if (s.name == key) {
        if (value.is_object()) read_ad_type(value, out.*s.slot);
        break;
      }
  }
}

}  // namespace

std::optional<Root> read_placement_document(std::string_view text) {
  // With exceptions off, a syntax error yields a discarded value instead of a throw. Empty text
  // ends the same way.
  const json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  // Valid JSON such as [] or 5 is refused here too, while {} passes and gives a Root made entirely
  // of defaults.
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  Root root;
  for (const auto& [key, value] : doc.items()) {
    for (const auto& m : kRootMembers)
      if (m.name == key) {
        if (value.is_object()) read_placeholder(value, root.*m.entry);
        break;
      }
  }
  return root;
}

}  // namespace revora
