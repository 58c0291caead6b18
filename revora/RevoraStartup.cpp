// The facade's start-up in the bootstrap scene, the consent step, the next scene's activation,
// the game's init call and focus changes.
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/text/ExactText.h"
#include "platform/services/ConsentService.h"
#include "platform/services/QualityControl.h"
#include "revora/AdNetworkBanners.h"
#include "revora/AdNetworkOpenAds.h"
#include "revora/MediationBanners.h"
#include "revora/MediationOpenAds.h"
#include "revora/PlaceholderReader.h"
#include "revora/Revora.h"
#include "revora/StoreReviewManager.h"
#include "state/Counter.h"
#include "state/PrefKeys.h"

namespace revora {

namespace {

namespace text = engine::text;

// Review preparation and the update check run on this platform only.
constexpr std::string_view kAndroid = "Android";

}  // namespace

// ---- Start -----------------------------------------------------------------------------------------

bool Revora::in_bootstrap_scene_at_start() const {
  const engine::Scenes& scenes = world().scenes();
  // An empty name means there is no build list, and a negative index means there is no active
  // scene; neither may pass as a match, so they are tested before the names are compared.
  return !SplashSceneName.empty() && scenes.active_index() >= 0 && scenes.active_name() == SplashSceneName;
}

void Revora::on_start() {
  if (instance_.get() != this) return;  // a later copy on its way out
  if (!in_bootstrap_scene_at_start()) {
    log("Start-up skipped: the facade did not start in its bootstrap scene \"" + SplashSceneName + "\".");
    return;
  }
  // The placeholder settings are loaded before anything else in the start-up, since the banner,
  // rewarded and app-open paths look up their entries in this reader.
  PlaceholderReader::of(world()).getfromFile();
  log("Start Method Called.");
  start_routine(load_next_scene_in_background());
  SDKStartTime = world().time().now_utc();
  userLevelLTV();  // reads the stored revenue total
  currentActiveSceneName = SplashSceneName;
  // The handler asks for the active scene instead of using the name it is given, because a scene
  // that has just loaded need not be the active one. The returned number is kept so that
  // on_disable can end the subscription.
  startUp_.sceneSubscription = world().scenes().on_loaded(
      [this](const std::string&, int) { currentActiveSceneName = world().scenes().active_name(); });
  // The resets come before the session number and the consent request. Run later, they could undo
  // values that the answers to these have already set.
  force_start_values();
  raise_session_number();
  ask_for_consent();
}

void Revora::on_disable() {
  // 0 stands for "not subscribed", as in a copy that left on_start early. Setting it back to 0
  // below keeps a second disable from ending the same subscription twice.
  if (startUp_.sceneSubscription == 0) return;
  world().scenes().off_loaded(startUp_.sceneSubscription);
  startUp_.sceneSubscription = 0;
}

// The document's values for these arrive with remote configuration; until then the start-up
// runs with these.
void Revora::force_start_values() {
  DoubleBannerAds = false;
  EnableNoInternetCheck = false;
  AdShowingAtTheMoment = false;
  EnableQualityControl = true;
  // The interstitial interval is measured from the start of the app until a first ad has been
  // shown.
  lastAdShownTime = world().time().now_utc();
  // With an interval of 0 the time check passes as soon as a millisecond has gone by, so
  // interstitials are not held back by time until another value is set.
  adTimerInter = 0;
  enableAnalyticsLogs = true;
  AdsSDKInitialized = false;
  BigbannerBeingShown = false;
  // ShowRateUsDialog compares the game's level with this number for equality.
  UserReviewLevelNo = 3;
  bannerCalledBeforeInit = false;
  bannerHideCallSent = false;
  bigBannerHideCallSent = false;
  bannerBeingShown = false;
  maxWaitToShowOpenAd = 10.0f;
  isTestModeEnabled = false;
  OpenAdCheck_BannerBeingShown = false;
  OpenAdCheck_BigBannerBeingShown = false;
  EnableForceUpdate = true;
  SDKInitCallSent = false;
}

void Revora::raise_session_number() {
  // Happens once per start-up and before any banner can be asked for by the game's init call, so
  // the StartFromSession checks already see the number of this session.
  SDKsessionNumber = game::raise_counter(world().prefs(), game::keys::SDKsessionNumber, SDKsessionNumber);
  log("User Session No is " + text::of(SDKsessionNumber));
}

// ---- The next scene --------------------------------------------------------------------------------

engine::Routine Revora::load_next_scene_in_background() {
  // Waits a frame, so the load request goes out after the rest of on_start has run.
  co_await engine::next_frame();
  // A load that has already been requested is kept; a second one would replace the handle that
  // setMainmenuScene needs.
  if (startUp_.sceneLoad) {
    log("SceneSwitchasyncOperation is Now Null.");
    co_return;
  }
  startUp_.sceneLoad = world().scenes().load_async(MainMenuSceneName);
  // Holds the loaded scene back until setMainmenuScene releases it, which gives consent and the
  // app-open ad time to finish. The load may yield no handle, so it is tested first.
  if (startUp_.sceneLoad) startUp_.sceneLoad->allow_activation = false;
  log("Call sent to load MainMenu");
}

void Revora::setMainmenuScene() {
  if (!startUp_.sceneLoad) {
    log("SceneSwitchasyncOperation is Null ");
    return;
  }
  // Only lifts the hold: a load that is still running goes on, and the scene appears when it is
  // done.
  startUp_.sceneLoad->allow_activation = true;
  log("Call sent to Show MainMenu ");
}

// ---- Consent ---------------------------------------------------------------------------------------

void Revora::ask_for_consent() {
  // A service that never answers must not hold the game in its loading scene.
  startUp_.consentWait = world().after_real(kConsentWaitSeconds, [this] { consent_settled(ConsentEnd::NoAnswer); }, this);
  // The service's answers outlive nothing: a facade gone by then is not called.
  engine::Ref<Revora> self(*this);
  // Two steps follow each other: the consent information is updated, then the form is shown if one
  // is required. Each way out of them ends in consent_settled, so the start-up goes on whatever
  // the service answers.
  platform::ConsentService::of(world()).request_consent_info_update(
      {.tag_for_under_age_of_consent = isChildDirected}, [self](const std::optional<platform::FormError>& error) {
        // The facade is looked up again in each callback, since it may have been removed while the
        // service was working.
        Revora* facade = self.get();
        if (!facade) return;
        if (error) {
          facade->log("Error in OnConsentInfoUpdated " + error->message);
          facade->consent_settled(ConsentEnd::UpdateFailed);
          return;
        }
        platform::ConsentService::of(facade->world())
            .load_and_show_consent_form_if_required([self](const std::optional<platform::FormError>& formError) {
              Revora* f = self.get();
              if (!f) return;
              if (formError) {
                f->world().log().error(formError->message);
                f->consent_settled(ConsentEnd::FormFailed);
                return;
              }
              // No form error does not yet mean consent. Whether ads may be requested is asked
              // separately, after the form has closed, because the player's choice is known only
              // then.
              f->consent_settled(platform::ConsentService::of(f->world()).can_request_ads() ? ConsentEnd::Allowed
                                                                                            : ConsentEnd::Refused);
            });
      });
}

void Revora::consent_settled(ConsentEnd end) {
  // The first ending wins. If the wait runs out and the form is answered a moment later, NoAnswer
  // has already started analytics and the late Allowed returns here, so the start is requested
  // once.
  if (startUp_.consentSettled) return;  // a late answer adds nothing
  startUp_.consentSettled = true;
  // An answer that came in time stops the waiting timer.
  if (startUp_.consentWait.valid()) world().scheduler().cancel(startUp_.consentWait);
  startUp_.consentWait = {};
  switch (end) {
    case ConsentEnd::Allowed: break;
    case ConsentEnd::Refused: log("Consent to ads was refused; starting without personalised ads."); break;
    case ConsentEnd::UpdateFailed:
    case ConsentEnd::FormFailed: log("Consent could not be obtained; starting without personalised ads."); break;
    case ConsentEnd::NoAnswer:
      log("The consent service did not answer within " + text::of(kConsentWaitSeconds) +
          " seconds; starting without personalised ads.");
      break;
  }
  // All five endings arrive here; they differ only in the log text. Refused or failed consent
  // therefore still starts analytics, and through it the path to the next scene.
  StartAnalyticsInitializations();
}

// ---- The start-up gate's hand-over -----------------------------------------------------------------

OpenAdsManager* Revora::chosen_open_ads_manager() {
  // The choice is made afresh on each call, so it follows the configuration if the network
  // changes. The result can be null when the manager is not in the tree, and callers must test it.
  const PlaceholderReader& reader = PlaceholderReader::of(world());
  const Placeholder* entry = reader.getPlceHolderObj(reader.OpenAdPlaceHolder);
  // A missing entry falls through to the mediation manager, like any network other than 2.
  if (entry && entry->OpenAd.Network == 2) return AdNetworkOpenAds::Instance();
  return MediationOpenAds::Instance();
}

void Revora::request_open_ad_start() {
  if (OpenAdsManager* manager = chosen_open_ads_manager()) {
    // The hand-over is only a flag on the manager. From here on the manager is in charge, and this
    // method does not release the next scene itself.
    manager->CallFromAnalytics_StartOpenAdFuntionality = true;
    return;
  }
  // Without the manager no ad starts; the next scene must still come.
  log("The app-open-ad manager is not in the package tree; no ads start.");
  setMainmenuScene();
}

// A missing entry and a switched-off ShowOnResume both give false, with different log texts to
// tell them apart.
bool Revora::getShowMultipleOpenAds() {
  const PlaceholderReader& reader = PlaceholderReader::of(world());
  const Placeholder* entry = reader.getPlceHolderObj(reader.OpenAdPlaceHolder);
  if (!entry) {
    log("OpenAd Json Object is Null. Check JSON");
    return false;
  }
  if (!entry->OpenAd.ShowOnResume) {
    log("OpenAds are Disabled on Resume from Json");
    return false;
  }
  return true;
}

// ---- The game's init call --------------------------------------------------------------------------

void Revora::setSDKInitCallback(InitCallback _sdkInitCallBack) { startUp_.sdkInitCallback = std::move(_sdkInitCallBack); }

void Revora::initRevora(AdNetworkPosition AdNetworkBannerPosition, MediationPosition bannerPosition,
                        bool /*isDefaultBannerAdaptive*/) {
  // Only the first call does the work; later calls return before any setting or position is
  // touched.
  if (startUp_.initCallDone) return;
  world().log().info("SDK VERSION: " + sdkVersion);

  AdNetworkBanners* adNetworkBanners = AdNetworkBanners::Instance();
  MediationBanners* mediationBanners = MediationBanners::Instance();
  // The positions are stored before the banner is requested below, and a missing manager is simply
  // skipped.
  if (mediationBanners) mediationBanners->CurrentSimpleBannerPosition = bannerPosition;
  if (adNetworkBanners) {
    adNetworkBanners->CurrentSimpleBannerPosition = AdNetworkBannerPosition;
    adNetworkBanners->CurrentSimpleBannerSize = platform::AdSize::banner();
  }

  if (EnableQualityControl) {
    // The native class may be missing from a build; that is not a started quality control.
    if (platform::QualityControl::create(world()) && platform::QualityControl::start(world()))
      log("QC Started");
    else
      log("QualityControl could not be started; quality control stays off.");
  }
  const bool android = world().device().platform == kAndroid;
  if (android)
    if (StoreReviewManager* review = StoreReviewManager::Instance()) review->loadData();
  // From here a return to the app may show an app-open ad; on_application_focus checks this flag.
  startUp_.initCallDone = true;
  logEventWithStringValueParameter("SDKInfo", "Version", sdkVersion);
  if (!EnableForceUpdate)
    log("App Update is Disabled.");
  else if (android)
    startCheckingForAnUpdate();
  // Both flags are raised before the banner request below, so code that runs from there already
  // reads them as set.
  SDKInitCallSent = true;
  AdsSDKInitialized = true;

  if (EnableBannerOnInit || bannerCalledBeforeInit) {
    log("Show Banner Called Before Init.");
    // The placeholder is the one recorded by an earlier ShowBanner call or the field's own value.
    // Without a network banner manager the plain banner size is used, which is also what the
    // manager was given above.
    ShowBanner(Placeholder_Banner, adNetworkBanners ? adNetworkBanners->CurrentSimpleBannerSize : platform::AdSize::banner(),
               AdNetworkBannerPosition, bannerPosition);
    bannerCalledBeforeInit = false;
    if (startUp_.sdkInitCallback) startUp_.sdkInitCallback();
  }

  // Only a stored 1 turns the check on; a missing key reads as 0. This replaces the false set by
  // force_start_values.
  EnableNoInternetCheck = world().prefs().get_int(game::keys::EnableNoInternetCheck, 0) == 1;
  log("Internet Check Value is " + text::of(EnableNoInternetCheck));
}

// ---- Focus -----------------------------------------------------------------------------------------

void Revora::on_application_focus(bool focus) {
  // A second copy that is about to be removed must not react to focus, or one return to the app
  // would be handled twice.
  if (instance_.get() != this) return;
  if (isBannerClicked) {
    // Coming back from a banner's page: the pause runs its full length from now.
    isBannerClicked = false;
    enableOpenAdsWhichWereTemporarilyPaused();
  }
  if (!focus) {
    log("The App is in Bckground");
    return;
  }
  log("The App is No Longer in Bckground");
  // The pause is tested before the configuration, so a paused return ends without looking anything
  // up.
  if (isOpenAdsPaused()) {
    log("Cannot Show Open Ads because they are Temporarily Disabled.");
    return;
  }
  // Before the game's init call there is no resume ad, so the start-up's own app-open ad is not
  // joined by a second one from a focus change.
  if (!startUp_.initCallDone) return;
  log("Show OpenAds on State Changed.");
  const PlaceholderReader& reader = PlaceholderReader::of(world());
  const Placeholder* entry = reader.getPlceHolderObj(reader.OpenAdPlaceHolder);
  if (!entry) {
    log("OpenAds OnResume Json Object is Null. Check JSON");
    return;
  }
  if (!entry->OpenAd.ShowOnResume) {
    log("OpenAds OnResume are Disabled from Json");
    return;
  }
  // focus is true at this point, because the false case has returned above.
  if (OpenAdsManager* manager = chosen_open_ads_manager())
    manager->checkForOpenAdsOnStateChanged(focus);
  else
    log("The app-open-ad manager is not in the package tree; no resume ad.");
}

}  // namespace revora
