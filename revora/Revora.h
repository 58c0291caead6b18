#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/settings/Secret.h"
#include "platform/services/ads/AdNetworkTypes.h"
#include "platform/services/mediation/MediationTypes.h"
#include "revora/AnalyticsManager.h"
#include "revora/PlacementDocument.h"
#include "revora/Placeholders.h"

namespace engine {
class World;
class AsyncSceneLoad;
}

namespace revora {

class OpenAdsManager;

// The one object through which the game reaches advertising, analytics, remote configuration,
// review, update and the connectivity prompt. It sits on the root of the package's object tree
// (`build_revora`), next to the managers of each ad format and service; the first facade
// created keeps that root across scene loads and a later copy removes its own object.
//
// What the facade owns itself: the package settings (scene fields, partly replaced by the
// placement document's "Configs" entry), the run-time state each format reads and writes
// through its get/set pair, connectivity, the pause that keeps app-open ads away from other
// full-screen content, the toast and the package log.
class Revora : public engine::Behaviour<Revora> {
 public:
  using Placeholders = revora::Placeholders;
  using AdNetworkPosition = platform::AdNetworkPosition;
  using MediationPosition = platform::MediationPosition;

  // How long the open-ad pause outlasts its release, in scaled seconds.
  static constexpr double kOpenAdPauseSeconds = 15.0;
  // The game's time scale while the no-connection dialog is up.
  static constexpr float kNoInternetTimeScale = 0.1f;

  // The live facade: the published one, else the one found in the running scene, which is then
  // published and kept across scene loads. Null when there is none.
  static Revora* Instance();

  // ---- Settings (scene fields) ------------------------------------------------------------
  std::string sdkVersion = "Revoras_4.3";
  std::string SplashSceneName;
  std::string MainMenuSceneName;
  bool EnableTelemetry = false;
  bool EnableLogs = true;
  bool DoubleBannerAds = true;
  bool EnableNoInternetCheck = false;
  bool EnableBannerOnInit = false;
  bool isChildDirected = false;
  bool EnableQualityControl = false;
  int adTimerInter = 0;  // seconds
  bool enableAnalyticsLogs = true;
  int UserReviewLevelNo = 3;
  float maxWaitToShowOpenAd = 10.0f;  // seconds
  bool isTestModeEnabled = false;
  bool EnableForceUpdate = true;
  bool EnableAdBreak = false;
  int AdBreakTimer = 60;  // seconds
  bool byPassCutomRateUsDialog = false;
  bool LogAttributionExtraEvents = false;
  int SDKsessionNumber = 0;

  // Ad unit identifiers and the mediation account key: build settings, filled by build_revora.
  // The key stays a Secret: revealed only in the call that starts the mediation SDK.
  std::string AdNetworkOpenAdID;
  std::string AdNetworkBannerID;
  std::string AdNetworkBigBannerID;
  std::string AdNetworkInterID;
  std::string AdNetworkRVideoID;
  std::string AdNetworkRVInterID;
  engine::Secret MediationSDKKey;
  std::string MediationOpenAdID;
  std::string MediationBannerUnitID;
  std::string MediationBigBannerUnitID;
  std::string ApplovoinInterestitialUnitID;
  std::string MediationInterestitialUnitIDWithoutAdNetwork;
  std::string ApplovoinRewardedVideoUnitID;

  // Scene objects, inactive until the package switches them on.
  engine::Ref<engine::GameObject> TelemetryHelperObj;
  engine::Ref<engine::GameObject> OpenAdBG;
  engine::Ref<engine::GameObject> RateUsDialog;
  engine::Ref<engine::GameObject> NoInternetDialog;
  engine::Ref<engine::GameObject> RVInterObj;

  // Publishes the first facade and keeps its root across scene loads (a later one removes its
  // own object), stamps lastAdShownTime, and switches the second analytics service's object on
  // when EnableTelemetry asks for it, handing it the game's remote hook if one was waiting.
  void on_create() override;
  // Per-frame dispatch of what service callbacks requested, in this order: the analytics start,
  // the store-review dialog, the revenue bookings.
  void on_update() override;

  // ---- Settings from the placement document -----------------------------------------------
  // Copies the "Configs" entry's settings onto the facade, in the document's order.
  void apply_config(const AdType& config);

