// The facade's front doors of interstitials, ad breaks, rewarded ads and banners.
#include <exception>
#include <string>
#include <utility>

#include "engine/core/World.h"
#include "engine/text/ExactText.h"
#include "revora/AdNetworkBanners.h"
#include "revora/AdNetworkRVInter.h"
#include "revora/GameCallback.h"
#include "revora/InterestitialsManager.h"
#include "revora/MediationBanners.h"
#include "revora/PlaceholderReader.h"
#include "revora/RVManager.h"
#include "revora/Revora.h"

namespace revora {

namespace {

// The two toast texts; the two rewarded front doors use them in opposite cases.
constexpr const char* kToastLowerCase = "Rewarded Videos are Not Available. Check your internet connection.";
constexpr const char* kToastCapitalised = "Rewarded Videos are Not Available. Check your Internet Connection.";

// The failure text of a manager that is not there to call.
std::string not_in_tree(std::string_view manager) {
  // A string_view has no operator+ for a literal, so the name is copied into a string first;
  // "RVManager" gives "RVManager is not in the package tree".
  return std::string(manager) + " is not in the package tree";
}

}  // namespace

// ---- Interstitials -------------------------------------------------------------------------------

bool Revora::ShowInterestitial(Placeholders placeHolderName, AdCallback interAdClosed) {
  // The checks run in a fixed order: internet, placeholder, init gate, manager. A refusal at one
  // of them returns false and drops interAdClosed without calling it, so the caller must go on
  // from the return value and not wait for the callback. Exceptions end here as a log line and
  // false.
  try {
    if (!isInternetAvailable()) {
      log("No Internet to Show Inter Ads");
      return false;
    }
    // Recorded after the internet check but before the init gate: an offline call keeps the
    // previous placeholder, while a call refused by the gate has already replaced it.
    Placeholder_Inter = placeHolderName;
    log("Trying to show ad for " + to_string(placeHolderName));
    if (!require_init_call()) return false;
    InterestitialsManager* manager = InterestitialsManager::Instance();
    if (!manager) {
      log(std::string(kInterFailure) + not_in_tree("InterestitialsManager"));
      return false;
    }
    return manager->ShowInterestitial(std::move(interAdClosed));
  } catch (const std::exception& e) {
    log(std::string(kInterFailure) + e.what());
    return false;
  }
}

// The manager is tested first, so a missing one reads as "not available" and is never
// dereferenced. The two rewarded availability checks further down work the same way.
bool Revora::isInterestitialAvailable(Placeholders placeholder) {
  InterestitialsManager* manager = InterestitialsManager::Instance();
  return manager && manager->isInterestitialReadyToShow(placeholder);
}

// Only reads the clock and lastAdShownTime; asking does not restart the interval. Dividing the
// millisecond difference by 1000.0 keeps fractions: 45500 ms gives 45.5. The comparison is strict,
// so with adTimerInter at 45 an elapsed time of 45.0 is still refused and 45.001 passes.
bool Revora::canShowInterBecauseOfTimeCheck() {
  const engine::DateTime now = world().time().now_utc();
  const double elapsed = static_cast<double>(now.unix_ms - lastAdShownTime.unix_ms) / 1000.0;
  const bool can_show = elapsed > adTimerInter;
  log("LastAdShow Time: " + engine::text::of(elapsed) + "/" + engine::text::of(adTimerInter) +
      " So Returning: " + engine::text::of(can_show));
  return can_show;
}

// ---- Ad break ------------------------------------------------------------------------------------

void Revora::setAdBreakCallBack(AdCallback YourAdBreakFuntion, bool runOnlyOnce) {
  // While ad breaks are disabled the call changes nothing: the stored callback and a timer that is
  // already running both stay as they were.
  if (!EnableAdBreak) {
    log("AdBreak is Disabled..Make sure it is enabled.");
    return;
  }
  // Stored in the member and not passed to the timer, because the timer reads the member afresh at
  // each break.
  adBreakCallback_ = std::move(YourAdBreakFuntion);
  // One break timer at a time: the stored handle is the only way to stop one, so an earlier timer
  // left running could never be stopped.
  if (adBreakHandle_.valid()) stop_routine(adBreakHandle_);
  // The handle must be kept, as stopAdBreakLogic and the next setAdBreakCallBack stop the timer
  // through it.
  adBreakHandle_ = start_routine(ad_break_timer(runOnlyOnce));
  log("AdBreak Started");
}

// Waits first and calls afterwards, so no break comes at the moment of starting. With AdBreakTimer
// at 60 the callback runs after 60 of game time, then after another 60, and so on; with
// runOnlyOnce the coroutine ends after the first. AdBreakTimer is read on each turn, so a changed
// value counts from the next wait, not the current one.
engine::Routine Revora::ad_break_timer(bool runOnlyOnce) {
  for (;;) {
    co_await engine::wait_game(AdBreakTimer);
    // A copy, so a callback that sets a new one replaces it for the next break only.
    // The game's break callback is expected to show an interstitial; a throw from it is logged
    // as one and the timer goes on.
    const AdCallback callback = adBreakCallback_;
    run_game_callback(world(), callback, kInterFailure);
    if (!runOnlyOnce) log("AdBreak Timer Restarted.");
    log("AdBreak Set to Run Only Once.");
    if (runOnlyOnce) co_return;
  }
}

void Revora::stopAdBreakLogic() {
  if (!adBreakHandle_.valid()) {
    log("AdBreak Coroutine is Null so there is nothing to Stop.");
    return;
  }
  stop_routine(adBreakHandle_);
  log("AdBreak Coroutine Stopped.");
}

// ---- Rewarded ads --------------------------------------------------------------------------------

void Revora::showRewardedVideoAds(Placeholders placeHolderName, AdCallback rewardedAdCompleted,
                                  AdCallback rewardedFailedCallback) {
  // The placeholder is recorded before the checks, so even a refused call replaces Placeholder_RV.
  // The init gate comes before the internet check, which means a call refused by the gate shows no
  // toast. Both callbacks go only to the manager: a return before that point calls neither of
  // them.
  try {
    Placeholder_RV = placeHolderName;
    log("Trying to show ad for " + to_string(placeHolderName));
    if (!require_init_call()) return;
    if (!isInternetAvailable()) {
      _ShowAndroidToastMessage(kToastCapitalised);
      return;
    }
    RVManager* manager = RVManager::Instance();
    if (!manager) {
      log("RV MANAGER IS NULL.");
      log(std::string(kRVFailure) + not_in_tree("RVManager"));
      return;
    }
    // Both callbacks are moved away here and must not be used below this line. A false result
    // means the manager did not take the request, and the player is told by toast.
    if (!manager->showRewardedVideoAds(std::move(rewardedAdCompleted), std::move(rewardedFailedCallback)))
      _ShowAndroidToastMessage(kToastLowerCase);
  } catch (const std::exception& e) {
    log(std::string(kRVFailure) + e.what());
  }
}

// Chooses the ad format from the configuration. With the entry enabled and Network 2 the request
// goes to AdNetworkRVInter; with another value, say 1, it is passed on to showRewardedVideoAds,
// which also records Placeholder_RV and repeats the init and internet checks. So a forwarded call
// updates both Placeholder_RVInter and Placeholder_RV.
void Revora::showRVInter(Placeholders placeHolderName, AdCallback rewardedAdCompleted,
                         AdCallback rewardedFailedCallback) {
  try {
    Placeholder_RVInter = placeHolderName;
    if (!require_init_call()) return;
    if (!isInternetAvailable()) {
      _ShowAndroidToastMessage(kToastLowerCase);
      return;
    }
    // The settings come from the reader's own RVInterPlaceholder, not from placeHolderName, so
    // callers with different placeholders share one entry.
    const PlaceholderReader& reader = PlaceholderReader::of(world());
    const Placeholder* entry = reader.getPlceHolderObj(reader.RVInterPlaceholder);
    // The null test has to come first, since the lookup can give no entry; a missing entry and a
    // disabled one end the same way.
    if (!entry || !entry->RVInter.Enabled) {
      log("Rewarded Inters are Nor AdNetwork or They are Not Enabled.");
      return;
    }
    if (entry->RVInter.Network != 2) {
      showRewardedVideoAds(placeHolderName, std::move(rewardedAdCompleted), std::move(rewardedFailedCallback));
      return;
    }
    AdNetworkRVInter* manager = AdNetworkRVInter::Instance();
    if (!manager) {
      log(std::string(kRVInterFailure) + std::string("AdNetworkRVInter is not configured: RVInterObj is off"));
      return;
    }
    if (!manager->showAdNetworkRVInter(placeHolderName, std::move(rewardedAdCompleted),
                                       std::move(rewardedFailedCallback)))
      _ShowAndroidToastMessage(kToastCapitalised);
  } catch (const std::exception& e) {
    log(std::string(kRVInterFailure) + e.what());
  }
}

bool Revora::isRewardedVideoAvailable(Placeholders placeholder) {
  RVManager* manager = RVManager::Instance();
  return manager && manager->isRewardedVideoAdAvailable(placeholder);
}

bool Revora::isRewardedInterestitialAvailble() {
  AdNetworkRVInter* manager = AdNetworkRVInter::Instance();
  return manager && manager->isRewardedIntertitialAvailable();
}

// RVInterObj is built inactive, so rewarded interstitials need this call before showRVInter can
// serve Network 2.
void Revora::enabelRVInterAds() {
  if (!RVInterObj) {
    log("RVInterObj is not set; rewarded interstitials stay off.");
    return;
  }
  RVInterObj->set_active(true);
}

// ---- Banners -------------------------------------------------------------------------------------

void Revora::ShowBanner(Placeholders BannerAdPlaceholderName, platform::AdSize AdNetworkAdsize,
                        AdNetworkPosition AdNetworkAdPosition, MediationPosition bannerPosition) {
  // Takes the arguments for both networks, but the configuration decides which are used: size and
  // AdNetworkAdPosition for Network 2, bannerPosition otherwise. The entry is looked up by the
  // reader's SimpleBannerPlaceHolder; the caller's placeholder is only recorded.
  try {
    if (!isInternetAvailable()) {
      log("No Internet to Show Banner Ads");
      return;
    }
    Placeholder_Banner = BannerAdPlaceholderName;
    const PlaceholderReader& reader = PlaceholderReader::of(world());
    const Placeholder* entry = reader.getPlceHolderObj(reader.SimpleBannerPlaceHolder);
    if (!entry) {
      log("Banners Json Object is Null. Check JSON");
      return;
    }
    const AdType& banner = entry->SimpleBanner;
    if (!banner.Enabled) {
      log("Banners are Disabled from Json");
      return;
    }
    // StartFromSession is the first session that gets banners: with 3, sessions 1 and 2 are
    // refused and session 3 passes. The log prints the limit first, so session 2 reads "3/2".
    if (SDKsessionNumber < banner.StartFromSession) {
      log("Banners Cannot be Shown Due to Session Number." + std::to_string(banner.StartFromSession) + "/" +
          std::to_string(SDKsessionNumber));
      return;
    }
    if (banner.Network == 2) {
      AdNetworkBanners* manager = AdNetworkBanners::Instance();
      if (!manager) {
        log(std::string(kBannerFailure) + not_in_tree("AdNetworkBanners"));
        return;
      }
      manager->ShowBanner(AdNetworkAdsize, AdNetworkAdPosition, banner.Expandable, banner.Adaptive);
    } else {
      MediationBanners* manager = MediationBanners::Instance();
      if (!manager) {
        log(std::string(kBannerFailure) + not_in_tree("MediationBanners"));
        return;
      }
      manager->ShowBanner(bannerPosition, banner.Adaptive);
    }
  } catch (const std::exception& e) {
    log(std::string(kBannerFailure) + e.what());
  }
}

void Revora::showBigBanner(Placeholders BannerAdPlaceholderName, AdNetworkPosition AdNetworkAdPosition,
                           MediationPosition bannerPosition) {
  try {
    if (!isInternetAvailable()) {
      log("No Internet to Show MRect Banner Ads");
      return;
    }
    // Set ahead of the init gate, so a refused call still leaves its placeholder here.
    Placeholder_BigBanner = BannerAdPlaceholderName;
    if (!require_init_call()) return;
    const PlaceholderReader& reader = PlaceholderReader::of(world());
    const Placeholder* entry = reader.getPlceHolderObj(reader.MrectPlaceHolder);
    if (!entry) {
      log("MedRect Json Object is Null. Check JSON");
      return;
    }
    const AdType& big = entry->MedRect;
    if (!big.Enabled) {
      log("MedRect are Disabled from Json");
      return;
    }
    // Same rule as for the simple banner, with the limit taken from the MedRect settings: the
    // session equal to StartFromSession is already allowed.
    if (SDKsessionNumber < big.StartFromSession) {
      log("MedRect Cannot be Shown Due to Session Number.");
      return;
    }
    // The same network choice as in ShowBanner, but only a position is handed over; size and the
    // adaptive setting play no part for this format.
    if (big.Network == 2) {
      AdNetworkBanners* manager = AdNetworkBanners::Instance();
      if (!manager) {
        log(std::string(kBigBannerFailure) + not_in_tree("AdNetworkBanners"));
        return;
      }
      manager->showBigBanner(AdNetworkAdPosition);
    } else {
      MediationBanners* manager = MediationBanners::Instance();
      if (!manager) {
        log(std::string(kBigBannerFailure) + not_in_tree("MediationBanners"));
        return;
      }
      manager->showBigBanner(bannerPosition);
    }
  } catch (const std::exception& e) {
    log(std::string(kBigBannerFailure) + e.what());
  }
}

// Nothing here remembers which network showed the banner, so both managers are told to hide theirs
// and an absent one is skipped. It needs neither internet nor the init gate.
void Revora::hideBanner() {
  if (AdNetworkBanners* manager = AdNetworkBanners::Instance()) manager->hideBanner();
  if (MediationBanners* manager = MediationBanners::Instance()) manager->hideBanner();
}

void Revora::hideBigBanner() {
  if (AdNetworkBanners* manager = AdNetworkBanners::Instance()) manager->hideBigBanner();
  if (MediationBanners* manager = MediationBanners::Instance()) manager->hideBigBanner();
}

}  // namespace revora
