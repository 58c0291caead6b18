/*
 * Builds the package's object tree in one scene build: the facade goes on the root first, then its
 * inactive children and the managers, and the build settings are copied into the facade and the
 * attribution component on the way. Because the work runs inside one build, the fields are filled
 * before the tree activates, and hooks that run on activation can rely on them. A missing setting
 * does not stop the build; it leaves its field as it was and is named in a warning. New fields
 * that the facade needs at creation have to be filled inside the same build step.
 */
#include "revora/RevoraBuilder.h"

#include <array>
#include <utility>
#include <string>
#include <string_view>

#include "engine/settings/Settings.h"
#include "revora/AdNetworkBanners.h"
#include "revora/AdNetworkOpenAds.h"
#include "revora/AdNetworkRVInter.h"
#include "revora/InterestitialsManager.h"
#include "revora/MediationBanners.h"
#include "revora/MediationOpenAds.h"
#include "revora/RVManager.h"
#include "revora/Revora_Attribution.h"
#include "revora/TelemetryHelper.h"
#include "revora/AppUpdateManager.h"
#include "revora/DailyNotification.h"
#include "revora/NoInternetDialog.h"
#include "revora/StoreReviewManager.h"

namespace revora {

namespace {

// Which build setting fills which unit identifier.
struct UnitSetting {
  // A pointer to the facade's field, so one loop can fill the identifiers and a new unit needs
  // only one more row in the table.
  std::string Revora::*field;
  std::string_view key;
};
constexpr auto kUnitSettings = std::to_array<UnitSetting>({
    {&Revora::AdNetworkOpenAdID, "ad_network_app_open_unit"},
    {&Revora::AdNetworkBannerID, "ad_network_banner_unit"},
    {&Revora::AdNetworkBigBannerID, "ad_network_big_banner_unit"},
    {&Revora::AdNetworkInterID, "ad_network_interstitial_unit"},
    {&Revora::AdNetworkRVideoID, "ad_network_rewarded_unit"},
    {&Revora::AdNetworkRVInterID, "ad_network_rewarded_interstitial_unit"},
    {&Revora::MediationOpenAdID, "mediation_app_open_unit"},
    {&Revora::MediationBannerUnitID, "mediation_banner_unit"},
    {&Revora::MediationBigBannerUnitID, "mediation_big_banner_unit"},
    {&Revora::ApplovoinInterestitialUnitID, "mediation_interstitial_unit"},
    {&Revora::MediationInterestitialUnitIDWithoutAdNetwork, "mediation_double_interstitial_unit"},
    {&Revora::ApplovoinRewardedVideoUnitID, "mediation_rewarded_unit"},
});
// These keys stand apart from the table because they need other handling: the two keys are read as
// secrets, and the last two belong to the attribution component and not to the facade.
constexpr std::string_view kMediationKeySetting = "mediation_sdk_key";
constexpr std::string_view kAttributionKeySetting = "attribution_dev_key";
constexpr std::string_view kStoreAppIdSetting = "store_app_id";
// The daily notification's text; its title is the product name.
constexpr const char* kDailyMessage = "Your vehicles are fuelled up. New missions are waiting!";

// Collects the missing keys and warns once per group, so a build without settings gives two log
// lines instead of one for each key.
void read_settings(engine::World& world, Revora& facade, Revora_Attribution& attribution) {
  engine::Settings& settings = engine::Settings::of(world);
  std::string missing;
  // Joins the keys with commas: two missing units give "ad_network_banner_unit,
  // ad_network_rewarded_unit". Only key names go into the log, never the values.
  auto note_missing = [&](std::string_view key) {
    if (!missing.empty()) missing += ", ";
    missing += key;
  };
  for (const UnitSetting& unit : kUnitSettings) {
    if (settings.has(unit.key))
      facade.*unit.field = settings.text(unit.key);
    else
      note_missing(unit.key);
  }
  if (settings.has(kMediationKeySetting))
    facade.MediationSDKKey = settings.secret(kMediationKeySetting);
  else
    note_missing(kMediationKeySetting);
  if (!missing.empty())
    world.log().warning("Revora: build settings missing, their ad units stay empty: " + missing);

  // Emptied so that the second warning names only the attribution keys and not the ad units
  // already reported.
  missing.clear();
  if (settings.has(kAttributionKeySetting))
    attribution.AttributionDevKey = settings.secret(kAttributionKeySetting);
  else
    note_missing(kAttributionKeySetting);
  if (settings.has(kStoreAppIdSetting))
    attribution.ItunesID = settings.text(kStoreAppIdSetting);
  else
    note_missing(kStoreAppIdSetting);
  if (!missing.empty())
    world.log().warning("Revora: build settings missing, the attribution service cannot start: " + missing);
}

}  // namespace

Revora& build_revora(engine::World& world) {
  // Set inside the build step and used after it, so the step has to run before build returns.
  Revora* facade = nullptr;
  world.build([&](engine::World& w) {
    engine::GameObject& root = w.create("Revora");
    facade = &root.add<Revora>();
    // Set here because setTelemetryFuntionsForGameLogic refuses a hook for an existing helper
    // while this is off.
    facade->EnableTelemetry = true;
    // The child is switched off right after its creation, before a component is added to it, so
    // what is added later starts on an inactive object.
    auto inactive_child = [&](const char* name) {
      engine::GameObject& child = w.create(name, &root);
      child.set_active(false);
      return engine::Ref<engine::GameObject>(child);
    };
    // After the facade, so a copy of the tree that the facade removes leaves these alone.
    Revora_Attribution& attribution = root.add<Revora_Attribution>();
    facade->TelemetryHelperObj = inactive_child("TelemetryHelperObj");
    // The helper sits on an inactive child, so it may not exist yet when the game sets its
    // telemetry hook; the facade keeps the hook until then.
    facade->TelemetryHelperObj->add<TelemetryHelper>();
    facade->OpenAdBG = inactive_child("OpenAdBG");
    facade->NoInternetDialog = inactive_child("NoInternetDialog");
    facade->RVInterObj = inactive_child("RVInterObj");
    facade->RateUsDialog = inactive_child("RateUsDialog");
    // Review, update, notifications and prompts.
    root.add<StoreReviewManager>();
    root.add<AppUpdateManager>();
    DailyNotification& notification = root.add<DailyNotification>();
    notification.MessageText = kDailyMessage;
    // The reference was filled a few lines above, so it can be followed here without a check.
    engine::GameObject& dialog = *facade->NoInternetDialog;
    NoInternetDialog& noInternet = dialog.add<NoInternetDialog>();
    // Each pair joins the address of a layout field with the name of its child, so both layouts
    // are made by the same steps. A further layout is one more pair.
    for (auto [layout, name] :
         {std::pair{&noInternet.landscape, "landscape"}, std::pair{&noInternet.portrait, "portrait"}}) {
      engine::GameObject& child = w.create(name, &dialog);
      child.set_active(false);
      *layout = child;
    }
    // Runs after the attribution component exists, since the settings go into both, and still
    // inside the build, before the tree activates.
    read_settings(w, *facade, attribution);

    // Interstitials, rewarded ads and banners. The rewarded interstitial's manager sleeps on
    // RVInterObj until the document switches it on.
    root.add<InterestitialsManager>();
    root.add<RVManager>();
    root.add<AdNetworkBanners>();
    root.add<MediationBanners>();
    facade->RVInterObj->add<AdNetworkRVInter>();

    // Start-up, app-open ads and focus. The build order is fixed: 0 the bootstrap scene that
    // holds this tree, 1 the splash scene it loads in the background (empty names without a
    // build list, and the start-up does not run).
    facade->SplashSceneName = w.scenes().name_of(0);
    facade->MainMenuSceneName = w.scenes().name_of(1);
    // Both app-open managers are added whatever the configuration says, because the facade picks
    // one by the configured network each time it needs it.
    root.add<AdNetworkOpenAds>();
    root.add<MediationOpenAds>();
  });
  return *facade;
}

}  // namespace revora
