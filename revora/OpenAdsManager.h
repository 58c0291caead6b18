#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "revora/AnalyticsManager.h"

namespace revora {

class Revora;
struct Placeholder;

// What the two app-open-ad managers (`AdNetworkOpenAds`, `MediationOpenAds`) share: the
// hand-over from the start-up gate, the start of both advertising SDKs and their first loads,
// the wait for a start-up ad, and app-open ads on resume. Each manager is a component of the
// package root; the "OpenAds" entry of the placement document picks the one that runs.
//
// SDK answers only set the request flags below; the per-frame hook acts on them, in this order:
//   1. the ad-network SDK has started: its first interstitial, rewarded-interstitial and
//      rewarded loads;
//   2. the mediation SDK has started: its first interstitial and rewarded loads;
//   3. an app-open ad was dismissed: the backdrop (OpenAdBG) goes;
//   4. the start request from the gate: the start-up decision;
//   5. load an app-open ad;
//   6. show it;
//   7. stop waiting for the start-up ad ("SDKStartTime" is sent, once per run);
//   8. let the next scene activate.
//
// The start-up decision: with ShowOnLaunch and a session number from LaunchOpenAdSessionNumber
// on, the manager's own SDK starts first and an app-open ad is loaded; the next scene activates
// as soon as it loads (it is shown over the loading scene), fails, or maxWaitToShowOpenAd scaled
// seconds have passed. Otherwise both SDKs start at once, an ad is loaded for later resumes and
// the next scene activates after kNoStartUpAdSeconds. Once the wait is over, a start-up ad that
// loads late is kept for a resume rather than shown over the next scene.
//
// Resume ads: an ad younger than kFreshHours (by its load time) is shown when focus comes back
// more than kResumeIntervalSeconds after the last full-screen ad, with the open-ad pause off
// and the session number from ResumeOpenAdSessionNumber on. Banners on screen are hidden for the
// ad and shown again when it has gone (or could not be shown).
class OpenAdsManager : public engine::Component {
 public:
  using AdFormats = AnalyticsManager::AdFormats;
  using AdStatus = AnalyticsManager::AdStatus;

  // An app-open ad older than this counts as unavailable.
  static constexpr double kFreshHours = 4.0;
  // Real seconds between the show call and the ad's presentation (banners are gone by then).
  static constexpr double kShowDelaySeconds = 0.2;
  // Scaled seconds until the next scene activates when no start-up ad is wanted.
  static constexpr double kNoStartUpAdSeconds = 5.0;
  // Scaled seconds after a close until the next ad is loaded, with resume ads on.
  static constexpr double kReloadAfterCloseSeconds = 1.0;
  // Seconds since the last full-screen ad before a resume ad may show (not adTimerInter).
  static constexpr double kResumeIntervalSeconds = 30.0;

  // ---- Requests and state ---------------------------------------------------------------------
  // Set by the start-up gate.
  bool CallFromAnalytics_StartOpenAdFuntionality = false;
  // Set when the SDK has started; the per-frame hook makes the first loads.
  bool AdNetworkSDKInnit = false;
  bool MediationSDKInitted = false;
  // The start-up ad has been handled: shown, failed, timed out or not wanted.
  bool openAdIsShownOnceOnStart = false;
  // The maximum-wait timer of the start-up ad.
  engine::DelayedCall AdWaitCoroutine;
  bool flg_LoadOpenAd = false;
  bool flg_showOpenAd = false;
  bool flg_stopSceneWaitCoroutines = false;
  bool shouldSetMainMenu = false;
  bool OpenAdDismissed = false;
  bool isShowingOpenAd = false;
  // When the held app-open ad finished loading (UTC).
  engine::DateTime loadTime;
  // The held app-open ad comes from the start-up load: its close lets an interstitial follow at
  // once.
  bool flg_temp = false;

  void on_update() override;