  // ---- Connectivity -------------------------------------------------------------------------
  // True with any network. Without one it is false only while the no-connection dialog is
  // being raised (EnableNoInternetCheck): the dialog shows and time slows to
  // kNoInternetTimeScale. With the check off every ad call proceeds and the SDKs report their
  // own failures.
  bool isInternetAvailable();

  // ---- Init guard -----------------------------------------------------------------------------
  // For the ad calls that need the game's init call: true once it has run. Before it, the call
  // is an integration error of the game: logged, and the application quits.
  [[nodiscard]] bool require_init_call();

  // ---- Open-ad pause ------------------------------------------------------------------------
  // Every show of full-screen content pauses app-open ads; its close or failure releases the
  // pause, which ends kOpenAdPauseSeconds (scaled) after the last release.
  void pauseOpenAdsTemporarily();
  void enableOpenAdsWhichWereTemporarilyPaused();
  bool isOpenAdsPaused() const { return openAdsPaused_; }

  // ---- Review, update, notifications and prompts --------------------------------------------
  // The rate-us decision at a finished level: true when a dialog was opened, the game's own
  // (RateUsDialog) or, with byPassCutomRateUsDialog, the store's sheet at once.
  bool ShowRateUsDialog(int currentGameLevel);
  // The game's own dialog had a good rating: the store's sheet is launched on the next frame.
  void openReviewDialogByGoogle();
  // Stores "userhasreviewed"; non-zero keeps the rate-us dialog away for good.
  void setUserReviewValue(int value);
  // Checks for a flexible in-app update and runs it (AppUpdateManager).
  void startCheckingForAnUpdate();
  // Hides the no-connection dialog and gives the game its full speed back.
  void disableNoInternetDialog();
  // The tracking-authorisation answer: any status but 100 asks for analytics start-up.
  void ATTStatusRecieved(int status);

  // ---- Toast, logging -----------------------------------------------------------------------
  // A short toast on the host activity; nothing without one.
  void _ShowAndroidToastMessage(std::string_view message);
  // The package log: "Revora: " + msg. With EnableLogs off the first message of the run becomes
  // "Revora: All Logs are Disabled" and every later one is dropped.
  void log(std::string_view msg);
  // Either argument may be absent.
  void LogException(const std::exception* e, std::optional<std::string_view> msg);

  // ---- Analytics and remote configuration ------------------------------------------------------
  using AdFormats = AnalyticsManager::AdFormats;
  using AdStatus = AnalyticsManager::AdStatus;
  using LevelStatus = AnalyticsManager::LevelStatus;
  using LevelType = AnalyticsManager::LevelType;
  using LevelFailReason = AnalyticsManager::LevelFailReason;
  using PowerUpNames = AnalyticsManager::PowerUpNames;

  // Scaled seconds after the analytics start at which the backup timer opens the start-up gate.
  static constexpr double kAnalyticsBackupSeconds = 5.0;
  // Store key of the lifetime ad revenue of the install.
  static constexpr const char* kUserLevelLtvKey = "userLevelLTV";

  // The game's events: to the analytics service and, with EnableTelemetry, the second service.
  void logEvent(std::string_view eventName);
  void logEventWithStringValueParameter(std::string_view eventName, std::string_view parameterName,
                                        std::string_view parameterValue);
  void logEventWithIntValueParameter(std::string_view eventName, std::string_view parameterName, int parameterValue);
  void logLevelProgression(LevelStatus levelStatus, LevelType levelType, int LevelNumber,
                           LevelFailReason levelFailReason);
  void logPowerUpUsage(PowerUpNames PowerUpNameStanderdized, std::string_view powerUpNameAsPerGame);

  // Queues a revenue booking; each is booked, in order, by the next frame's hook: added to the
  // lifetime total (stored as "userLevelLTV"), with an event for every threshold it crosses.
  void updateUserLevelLTV(double value, std::string_view format);
  // The lifetime ad revenue of the install, as booked so far (the stored total until then).
  double userLevelLTV();

