/*
 * Keeps interstitials of two ad SDKs loaded, picks one for each show request and turns SDK events
 * back into state. Three availability flags join these parts: loadInterestitials() asks only for
 * ads whose flag is clear, and a close or failure clears the flag so that the next call asks
 * again. ShowInterestitial() pauses app-open ads before it hands an ad over, and the close and
 * failure events release them. Unit ids, the current placement and the timing state live in the
 * Revora component on the root; without it, shows and loads do nothing.
 */
#include "revora/InterestitialsManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "platform/services/ads/AdNetworkSdk.h"
#include "platform/services/mediation/MediationSdk.h"
#include "revora/GameCallback.h"
#include "revora/PlaceholderReader.h"
#include "revora/Revora.h"
#include "revora/Revora_Attribution.h"
#include "revora/internal/AdNetworkRequest.h"
#include "revora/internal/ManagerInstance.h"

namespace revora {

// Reached by name from scenes, scripts and the inspector.
namespace {
using M = InterestitialsManager;
const engine::Registration<M> registration("InterestitialsManager", [](auto& t) {
  t.field("interAdClosed", &M::interAdClosed)
      .field("AdNetworkAdAvailable", &M::AdNetworkAdAvailable)
      .field("MediationAdAvailable", &M::MediationAdAvailable)
      .field("DoubleAdAvailable", &M::DoubleAdAvailable)
      .field("showDoubleAd", &M::showDoubleAd)
      .field("retryAttempt", &M::retryAttempt)
      .field("retryDelay", &M::retryDelay)
      .read_only("shownCount", &M::shownCount)
      .read_only("lastShownPlacement", &M::lastShownPlacement)
      .op("ShowInterestitial", [](M& m) { m.ShowInterestitial(nullptr); })
      .op("isInterestitialReadyToShow", &M::isInterestitialReadyToShow)
      .op("loadInterestitials", &M::loadInterestitials)
      .op("loadAdNetworkInterAd", &M::loadAdNetworkInterAd)
      .op("loadMediationAd", &M::loadMediationAd);
});
}  // namespace

engine::Published<InterestitialsManager> InterestitialsManager::instance_;

InterestitialsManager* InterestitialsManager::Instance() { return published_or_found(instance_); }

Revora* InterestitialsManager::facade() const { return game_object().root().get<Revora>(); }

void InterestitialsManager::log(std::string_view msg) const {
  if (Revora* f = facade()) f->log(msg);
}

void InterestitialsManager::on_create() { set_up_ = publish_unless_duplicate(instance_, *this); }

void InterestitialsManager::on_start() {
  // A duplicate does not subscribe, so an SDK event is not counted, reported or answered twice.
  if (!set_up_) return;
  platform::MediationAdEvents& events = platform::MediationSdk::of(world()).interstitial_events;
  events.loaded.add([this](const std::string& unit, const platform::AdInfo&) { on_mediation_loaded(unit); }, this);
  events.load_failed.add(
      [this](const std::string& unit, const platform::ErrorInfo& error) { on_mediation_load_failed(unit, error); },
      this);
  events.displayed.add(
      [this](const std::string& unit, const platform::AdInfo&) {
        if (unit_of(unit) == Unit::Other) return;
        count_shown();
        log("InterHandleAdOpening event received");
      },
      this);
  events.clicked.add(
      [this](const std::string& unit, const platform::AdInfo& info) {
        if (unit_of(unit) != Unit::Other) report_mediation(AdStatus::AdClick, &info);
      },
      this);
  events.revenue_paid.add(
      [this](const std::string& unit, const platform::AdInfo& info) {
        if (unit_of(unit) != Unit::Other) on_mediation_revenue(info);
      },
      this);
  events.hidden.add([this](const std::string& unit, const platform::AdInfo&) { on_mediation_hidden(unit); }, this);
  events.display_failed.add([this](const std::string& unit, const platform::ErrorInfo&,
                                   const platform::AdInfo&) { on_mediation_display_failed(unit); },
                            this);
  log("Mediation Callbacks Added.");
}

void InterestitialsManager::on_update() {
  if (!interAdClosed) return;
  // Cleared before the callback runs, so a close signalled during the callback is kept for the
  // following frame instead of being wiped.
  interAdClosed = false;
  run_close_callback();
}

// Taken out before it runs, so a callback that stores a new one for the next close keeps it.
void InterestitialsManager::run_close_callback() {
  Callback callback = std::move(InterAdClosedCallBack);
  // A moved-from std::function has an unspecified value; without this line the next close could
  // run the old callback again.
  InterAdClosedCallBack = nullptr;
  run_game_callback(world(), callback, kInterFailure);
}

void InterestitialsManager::count_shown() {
  ++shown_count_;
  // The placement is read when the ad opens, not when it was requested, so a change in between
  // shows up here.
  if (const Revora* f = facade()) last_shown_placement_ = f->getPlaceholder_Inter();
}

// Compares with the facade's ids at the moment of the event. Without a facade each unit is Other
// and its event is dropped. If both settings held the same id, it would count as First.
InterestitialsManager::Unit InterestitialsManager::unit_of(const std::string& unit_id) const {
  const Revora* f = facade();
  if (!f) return Unit::Other;
  if (unit_id == f->ApplovoinInterestitialUnitID) return Unit::First;
  if (unit_id == f->MediationInterestitialUnitIDWithoutAdNetwork) return Unit::Second;
  return Unit::Other;
}

std::string InterestitialsManager::placement_name() const {
  const Revora* f = facade();
  return f ? to_string(f->getPlaceholder_Inter()) : std::string(kPlaceholderNames[0]);
}

void InterestitialsManager::report_ad_network(AdStatus status, const platform::AdValue* value) {
  if (const Revora* f = facade())
    AnalyticsManager::of(world()).logAdNetworkData(status, AdFormats::Interestitial, f->getPlaceholder_Inter(), value);
}

void InterestitialsManager::report_mediation(AdStatus status, const platform::AdInfo* info) {
  if (const Revora* f = facade())
    AnalyticsManager::of(world()).logMediationAdData(status, AdFormats::Interestitial, f->getPlaceholder_Inter(), info);
}

// ---- Show ----------------------------------------------------------------------------------------

bool InterestitialsManager::ShowInterestitial(Callback InterestitialAdClosedEvent) {
  Revora* f = facade();
  if (!f) return false;
  const std::string name = placement_name();
  const Placeholder* entry = PlaceholderReader::of(world()).getPlceHolderObj(f->getPlaceholder_Inter());
  if (!entry) {
    interTemp.reset();
    log("RV Json Object is Null. Check JSON");
    return false;
  }
  // Copied because on_mediation_hidden() reads the entry long after this call has returned. The
  // reference below points into the copy, so interTemp must not be replaced while this method
  // still uses it.
  interTemp = *entry;
  const AdType& inter = interTemp->Inter;
  if (!inter.Enabled) {
    log("Inter are Disabled from Json for Placeholder: " + name);
    return false;
  }
  // The first allowed session is included: with StartFromSession 3, sessions 1 and 2 are refused
  // and session 3 goes on.
  if (f->SDKsessionNumber < inter.StartFromSession) {
    log("Inters Cannot be Shown Due to Session Number. " + std::to_string(inter.StartFromSession) + "/" +
        std::to_string(f->SDKsessionNumber));
    return false;
  }
  // Stored only after the entry, Enabled and session checks; a refusal further down leaves it
  // waiting for the next close. A null argument keeps whatever callback was stored before.
  if (InterestitialAdClosedEvent) InterAdClosedCallBack = std::move(InterestitialAdClosedEvent);

  platform::MediationSdk& mediation = platform::MediationSdk::of(world());
  // Entered through the flag that on_mediation_hidden() sets after a first-unit close, or directly
  // by a placement on network 3. The branch returns in either case, so neither the first unit nor
  // the ad network is tried in its place.
  if (showDoubleAd || inter.Network == 3) {
    // The double ad goes out whatever the time gate says: it follows the first at once.
    showDoubleAd = false;
    if (!mediation.is_interstitial_ready(f->MediationInterestitialUnitIDWithoutAdNetwork)) {
      log("Double Ad is Not Loaded.");
      return false;
    }
    log("Showing D Ad or Showing MID 3");
    // Paused before the SDK takes the screen. The release comes from the hidden or the
    // display-failed handler, so a new way of showing an ad needs both ends.
    f->pauseOpenAdsTemporarily();
    show_mediation_unit(f->MediationInterestitialUnitIDWithoutAdNetwork);
    return true;
  }

  if (!f->canShowInterBecauseOfTimeCheck()) {
    log("Cannot Show Ads because of time.");
    return false;
  }

  // Network 3 has already returned above, so 2 selects the ad-network SDK and any other value,
  // such as 1, the first mediation unit.
  if (inter.Network == 2) {
    if (ad_network_ready()) {
      f->pauseOpenAdsTemporarily();
      // Set before show(), so that a readiness check made while the ad is up does not destroy it
      // once can_show() turns false.
      adNetworkAdOnScreen_ = true;
      AdNetworkInterestitialAd->show();
      return true;
    }
    log("AdNetwork Inter Ad Failed to Show.");
    report_ad_network(AdStatus::AdFailedToShow);
  } else {
    if (first_unit_ready()) {
      f->pauseOpenAdsTemporarily();
      show_mediation_unit(f->ApplovoinInterestitialUnitID);
      return true;
    }
    log("Mediation Inter Ad Failed to Show.");
    report_mediation(AdStatus::AdFailedToShow);
  }
  // Reached only when the chosen SDK had no ad to show. If a held ad-network ad had gone stale,
  // ad_network_ready() has just cleared its flag, which lets this call request a new one.
  loadInterestitials();
  return false;
}

void InterestitialsManager::show_mediation_unit(const std::string& unit_id) {
  platform::MediationSdk::of(world()).show_interstitial(unit_id, placement_name());
}

// A held ad that can no longer be shown (used, stale) is let go, so the next load is not held
// back by a flag that says an ad is already there; one on screen stays until its close.
bool InterestitialsManager::ad_network_ready() {
  // With nothing held the flag is left as it is, because it can stand for a load still in flight.
  if (!AdNetworkInterestitialAd) return false;
  if (AdNetworkInterestitialAd->can_show()) return true;
  if (adNetworkAdOnScreen_) return false;
  AdNetworkAdAvailable = false;
  forget_ad_network_ad();
  return false;
}

bool InterestitialsManager::first_unit_ready() {
  const Revora* f = facade();
  // Asks the SDK instead of reading MediationAdAvailable, which loadMediationAd() raises before
  // anything has loaded.
  return f && platform::MediationSdk::of(world()).is_interstitial_ready(f->ApplovoinInterestitialUnitID);
}

bool InterestitialsManager::isInterestitialReadyToShow(Placeholders placeholer) {
  const Placeholder* entry = PlaceholderReader::of(world()).getPlceHolderObj(placeholer);
  if (!entry) {
    interTemp.reset();
    return false;
  }
  // This also replaces the entry of the last show, which on_mediation_hidden() consults when it
  // decides on a double ad.
  interTemp = *entry;
  const bool ready = interTemp->Inter.Network == 2 ? ad_network_ready() : first_unit_ready();
  if (!ready) loadInterestitials();
  return ready;
}

// ---- Loading -------------------------------------------------------------------------------------

void InterestitialsManager::loadInterestitials() {
  Revora* f = facade();
  if (!f) return;
  log("Trying to Load Interestitials.");
  const PlaceholderReader& reader = PlaceholderReader::of(world());
  platform::MediationSdk& mediation = platform::MediationSdk::of(world());
  // The flag is raised inside loadAdNetworkInterAd() at the request, so calls made while that load
  // is in flight skip this step.
  if (reader.areInterAdNetwork() && !AdNetworkAdAvailable) {
    report_ad_network(AdStatus::AdRequest);
    loadAdNetworkInterAd();
    log("Call Sent to Load AdNetwork Inter 1");
  }
  // Here the flag is raised by the loaded event, not by this request, so a further call before the
  // answer sends the load again. The second unit below works the same way.
  if (reader.areInterMediation() && !MediationAdAvailable) {
    mediation.load_interstitial(f->ApplovoinInterestitialUnitID);
    report_mediation(AdStatus::AdRequest);
    log("Call Sent to Load Mediation Inter 1");
  }
  if (reader.DoubleAdsEnabled() && !DoubleAdAvailable) {
    mediation.load_interstitial(f->MediationInterestitialUnitIDWithoutAdNetwork);
    report_mediation(AdStatus::AdRequest);
    log("Call Sent to Load Mediation Inter 2");
  }
}

void InterestitialsManager::loadAdNetworkInterAd() {
  Revora* f = facade();
  if (!f) return;
  forget_ad_network_ad();
  // Raised before the request: a failure answered at once must be able to clear it, and setting it
  // afterwards would mark a failed load as available.
  AdNetworkAdAvailable = true;
  platform::AdNetworkSdk::of(world()).load_interstitial(
      f->AdNetworkInterID, make_ad_network_request(world()),
      [this](std::shared_ptr<platform::InterstitialAd> ad, const std::optional<platform::AdError>& error) {
        // An ad that arrives together with an error counts as a failure and is not held.
        if (ad && !error) {
          log("AdNetworkInterHandleAdLoaded event received");
          // Raised again because the failure of another load in flight may have cleared it since
          // the request.
          AdNetworkAdAvailable = true;
          hold(std::move(ad));
          return;
        }
        log("AdNetworkInterHandleFailedToReceiveAd event received with message: " + (error ? error->message : ""));
        AdNetworkAdAvailable = false;
      },
      this);
}

void InterestitialsManager::forget_ad_network_ad() {
  // Reset ahead of the early return, so the on-screen mark cannot outlive the ad it belongs to.
  adNetworkAdOnScreen_ = false;
  if (!AdNetworkInterestitialAd) return;
  AdNetworkInterestitialAd->destroy();  // drops this manager's handlers with it
  AdNetworkInterestitialAd.reset();
}

void InterestitialsManager::hold(std::shared_ptr<platform::InterstitialAd> ad) {
  // Two loads in flight answer in turn; the older ad goes rather than staying loaded unseen.
  forget_ad_network_ad();
  AdNetworkInterestitialAd = std::move(ad);
  platform::InterstitialAd& held = *AdNetworkInterestitialAd;
  held.on_opened.add(
      [this] {
        count_shown();
        log("AdNetworkInterHandleAdOpening event received");
      },
      this);
  held.on_closed.add(
      [this] {
        Revora* f = facade();
        adNetworkAdOnScreen_ = false;
        // Must be cleared before loadInterestitials() below, which would otherwise take the closed
        // ad for an available one and skip the ad-network load.
        AdNetworkAdAvailable = false;
        log("AdNetworkInterHandleAdClosed event received");
        if (f) f->setlastAdShownTime(world().time().now_utc());
        loadInterestitials();
        if (f) f->setAdShowingAtTheMoment(false);
        // Only marks the close; the game's callback runs from on_update(). The mediation close
        // differs and runs it inside the event.
        interAdClosed = true;
        if (f) f->enableOpenAdsWhichWereTemporarilyPaused();
      },
      this);
  held.on_impression_recorded.add([this] { log("AdNetworkInterHandleAdRecorded event received"); }, this);
  held.on_clicked.add(
      [this] {
        log("AdNetworkInterHandleAdClicked event received");
        report_ad_network(AdStatus::AdClick);
      },
      this);
  // No close callback runs on this path. It stays stored until an interstitial does close.
  held.on_failed_to_show.add(
      [this](const platform::AdError& error) {
        log("AdNetworkInterHandleAdFailedToShowAd event received with error: " + error.message);
        if (Revora* f = facade()) f->enableOpenAdsWhichWereTemporarilyPaused();
        // The spent ad is let go, so the next request loads a new one.
        AdNetworkAdAvailable = false;
        forget_ad_network_ad();
      },
      this);
  held.on_paid.add(
      [this](const platform::AdValue& value) {
        // The showing state is raised by the paid event, not by the opening. Without a paid event,
        // the last-shown time changes only at the close.
        if (Revora* f = facade()) {
          f->setlastAdShownTime(world().time().now_utc());
          f->setAdShowingAtTheMoment(true);
        }
        report_ad_network(AdStatus::AdPaid, &value);
        Revora_Attribution::trackAdNetworkRevenue(world(), value, AdFormats::Interestitial);
      },
      this);
}

void InterestitialsManager::loadMediationAd() {
  Revora* f = facade();
  if (!f) return;
  platform::MediationSdk& mediation = platform::MediationSdk::of(world());
  if (!MediationAdAvailable) {
    // Raised at the request, so that a loadInterestitials() call before the answer does not ask
    // for this unit a second time. A failed load clears it again.
    MediationAdAvailable = true;
    mediation.load_interstitial(f->ApplovoinInterestitialUnitID);
    log("Call Sent to Load Mediation Inter For the First Time");
    report_mediation(AdStatus::AdRequest);
  }
  if (PlaceholderReader::of(world()).DoubleAdsEnabled() && !DoubleAdAvailable) {
    mediation.load_interstitial(f->MediationInterestitialUnitIDWithoutAdNetwork);
    report_mediation(AdStatus::AdRequest);
    log("Call Sent to Load Mediation Inter 2 For the First Time");
  }
}

// ---- Mediation events ----------------------------------------------------------------------------
// Events of units that are neither of the two are another caller's business and are ignored.

void InterestitialsManager::on_mediation_loaded(const std::string& unit_id) {
  switch (unit_of(unit_id)) {
    case Unit::First:
      MediationAdAvailable = true;
      log("Mediation Inter Ad Loaded 1");
      break;
    case Unit::Second:
      DoubleAdAvailable = true;
      log("Mediation Inter Ad Loaded 2");
      break;
    case Unit::Other: break;
  }
}

void InterestitialsManager::on_mediation_load_failed(const std::string& unit_id, const platform::ErrorInfo& error) {
  const Unit unit = unit_of(unit_id);
  if (unit == Unit::Other) return;
  log("InterHandleFailedToReceiveAd event received with message: " + error.message);
  if (unit == Unit::First) {
    MediationAdAvailable = false;
    log("Mediation Inter Ad Load Failed 1");
  } else {
    DoubleAdAvailable = false;
    log("Mediation Inter Ad Load Failed 2");
  }
  // The flag cleared above is what makes the delayed loadInterestitials() ask for this unit again.
  // The same call also requests any other ad that is missing by then.
  retry_later();
}

void InterestitialsManager::on_mediation_revenue(const platform::AdInfo& info) {
  AnalyticsManager::of(world()).logAdImpression(info);
  if (Revora* f = facade()) {
    f->setlastAdShownTime(world().time().now_utc());
    f->setAdShowingAtTheMoment(true);
  }
  report_mediation(AdStatus::AdPaid, &info);
  Revora_Attribution::trackMediationRevenue(world(), info, AdFormats::Interestitial);
}

void InterestitialsManager::on_mediation_hidden(const std::string& unit_id) {
  const Unit unit = unit_of(unit_id);
  if (unit == Unit::Other) return;
  Revora* f = facade();
  log("InterHandleAdClosed event received");
  if (f) {
    f->setlastAdShownTime(world().time().now_utc());
    f->setAdShowingAtTheMoment(false);
  }
  // Runs after the showing state is cleared and before any follow-up. A callback that changes the
  // facade's placement therefore decides which entry the double ad below is checked against.
  run_close_callback();
  // Released before the follow-up because a double ad pauses them again in ShowInterestitial(); in
  // the opposite order they would be active during the second ad.
  if (f) f->enableOpenAdsWhichWereTemporarilyPaused();
  // A close of the second unit ends the chain without looking at DoubleAds, so a double ad is not
  // followed by another one.
  if (unit == Unit::Second) {
    DoubleAdAvailable = false;
    loadInterestitials();
    return;
  }
  MediationAdAvailable = false;
  // For example, an entry with Network 1 and DoubleAds set raises the flag here, and the nested
  // show then takes the second unit ahead of the time gate. Its entry, Enabled and session checks
  // still apply. The first unit is requested again when that second ad closes.
  if (interTemp && interTemp->Inter.DoubleAds && interTemp->Inter.Network != 3) {
    showDoubleAd = true;
    log("Showing Double Ads. For " + placement_name());
    ShowInterestitial(nullptr);
  } else {
    log("No Double Ads Enabled." + placement_name());
    loadInterestitials();
  }
}

void InterestitialsManager::on_mediation_display_failed(const std::string& unit_id) {
  const Unit unit = unit_of(unit_id);
  if (unit == Unit::Other) return;
  // The ad never appeared, so app-open ads are released here in place of the close, and the game's
  // callback stays stored.
  if (Revora* f = facade()) f->enableOpenAdsWhichWereTemporarilyPaused();
  if (unit == Unit::First)
    MediationAdAvailable = false;
  else
    DoubleAdAvailable = false;
  retry_later();
}

void InterestitialsManager::retry_later() {
  // Stops at INT_MAX, since incrementing past it would be undefined behaviour.
  if (retryAttempt < INT_MAX) ++retryAttempt;
  // Both units share the counter: if each fails once, the first failure waits 2^1 = 2 seconds and
  // the second 2^2 = 4. From the sixth failure on, the delay is 2^6 = 64.
  retryDelay = std::pow(2.0, std::min(kMaxRetryExponent, retryAttempt));
  world().after_game(retryDelay, [this] { loadInterestitials(); }, this);
}

}  // namespace revora
