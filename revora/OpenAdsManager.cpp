/*
 * Runs the app-open ad flow and leaves the SDK-specific calls to derived classes. SDK callbacks,
 * timers and focus changes mostly raise flags, which on_update() works off in a fixed order. At
 * start-up a timer races the ad: whichever comes first ends the wait, and openAdIsShownOnceOnStart
 * records that it is over. Banners are hidden before a show and restored when the ad closes, fails
 * to present or turns out not to be ready. set_up() has to come first, since on_update() does
 * nothing until the manager is published.
 */
#include "revora/OpenAdsManager.h"

#include <cstdint>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/text/ExactText.h"
#include "platform/services/ConsentService.h"
#include "platform/services/ads/AdNetworkSdk.h"
#include "platform/services/mediation/MediationSdk.h"
#include "revora/AdNetworkBanners.h"
#include "revora/AdNetworkRVInter.h"
#include "revora/InterestitialsManager.h"
#include "revora/MediationBanners.h"
#include "revora/PlaceholderReader.h"
#include "revora/RVManager.h"
#include "revora/Revora.h"

namespace revora {

namespace {

namespace text = engine::text;

constexpr const char* kMediationUserId = "USER_ID";

// Negative when the second time lies before the first, as after the clock is set back. Times 7,900
// ms apart give 7.9.
double seconds_between(const engine::DateTime& from, const engine::DateTime& to) {
  return static_cast<double>(to.unix_ms - from.unix_ms) / 1000.0;
}

}  // namespace

// ---- Set-up and lookups --------------------------------------------------------------------------

void OpenAdsManager::set_up() {
  set_up_ = publish();
  // Gives isAdAvailable() a real time to count from before the first ad has loaded.
  loadTime = world().time().now_utc();
}

// Looked up on the root object at each call; null when the root carries no Revora, so callers test
// it.
Revora* OpenAdsManager::facade() const { return game_object().root().get<Revora>(); }

void OpenAdsManager::log(std::string_view msg) const {
  if (Revora* f = facade()) f->log(msg);
}

const Placeholder* OpenAdsManager::open_ads_entry() const {
  const PlaceholderReader& reader = PlaceholderReader::of(world());
  return reader.getPlceHolderObj(reader.OpenAdPlaceHolder);
}

bool OpenAdsManager::in_bootstrap_scene() const {
  const Revora* f = facade();
  // Without a scene name there is no loading scene to leave.
  return f && !f->SplashSceneName.empty() && f->getcurrentActiveSceneName() == f->SplashSceneName;
}

bool OpenAdsManager::mediation_needed() const {
  const PlaceholderReader& reader = PlaceholderReader::of(world());
  return reader.areBannerMediation() || reader.areInterMediation() || reader.areRewardedMediation();
}

bool OpenAdsManager::ad_network_needed() const {
  const PlaceholderReader& reader = PlaceholderReader::of(world());
  // Rewarded interstitials count here even while disabled: with Network 2 and Enabled false the
  // SDK is still started, but load_after_ad_network_start() asks again with must_be_enabled true
  // and loads none.
  return reader.areBannerAdNetwork() || reader.areInterAdNetwork() || reader.areRewardedAdNetwork() ||
         rewarded_interstitials_on_ad_network(/*must_be_enabled=*/false);
}

bool OpenAdsManager::rewarded_interstitials_on_ad_network(bool must_be_enabled) const {
  const PlaceholderReader& reader = PlaceholderReader::of(world());
  const Placeholder* entry = reader.getPlceHolderObj(reader.RVInterPlaceholder);
  return entry && entry->RVInter.Network == 2 && (entry->RVInter.Enabled || !must_be_enabled);
}

// ---- The per-frame hook --------------------------------------------------------------------------

void OpenAdsManager::on_update() {
  if (!set_up_) return;
  // Each flag in this method is cleared before its work runs, so a flag raised again by that work
  // is kept for a later check.
  if (AdNetworkSDKInnit) {
    AdNetworkSDKInnit = false;
    log("AdNetwork Inited Calling LoadAds.");
    load_after_ad_network_start();
  }
  if (MediationSDKInitted) {
    MediationSDKInitted = false;
    log("Mediation Inited Calling LoadAds.");
    load_after_mediation_start();
  }
  // Takes down the backdrop that present_after_delay() put up, after a close or a failed
  // presentation.
  if (OpenAdDismissed) {
    OpenAdDismissed = false;
    if (Revora* f = facade(); f && f->OpenAdBG) f->OpenAdBG->set_active(false);
  }
  if (CallFromAnalytics_StartOpenAdFuntionality) {
    CallFromAnalytics_StartOpenAdFuntionality = false;
    run_start_up_decision();
  }
  // Tested before flg_showOpenAd: when showOpenAds() finds no fresh ad and raises this flag, the
  // load goes out on the next frame.
  if (flg_LoadOpenAd) {
    flg_LoadOpenAd = false;
    LoadOpenAds();
  }
  if (flg_showOpenAd) {
    flg_showOpenAd = false;
    showOpenAds();
  }
  // A loaded start-up ad raises this together with flg_showOpenAd, so the show call goes first and
  // the scene change follows in the same pass: shouldSetMainMenu, set here, is consumed just
  // below.
  if (flg_stopSceneWaitCoroutines) {
    flg_stopSceneWaitCoroutines = false;
    stopSceneWaitCoroutines();
    shouldSetMainMenu = true;
    report_sdk_start_time();
  }
  if (shouldSetMainMenu) {
    shouldSetMainMenu = false;
    if (Revora* f = facade()) f->setMainmenuScene();
  }
}

// The first loads once an SDK has started. On the manager's own SDK the interstitial loads
// only where the document uses it, and its loads are reported; on the other SDK the
// interstitial loads in any case, unreported. Rewarded videos load, reported, on each SDK the
// document uses for them. Reports carry the rewarded placement.
void OpenAdsManager::load_after_ad_network_start() {
  Revora* f = facade();
  if (!f) return;
  AnalyticsManager& analytics = AnalyticsManager::of(world());
  const PlaceholderReader& reader = PlaceholderReader::of(world());
  const bool own = own_sdk_is_ad_network();
  auto report = [&](AdFormats format) {
    analytics.logAdNetworkData(AdStatus::AdRequest, format, f->getPlaceholder_RV());
  };
  // MediationOpenAds answers false to own_sdk_is_ad_network(), so under it this load skips the
  // document check and goes unreported.
  if (InterestitialsManager* inter = InterestitialsManager::Instance(); inter && (!own || reader.areInterAdNetwork())) {
    if (own) report(AdFormats::Interestitial);
    inter->loadAdNetworkInterAd();
  }
  if (rewarded_interstitials_on_ad_network(/*must_be_enabled=*/true)) {
    f->enabelRVInterAds();
    if (own) report(AdFormats::RewardedInterestitial);
    if (AdNetworkRVInter* rvInter = AdNetworkRVInter::Instance()) rvInter->loadAdNetworkRVInter();
  }
  if (reader.areRewardedAdNetwork()) {
    report(AdFormats::RewardedVideo);
    if (RVManager* rv = RVManager::Instance()) rv->loadAdNetworkRewardedAds();
  }
}

// Mirrors load_after_ad_network_start() with the meaning of own reversed. Rewarded interstitials
// are loaded only there.
void OpenAdsManager::load_after_mediation_start() {
  Revora* f = facade();
  if (!f) return;
  AnalyticsManager& analytics = AnalyticsManager::of(world());
  const PlaceholderReader& reader = PlaceholderReader::of(world());
  const bool own = !own_sdk_is_ad_network();
  auto report = [&](AdFormats format) {
    analytics.logMediationAdData(AdStatus::AdRequest, format, f->getPlaceholder_RV());
  };
  if (InterestitialsManager* inter = InterestitialsManager::Instance(); inter && (!own || reader.areInterMediation())) {
    if (own) report(AdFormats::Interestitial);
    inter->loadMediationAd();
  }
  if (reader.areRewardedMediation()) {
    report(AdFormats::RewardedVideo);
    if (RVManager* rv = RVManager::Instance()) rv->loadMediationRewardedAd();
  }
}

// ---- Start-up ------------------------------------------------------------------------------------

bool OpenAdsManager::shouldShowOpenAdsOnStartUpBasedOnSessionNumber() {
  // With LaunchOpenAdSessionNumber at 3, sessions 1 and 2 give false and session 3 gives true,
  // provided ShowOnLaunch is set. The second log text also covers a missing entry and ShowOnLaunch
  // being off.
  const Placeholder* entry = open_ads_entry();
  const Revora* f = facade();
  // No entry (no document): no start-up ad, rather than a start-up that never ends.
  const bool show = entry && f && f->SDKsessionNumber >= entry->OpenAd.LaunchOpenAdSessionNumber &&
                    entry->OpenAd.ShowOnLaunch;
  log(show ? "Session Check Matched for OpenAds. Should Show OpenAds."
           : "OpenAds are Disabled because of Session Numbers.");
  return show;
}

void OpenAdsManager::run_start_up_decision() {
  if (shouldShowOpenAdsOnStartUpBasedOnSessionNumber()) {
    // The timer starts before the SDKs, so the maximum wait includes their start-up time and ends
    // even if an SDK does not answer.
    startSceneWaitCoroutine();
    start_sdks_for_start_up_ad();
    return;
  }
  start_sdks_at_once();  // loads an ad for later resumes once the manager's own SDK is up
  // Settles start-up without an ad, so request_start_up_ad() would no longer mark a load as the
  // start-up one.
  openAdIsShownOnceOnStart = true;
  world().after_game(kNoStartUpAdSeconds, [this] { shouldSetMainMenu = true; }, this);
  log("Not waiting for OpenAds, Directly Loading Menu.");
}

void OpenAdsManager::request_start_up_ad() {
  const Placeholder* entry = open_ads_entry();
  // The entry is read again because this runs only after the SDK has started. If no launch ad is
  // wanted, the loading scene is released now rather than when the timer runs out.
  if (!entry || !entry->OpenAd.ShowOnLaunch) {
    if (in_bootstrap_scene()) flg_stopSceneWaitCoroutines = true;
    log("Open Ads are disabled. Cannot Show.");
    return;
  }
  if (!isAdAvailable()) {
    // Only asks for the load; on_update() makes the call to LoadOpenAds().
    flg_LoadOpenAd = true;
    if (!openAdIsShownOnceOnStart) mark_start_up_load();  // not once the wait is over
    log("Call sent to load OpenAds.");
  }
}

void OpenAdsManager::startSceneWaitCoroutine() {
  const Revora* f = facade();
  if (!f) return;
  // Cancels an earlier timer first, so two waits cannot run side by side.
  stopSceneWaitCoroutines();
  AdWaitCoroutine = world().after_game(static_cast<double>(f->maxWaitToShowOpenAd), [this] { on_maximum_wait(); }, this);
}

void OpenAdsManager::stopSceneWaitCoroutines() {
  if (AdWaitCoroutine.valid()) world().scheduler().cancel(AdWaitCoroutine);
  AdWaitCoroutine = {};
}

void OpenAdsManager::on_maximum_wait() {
  // The timer has just fired, so its handle is dropped and a later stopSceneWaitCoroutines() has
  // nothing to cancel.
  AdWaitCoroutine = {};
  if (openAdIsShownOnceOnStart) return;  // the ad came in this frame; its stop request is on its way
  // An ad that loads from here on would open over the next scene: it is kept for a resume.
  start_up_wait_over();
  if (!in_bootstrap_scene()) return;
  const Revora* f = facade();
  log("Scene Switched after Waiting for Ad. " + text::of(f ? f->maxWaitToShowOpenAd : 0.0f) + "S");
  shouldSetMainMenu = true;
  report_sdk_start_time();
}

// Ends the start-up claim, not the load itself. The flag keeps request_start_up_ad() from marking
// a new start-up load, and forget_start_up_load() drops the mark on one in flight; an ad that
// still arrives can serve a resume.
void OpenAdsManager::start_up_wait_over() {
  openAdIsShownOnceOnStart = true;
  forget_start_up_load();
}

void OpenAdsManager::report_sdk_start_time() {
  Revora* f = facade();
  // Both the timeout and the stop request lead here, so the latch keeps this to one event per
  // manager. The fraction is cut off: 7.9 seconds is sent as 7.
  if (!f || sdkStartTimeReported_) return;
  sdkStartTimeReported_ = true;
  const double seconds = seconds_between(f->getSDKStartTime(), world().time().now_utc());
  f->logEventWithIntValueParameter("SDKStartTime", "Seconds", static_cast<int>(seconds));
}

// ---- SDK starts ----------------------------------------------------------------------------------

void OpenAdsManager::start_mediation_sdk(bool declare_do_not_sell, std::function<void()> then) {
  Revora* f = facade();
  if (!f) return;
  platform::MediationSdk& sdk = platform::MediationSdk::of(world());
  // User id, age and consent settings are handed over before initialize(), so that the SDK already
  // has them when it starts.
  sdk.set_user_id(kMediationUserId);
  sdk.set_is_age_restricted_user(f->isChildDirected);
  // The answer the consent step obtained, never "granted" on its own authority.
  sdk.set_has_user_consent(platform::ConsentService::of(world()).can_request_ads());
  // A caller that passes false, as MediationOpenAds does, leaves this SDK setting untouched.
  if (declare_do_not_sell) sdk.set_do_not_sell(f->isChildDirected);
  sdk.initialize(
      f->MediationSDKKey.reveal(),
      [this, then = std::move(then)](const platform::SdkConfiguration& config) {
        // On failure neither the flag nor the follow-up is reached, so nothing is loaded; a
        // start-up wait in progress is then ended by its timer.
        if (!config.is_successfully_initialized) {
          log("Mediation SDK did not start; its ads stay unloaded.");
          return;
        }
        platform::MediationSdk& started = platform::MediationSdk::of(world());
        const Revora* now = facade();
        if (now && now->isTestModeEnabled)
          started.show_mediation_debugger();
        else
          started.set_creative_debugger_enabled(false);
        log("Mediation SDK Initted.");
        // The flag brings the interstitial and rewarded loads in on_update(), while the follow-up
        // carries the caller's own app-open request.
        MediationSDKInitted = true;
        if (then) then();
      },
      this);
}

void OpenAdsManager::start_ad_network_sdk(std::function<void()> then) {
  platform::AdNetworkSdk& sdk = platform::AdNetworkSdk::of(world());
  // The handlers change plain flags and scene objects without locks, so ad events have to arrive
  // on the main thread.
  sdk.set_raise_ad_events_on_main_thread(true);
  sdk.initialize(
      [this, then = std::move(then)](const platform::InitializationStatus&) {
        AdNetworkSDKInnit = true;
        if (then) then();
      },
      this);
}

// ---- Availability and show -----------------------------------------------------------------------

bool OpenAdsManager::isAdAvailable() {
  // An ad must be both held and younger than kFreshHours. One loaded 90 minutes ago gives 5,400
  // seconds, or 1.5 hours; an age of exactly kFreshHours already counts as stale.
  const bool held = holds_open_ad();
  const double hours = seconds_between(loadTime, world().time().now_utc()) / 3600.0;
  log("IsOpenAdAvailable Values: " + text::of(hours));
  log(held ? "OpenAd is not Null." : "OpenAd is Null.");
  return held && hours < kFreshHours;
}

void OpenAdsManager::showOpenAds() {
  if (!isAdAvailable()) {
    // The replacement is not shown when it arrives, unless a start-up ad is awaited:
    // on_open_ad_loaded() otherwise just keeps it for a later show.
    flg_LoadOpenAd = true;
    log("Open Ad is not Available at the moment.");
    return;
  }
  log("Open Ad Show call Started.");
  if (isShowingOpenAd) {
    log("Open Ad Not Available, Already Showing. Returning.");
    return;
  }
  // From here on, each way out has to reach restore_banners(): closing, failing to present, or
  // finding no ad ready after the delay.
  hide_banners_for_ad();
  // Real time: the ad must come up even while the game's time stands still.
  world().after_real(kShowDelaySeconds, [this] { present_after_delay(); }, this);
}

void OpenAdsManager::present_after_delay() {
  // Reported before the readiness test, so an attempt that finds no ad ready counts as a request
  // too.
  report_request();
  // Tested again because the ad's state may have changed during the delay. The backdrop goes up
  // only when an ad is about to be presented, since OpenAdDismissed, which takes it down, is
  // raised by that ad's events.
  if (can_present()) {
    if (Revora* f = facade(); f && f->OpenAdBG) f->OpenAdBG->set_active(true);
    present();
    return;
  }
  log(not_ready_text());
  // No ad came up, so nothing will bring the banners back later.
  restore_banners();
}

void OpenAdsManager::hide_banners_for_ad() {
  Revora* f = facade();
  if (!f) return;
  // Marks only banners that are up right now, so restore_banners() does not bring back one the
  // game had hidden itself. The marks are never cleared here, so a second attempt with the banners
  // already hidden keeps them.
  if (f->getbannerBeingShown()) {
    f->setOpenAdCheck_BannerBeingShown(true);
    f->hideBanner();
  }
  if (f->getBigbannerBeingShown()) {
    f->setOpenAdCheck_BigBannerBeingShown(true);
    f->hideBigBanner();
  }
}

void OpenAdsManager::restore_banners() {
  Revora* f = facade();
  if (!f) return;
  AdNetworkBanners* adNetwork = AdNetworkBanners::Instance();
  MediationBanners* mediation = MediationBanners::Instance();
  // The mark is cleared as the banner is asked for, so a second call does not show it again. Size
  // and positions come from whichever banner managers are live, with fixed defaults for a missing
  // one.
  if (f->getOpenAdCheck_BannerBeingShown()) {
    f->setOpenAdCheck_BannerBeingShown(false);
    f->ShowBanner(f->getPlaceholder_Banner(),
                  adNetwork ? adNetwork->CurrentSimpleBannerSize : platform::AdSize::banner(),
                  adNetwork ? adNetwork->CurrentSimpleBannerPosition : platform::AdNetworkPosition::Top,
                  mediation ? mediation->CurrentSimpleBannerPosition : platform::MediationPosition::TopCenter);
  }
  if (f->getOpenAdCheck_BigBannerBeingShown()) {
    f->setOpenAdCheck_BigBannerBeingShown(false);
    f->showBigBanner(f->getPlaceholder_BigBanner(),
                     adNetwork ? adNetwork->CurrentBigBannerPosition : platform::AdNetworkPosition::BottomRight,
                     mediation ? mediation->CurrentBigBannerPosition : platform::MediationPosition::BottomRight);
  }
}

// ---- App-open ad events --------------------------------------------------------------------------

void OpenAdsManager::on_open_ad_loaded(engine::DateTime loadedAt) {
  // Stored for start-up and resume ads alike, because isAdAvailable() measures age from it. A
  // resume ad needs nothing more and waits for the next show request.
  loadTime = loadedAt;
  if (!start_up_ad_awaited()) return;
  // Shown at once; in the same frame the next scene is let in behind it.
  flg_stopSceneWaitCoroutines = true;
  openAdIsShownOnceOnStart = true;
  flg_showOpenAd = true;
}

void OpenAdsManager::on_open_ad_load_failed(const std::string& message) {
  log("Failed to load the open ad. (reason: {0}) " + message);
  // A failed resume load is only logged. A failed start-up load ends the wait at once instead of
  // leaving the player in the loading scene until the timer runs out.
  if (!start_up_ad_awaited()) return;
  flg_stopSceneWaitCoroutines = true;
  start_up_wait_over();
}

void OpenAdsManager::on_open_ad_presented() {
  isShowingOpenAd = true;
  log("Displayed app open ad");
}

void OpenAdsManager::on_open_ad_closed() {
  log("Closed app open ad");
  isShowingOpenAd = false;
  if (Revora* f = facade()) {
    engine::DateTime last = world().time().now_utc();
    // With adTimerInter at 45, a start-up ad closed at 12:00:45 stores 12:00:00, while any other
    // open ad stores its closing time. checkForOpenAdsOnStateChanged() measures its interval from
    // the same value.
    if (flg_temp) {
      // After the start-up ad an interstitial may follow at once.
      flg_temp = false;
      last.unix_ms -= std::int64_t{f->adTimerInter} * 1000;
    }
    f->setlastAdShownTime(last);
  }
  restore_banners();
  OpenAdDismissed = true;
  // The next ad is requested only where repeated open ads are allowed, and through the flag, so
  // on_update() makes the load call.
  if (Revora* f = facade(); f && f->getShowMultipleOpenAds())
    world().after_game(kReloadAfterCloseSeconds, [this] { flg_LoadOpenAd = true; }, this);
}

void OpenAdsManager::on_open_ad_failed_to_present(const std::string& message) {
  log("Failed to present the ad (reason: {0}) " + message);
  flg_temp = false;  // that ad is gone
  restore_banners();
  // With no ad left to cover the loading scene, the next scene is let in. The last-ad time stays
  // as it was, because no ad was seen.
  if (in_bootstrap_scene()) flg_stopSceneWaitCoroutines = true;
  OpenAdDismissed = true;
}

// ---- Resume ads ----------------------------------------------------------------------------------

void OpenAdsManager::checkForOpenAdsOnStateChanged(bool focus) {
  Revora* f = facade();
  if (!f) return;
  const Placeholder* entry = open_ads_entry();
  const double sinceLastAd = seconds_between(f->getlastAdShownTime(), world().time().now_utc());
  const bool paused = f->isOpenAdsPaused();
  // Every condition has to hold, and the interval must be exceeded, not just met. With
  // ResumeOpenAdSessionNumber at 2, session 1 is refused however long ago the last ad was, and a
  // missing entry refuses every session.
  const bool resumeTest = sinceLastAd > kResumeIntervalSeconds && !paused && entry &&
                          f->SDKsessionNumber >= entry->OpenAd.ResumeOpenAdSessionNumber;
  log("Pause OpenAds Value is:" + text::of(paused) + " & LastAdShow Time: " + text::of(sinceLastAd));
  const bool resumeAllowed = focus && f->getShowMultipleOpenAds();
  const bool noAdShowing = !f->getAdShowingAtTheMoment();
  if (resumeAllowed && resumeTest && noAdShowing) {
    // The show starts in on_update(), after the placement below is set, so reports that read the
    // facade's open-ad placement carry Revive. If no fresh ad is held, showOpenAds() turns this
    // request into a load.
    flg_showOpenAd = true;
    f->setPlaceholder_OpenAd(Placeholders::Revive);
    log("Showing OpenAd on State Changed.");
    return;
  }
  log("Cannot Show Open Ads on State Changed." + text::of(resumeAllowed) + " : " + text::of(resumeTest) + " : " +
      text::of(noAdShowing));
}

}  // namespace revora