  // Remote values; their defaults while analytics is not ready.
  std::int64_t getRemoteLong(std::string_view key, std::int64_t DefaultValue);
  bool getRemoteValuebool(std::string_view key, bool DefaultValue);
  double getValueDouble(std::string_view key, double DefaultValue);
  std::string getValueString(std::string_view key, std::string_view DefaultValue);
  // The game's remote hooks: the first may add keys to the defaults before they are applied,
  // the second runs once the remote values have been applied.
  void setAnalyticsRemoteFuntionsForGameLogic(AnalyticsManager::DefaultsHook _customRemoteValuesFuntion,
                                              AnalyticsManager::PullHook PullGameLogicRemoteFuntion);
  // Called when the second service reports updated remote values. Registered before its helper
  // exists, the hook is kept and handed over when the facade switches the helper on.
  void setTelemetryFuntionsForGameLogic(AnalyticsManager::PullHook PullGameLogicRemoteFuntion);

  // Requests the analytics start on the next frame.
  void StartAnalyticsInitializations();
  // The start-up gate: passes once per run; later calls only log.
  void StartOpenAdLogic(std::string_view msg);
  // Which call passed the gate, or none while it is still open.
  const std::optional<std::string>& startUpGatePassedBy() const { return analytics_.gatePassedBy; }
  // Started by the analytics start while the gate is open: opens it after
  // kAnalyticsBackupSeconds (scaled) unless something else did. Never cancelled.
  void startAnalyticsBackupTimer();

 private:
  struct RevenueBooking {
    double value = 0;
    std::string format;
  };
  struct AnalyticsState {
    bool startRequested = false;
    // The lifetime total: read from the store on first use, then kept here.
    bool totalRead = false;
    double previousTotal = 0;
    double userLevelLTV = 0;
    std::vector<RevenueBooking> pendingBookings;
    std::string lastThresholdEvent;
    std::optional<std::string> gatePassedBy;
    engine::DelayedCall backupTimer;
    AnalyticsManager::PullHook pendingTelemetryHook;
    bool telemetryHookHandedOver = false;
  };
  // Per-frame parts: the requested analytics start, then every queued revenue booking.
  void run_requested_analytics_start();
  void book_pending_revenue();
  void book_revenue(const RevenueBooking& booking);
  void read_stored_revenue_total();
  // At creation, once the second service's helper is on: the hook registered before it existed.
  void hand_over_pending_telemetry_hook();
  AnalyticsState analytics_;

 public:
  // Interstitials, rewarded ads and banners
  // ---- Front doors of the ad formats ---------------------------------------------------------
  // Each records the placement as its format's current one (analytics reports carry it), tests
  // connectivity and, where the format needs it, the game's init call, then hands over to the
  // format's manager. A failure inside is logged as "Exception While Showing ..." and the caller
  // sees no effect.
  using AdCallback = std::function<void()>;

  // True when an interstitial was handed to an SDK. A callback stored by a refused show runs at
  // the next interstitial close.
  bool ShowInterestitial(Placeholders placeHolderName, AdCallback interAdClosed = nullptr);
  bool isInterestitialAvailable(Placeholders placeholder);
  // The interval between full-screen ads: more than adTimerInter seconds since lastAdShownTime
  // (UTC). Each answer is logged.
  bool canShowInterBecauseOfTimeCheck();
  // With EnableAdBreak, runs the game's callback every AdBreakTimer scaled seconds (once with
  // runOnlyOnce). A later call replaces the callback and the timer (the earlier timer stops); a
  // throw from the callback is logged and the timer goes on.
  void setAdBreakCallBack(AdCallback YourAdBreakFuntion, bool runOnlyOnce);
  void stopAdBreakLogic();

  // The completion runs once the reward was earned and the ad has closed; the failure callback
  // (optional) when nothing was ready.
  void showRewardedVideoAds(Placeholders placeHolderName, AdCallback rewardedAdCompleted,
                            AdCallback rewardedFailedCallback = nullptr);
  // A rewarded interstitial where the document puts them on the ad-network SDK, else a rewarded
  // video at the same placement.
  void showRVInter(Placeholders placeHolderName, AdCallback rewardedAdCompleted,
                   AdCallback rewardedFailedCallback = nullptr);
  bool isRewardedVideoAvailable(Placeholders placeholder);
  // False while rewarded interstitials are not configured (RVInterObj off).
  bool isRewardedInterestitialAvailble();
  // Switches RVInterObj, and with it the rewarded-interstitial manager, on.
  void enabelRVInterAds();

