/*
 * Feeds one chained list of members to a type builder: flags as fields, the load time as read-only
 * text, and operations as callable entries.
 */
#pragma once
// What both app-open-ad managers register of their shared base, under the base's names.
#include "engine/registry/Registry.h"
#include "revora/OpenAdsManager.h"

namespace revora::detail {

// Member names are resolved on M when the template is instantiated, so a manager lacking one of
// them fails to compile. For an inherited field, &M::x has the type of a pointer to the base's
// member, not to M's.
template <class M>
void open_ads_manager_members(engine::TypeBuilder<M>& t) {
  // The strings are separate from the identifiers, so renaming a member does not rename its entry.
  t.field("CallFromAnalytics_StartOpenAdFuntionality", &M::CallFromAnalytics_StartOpenAdFuntionality)
      .field("AdNetworkSDKInnit", &M::AdNetworkSDKInnit)
      .field("MediationSDKInitted", &M::MediationSDKInitted)
      .field("openAdIsShownOnceOnStart", &M::openAdIsShownOnceOnStart)
      .field("flg_LoadOpenAd", &M::flg_LoadOpenAd)
      .field("flg_showOpenAd", &M::flg_showOpenAd)
      .field("flg_stopSceneWaitCoroutines", &M::flg_stopSceneWaitCoroutines)
      .field("shouldSetMainMenu", &M::shouldSetMainMenu)
      .field("OpenAdDismissed", &M::OpenAdDismissed)
      .field("isShowingOpenAd", &M::isShowingOpenAd)
      .field("flg_temp", &M::flg_temp)
      .read_only("loadTime", [](const M& m) { return m.loadTime.iso(); })
      .op("LoadOpenAds", [](M& m) { m.LoadOpenAds(); })
      .op("showOpenAds", [](M& m) { m.showOpenAds(); })
      .op("checkForOpenAdsOnStateChanged", [](M& m, bool focus) { m.checkForOpenAdsOnStateChanged(focus); })
      .op("startSceneWaitCoroutine", [](M& m) { m.startSceneWaitCoroutine(); })
      .op("stopSceneWaitCoroutines", [](M& m) { m.stopSceneWaitCoroutines(); });
}

}  // namespace revora::detail