  // Requests an app-open ad of this manager's SDK.
  virtual void LoadOpenAds() = 0;
  // Shows the held ad after kShowDelaySeconds (real), hiding the banners for it; without a
  // fresh ad, asks for a load instead.
  void showOpenAds();
  // The facade's focus handler: shows a resume ad when the rules allow it.
  void checkForOpenAdsOnStateChanged(bool focus);
  // The maximum-wait timer of the start-up ad.
  void startSceneWaitCoroutine();
  void stopSceneWaitCoroutines();
  // A start-up ad is wanted: ShowOnLaunch, and the session number has reached
  // LaunchOpenAdSessionNumber.
  bool shouldShowOpenAdsOnStartUpBasedOnSessionNumber();
  // A fresh app-open ad is held (ad network) or ready (mediation).
  bool isAdAvailable();

 protected:
  OpenAdsManager() = default;
  OpenAdsManager(const OpenAdsManager&) = default;

  Revora* facade() const;
  void log(std::string_view msg) const;
  // The "OpenAds" entry, or null without a document.
  const Placeholder* open_ads_entry() const;
  // The loading (bootstrap) scene is the active one.
  bool in_bootstrap_scene() const;
  bool start_up_ad_awaited() const { return in_bootstrap_scene() && !openAdIsShownOnceOnStart; }

  // Which SDKs the document needs besides the manager's own.
  bool mediation_needed() const;
  bool ad_network_needed() const;
  // The "RVInters" entry puts rewarded interstitials on the ad-network SDK (enabled or not).
  bool rewarded_interstitials_on_ad_network(bool must_be_enabled) const;

  // SDK starts. The mediation SDK is told the consent service's answer; `do_not_sell` is
  // declared when given. `then` runs once the SDK has started, after its started flag is set.
  void start_mediation_sdk(bool declare_do_not_sell, std::function<void()> then = {});
  void start_ad_network_sdk(std::function<void()> then = {});

  // The waiting path, after the manager's own SDK has started: the ShowOnLaunch test and the
  // start-up load.
  void request_start_up_ad();
  // The path without a start-up ad, after the manager's own SDK has started.
  void request_ad_for_later() { flg_LoadOpenAd = true; }

  // Events of the app-open ad, shared by both SDKs.
  void on_open_ad_loaded(engine::DateTime loadedAt);
  void on_open_ad_load_failed(const std::string& message);
  void on_open_ad_presented();
  void on_open_ad_closed();
  void on_open_ad_failed_to_present(const std::string& message);

  // ---- What each manager does its own way -----------------------------------------------------
  virtual bool publish() = 0;
  // An app-open ad is held (ad network) or reported ready (mediation), whatever its age.
  virtual bool holds_open_ad() = 0;
  // After the show delay: whether the ad can still be presented, and presenting it.
  virtual bool can_present() = 0;
  virtual void present() = 0;
  virtual const char* not_ready_text() const = 0;
  virtual void report_request() = 0;
  virtual void mark_start_up_load() = 0;
  // The start-up wait ended without this ad: forget that a load was the start-up one.
  virtual void forget_start_up_load() { flg_temp = false; }
  // Both SDKs without a start-up ad (an ad for later resumes is loaded once the manager's own
  // SDK has started: the mediation SDK refuses loads before), or the manager's own SDK first
  // for one.
  virtual void start_sdks_at_once() = 0;
  virtual void start_sdks_for_start_up_ad() = 0;
  // The manager's own SDK: its loads are reported and made only where the document uses it.
  virtual bool own_sdk_is_ad_network() const = 0;

 private:
  void run_start_up_decision();
  void load_after_ad_network_start();
  void load_after_mediation_start();
  void present_after_delay();
  void stop_waiting_for_start_up_ad();
  void on_maximum_wait();
  void start_up_wait_over();
  void report_sdk_start_time();
  void hide_banners_for_ad();
  void restore_banners();

  bool sdkStartTimeReported_ = false;
  bool set_up_ = false;

 protected:
  // Publishes the manager (not in a copy of the tree on its way out) and stamps loadTime.
  void set_up();
  bool is_set_up() const { return set_up_; }
};

}  // namespace revora