  // The small banner needs no init call: on the mediation SDK one asked for before it is
  // remembered and shown by the init call. The big banner needs the init call.
  void ShowBanner(Placeholders BannerAdPlaceholderName, platform::AdSize AdNetworkAdsize,
                  AdNetworkPosition AdNetworkAdPosition, MediationPosition bannerPosition);
  void showBigBanner(Placeholders BannerAdPlaceholderName, AdNetworkPosition AdNetworkAdPosition,
                     MediationPosition bannerPosition);
  // Hide on both SDKs.
  void hideBanner();
  void hideBigBanner();

  // ---- Queries ------------------------------------------------------------------------------
  int getSessionNumber() const { return SDKsessionNumber; }
  bool isSDKInitialized() const { return AdsSDKInitialized; }
  bool canShowDoubleBanners() const { return DoubleBannerAds; }

  // ---- Get/set pairs: a getter returns the field, a setter stores its argument ---------------
  bool getEnableLogs() const { return EnableLogs; }
  void setEnableLogs(bool v) { EnableLogs = v; }
  bool getDoubleBannerAds() const { return DoubleBannerAds; }
  void setDoubleBannerAds(bool v) { DoubleBannerAds = v; }
  bool getEnableNoInternetCheck() const { return EnableNoInternetCheck; }
  void setEnableNoInternetCheck(bool v) { EnableNoInternetCheck = v; }
  bool getEnableQualityControl() const { return EnableQualityControl; }
  void setEnableQualityControl(bool v) { EnableQualityControl = v; }
  int getadTimerInter() const { return adTimerInter; }
  void setadTimerInter(int v) { adTimerInter = v; }
  bool getenableAnalyticsLogs() const { return enableAnalyticsLogs; }
  void setenableAnalyticsLogs(bool v) { enableAnalyticsLogs = v; }
  int getUserReviewLevelNo() const { return UserReviewLevelNo; }
  void setUserReviewLevelNo(int v) { UserReviewLevelNo = v; }
  float getmaxWaitToShowOpenAd() const { return maxWaitToShowOpenAd; }
  void setmaxWaitToShowOpenAd(float v) { maxWaitToShowOpenAd = v; }
  bool getisTestModeEnabled() const { return isTestModeEnabled; }
  void setisTestModeEnabled(bool v) { isTestModeEnabled = v; }
  bool getEnableForceUpdate() const { return EnableForceUpdate; }
  void setEnableForceUpdate(bool v) { EnableForceUpdate = v; }
  bool getEnableAdBreak() const { return EnableAdBreak; }
  void setEnableAdBreak(bool v) { EnableAdBreak = v; }
  int getAdBreakTimer() const { return AdBreakTimer; }
  void setAdBreakTimer(int v) { AdBreakTimer = v; }
  bool getbyPassCutomRateUsDialog() const { return byPassCutomRateUsDialog; }
  void setbyPassCutomRateUsDialog(bool v) { byPassCutomRateUsDialog = v; }
  bool getLogAttributionExtraEvents() const { return LogAttributionExtraEvents; }
  void setLogAttributionExtraEvents(bool v) { LogAttributionExtraEvents = v; }
  int getSDKsessionNumber() const { return SDKsessionNumber; }
  void setSDKsessionNumber(int v) { SDKsessionNumber = v; }

  Placeholders getPlaceholder_Banner() const { return Placeholder_Banner; }
  void setPlaceholder_Banner(Placeholders v) { Placeholder_Banner = v; }
  Placeholders getPlaceholder_BigBanner() const { return Placeholder_BigBanner; }
  void setPlaceholder_BigBanner(Placeholders v) { Placeholder_BigBanner = v; }
  Placeholders getPlaceholder_Inter() const { return Placeholder_Inter; }
  void setPlaceholder_Inter(Placeholders v) { Placeholder_Inter = v; }
  Placeholders getPlaceholder_RV() const { return Placeholder_RV; }
  void setPlaceholder_RV(Placeholders v) { Placeholder_RV = v; }
  Placeholders getPlaceholder_RVInter() const { return Placeholder_RVInter; }
  void setPlaceholder_RVInter(Placeholders v) { Placeholder_RVInter = v; }
  Placeholders getPlaceholder_OpenAd() const { return Placeholder_OpenAd; }
  void setPlaceholder_OpenAd(Placeholders v) { Placeholder_OpenAd = v; }
  const engine::DateTime& getlastAdShownTime() const { return lastAdShownTime; }
  void setlastAdShownTime(engine::DateTime v) { lastAdShownTime = v; }
  bool getAdShowingAtTheMoment() const { return AdShowingAtTheMoment; }
  void setAdShowingAtTheMoment(bool v) { AdShowingAtTheMoment = v; }
  bool getisBannerClicked() const { return isBannerClicked; }
  void setisBannerClicked(bool v) { isBannerClicked = v; }
  bool getAdsSDKInitialized() const { return AdsSDKInitialized; }
  void setAdsSDKInitialized(bool v) { AdsSDKInitialized = v; }
  bool getSDKInitCallSent() const { return SDKInitCallSent; }
  void setSDKInitCallSent(bool v) { SDKInitCallSent = v; }
  bool getbannerCalledBeforeInit() const { return bannerCalledBeforeInit; }
  void setbannerCalledBeforeInit(bool v) { bannerCalledBeforeInit = v; }
  bool getbannerBeingShown() const { return bannerBeingShown; }
  void setbannerBeingShown(bool v) { bannerBeingShown = v; }
  bool getBigbannerBeingShown() const { return BigbannerBeingShown; }
  void setBigbannerBeingShown(bool v) { BigbannerBeingShown = v; }
  bool getbannerHideCallSent() const { return bannerHideCallSent; }
  void setbannerHideCallSent(bool v) { bannerHideCallSent = v; }
  bool getbigBannerHideCallSent() const { return bigBannerHideCallSent; }
  void setbigBannerHideCallSent(bool v) { bigBannerHideCallSent = v; }
  bool getOpenAdCheck_BannerBeingShown() const { return OpenAdCheck_BannerBeingShown; }
  void setOpenAdCheck_BannerBeingShown(bool v) { OpenAdCheck_BannerBeingShown = v; }
  bool getOpenAdCheck_BigBannerBeingShown() const { return OpenAdCheck_BigBannerBeingShown; }
  void setOpenAdCheck_BigBannerBeingShown(bool v) { OpenAdCheck_BigBannerBeingShown = v; }
  const std::string& getcurrentActiveSceneName() const { return currentActiveSceneName; }
  void setcurrentActiveSceneName(std::string v) { currentActiveSceneName = std::move(v); }
  const engine::DateTime& getSDKStartTime() const { return SDKStartTime; }
  void setSDKStartTime(engine::DateTime v) { SDKStartTime = v; }

 private:
  static engine::Published<Revora> instance_;

  // ---- Review, update, notifications and prompts (internal) --------------------------------
  // Runs the store-review flow when openReviewDialogByGoogle asked for it; the per-frame hook.
  void run_requested_store_review();
  bool storeReviewRequested_ = false;

  // ---- Run-time state (each field has its get/set pair above) --------------------------------
  // Current placement of each format, read by every analytics report of that format.
  Placeholders Placeholder_Banner = Placeholders::Default;
  Placeholders Placeholder_BigBanner = Placeholders::Default;
  Placeholders Placeholder_Inter = Placeholders::Default;
  Placeholders Placeholder_RV = Placeholders::Default;
  Placeholders Placeholder_RVInter = Placeholders::Default;
  Placeholders Placeholder_OpenAd = Placeholders::Default;
  engine::DateTime lastAdShownTime;  // UTC; the last full-screen ad activity
  bool AdShowingAtTheMoment = false;
  bool isBannerClicked = false;
  bool AdsSDKInitialized = false;
  bool SDKInitCallSent = false;
  bool bannerCalledBeforeInit = false;
  bool bannerBeingShown = false;
  bool BigbannerBeingShown = false;
  bool bannerHideCallSent = false;
  bool bigBannerHideCallSent = false;
  bool OpenAdCheck_BannerBeingShown = false;
  bool OpenAdCheck_BigBannerBeingShown = false;
  std::string currentActiveSceneName;
  engine::DateTime SDKStartTime;  // UTC

  // ---- Internal -------------------------------------------------------------------------------
  // True the first time a run finds no connection, false ever after (a new world starts again).
  bool first_connection_loss();

  bool openAdsPaused_ = false;
  engine::DelayedCall openAdsRelease_;

  // Interstitials, rewarded ads and banners
  // ---- The ad break ---------------------------------------------------------------------------
  engine::Routine ad_break_timer(bool runOnlyOnce);
  AdCallback adBreakCallback_;
  engine::RoutineHandle adBreakHandle_;

 public:
  // Start-up, app-open ads and focus
  // ---- Start-up of the bootstrap scene -------------------------------------------------------
  // In its start hook, in the bootstrap scene (the scene named SplashSceneName), the facade:
  // reads the built-in placement document; loads MainMenuSceneName in the background with its
  // activation held; stamps SDKStartTime; reads the stored revenue total; follows the active
  // scene's name in currentActiveSceneName; forces the start values of its settings; raises the
  // session number ("SDKsessionNumber"); and asks for consent. The consent step's answer (or its
  // absence after kConsentWaitSeconds of real time) asks for the analytics start once, whatever
  // the answer was, so the start-up gate and its backup timer always run. A facade that starts
  // in any other scene, or outside one, runs none of this.
  //
  // Without consent the SDKs hear so: the mediation SDK is told the consent service's answer,
  // and every ad-network request asks for non-personalised ads.

  // Real seconds the start-up waits for the consent service before going on without consent.
  static constexpr double kConsentWaitSeconds = 10.0;

  using InitCallback = std::function<void()>;

  void on_start() override;
  // Ends the following of scene loads.
  void on_disable() override;
  // Focus lost or regained. Regained after the game's init call, with resume ads on in the
  // document and the open-ad pause off, hands over to the chosen app-open-ad manager's resume
  // check.
  void on_application_focus(bool focus) override;

  // The game's init call, once per run: stores the small banner's layout, starts quality
  // control, prepares the store review and (with EnableForceUpdate) checks for an update on
  // Android, sends "SDKInfo", opens the ad front doors, shows a small banner asked for before
  // it (then runs the setSDKInitCallback callback), and reads "EnableNoInternetCheck" from the
  // store. isDefaultBannerAdaptive is not used. A second call does nothing.
  void initRevora(AdNetworkPosition AdNetworkBannerPosition, MediationPosition bannerPosition,
                  bool isDefaultBannerAdaptive);
  // Run by the init call when it shows a banner asked for before it.
  void setSDKInitCallback(InitCallback _sdkInitCallBack);
  // Lets the background load of the next scene activate; the app-open-ad managers call it once
  // the start-up ad has been shown, has failed, has timed out or is not wanted.
  void setMainmenuScene();
  // Resume ads are on: the "OpenAds" entry exists and its ShowOnResume is set.
  bool getShowMultipleOpenAds();
  // The manager the "OpenAds" entry chooses: network 2 the ad-network one, anything else (and
  // no entry) the mediation one. Null when the tree lacks it.
  OpenAdsManager* chosen_open_ads_manager();
  // The background load of the next scene, once the start-up has begun it.
  const std::shared_ptr<engine::AsyncSceneLoad>& background_scene_load() const { return startUp_.sceneLoad; }
  // Whether the init call has run.
  bool init_call_done() const { return startUp_.initCallDone; }

 private:
  // How the consent step ended, as far as the start-up is concerned.
  enum class ConsentEnd { Allowed, Refused, UpdateFailed, FormFailed, NoAnswer };
  struct StartUpState {
    std::shared_ptr<engine::AsyncSceneLoad> sceneLoad;
    int sceneSubscription = 0;
    bool consentSettled = false;
    engine::DelayedCall consentWait;
    bool initCallDone = false;
    InitCallback sdkInitCallback;
  };
  bool in_bootstrap_scene_at_start() const;
  void force_start_values();
  void raise_session_number();
  engine::Routine load_next_scene_in_background();
  void ask_for_consent();
  // The consent step's one outcome: asks for the analytics start (once; later answers add
  // nothing).
  void consent_settled(ConsentEnd end);
  // The start-up gate's hand-over: the chosen manager's start request.
  void request_open_ad_start();
  StartUpState startUp_;
};

// Writes a package line for code that may run without a facade (the placement reader): through
// the world's live facade, so EnableLogs holds, else straight to the world's log with the prefix.
void package_log(engine::World& world, std::string_view msg);

}  // namespace revora
