#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Statics.h"
#include "platform/services/ads/AdNetworkTypes.h"
#include "platform/services/ads/InterstitialAd.h"
#include "platform/services/mediation/MediationTypes.h"
#include "revora/AnalyticsManager.h"
#include "revora/PlacementDocument.h"
#include "revora/Placeholders.h"

namespace revora {

class Revora;

// Loads and shows interstitials on either SDK: the ad-network unit, and the two mediation units
// (the second one serves the double ad, shown right after the first closes, or alone at a
// placement on network 3). Which SDK serves a placement is the placement document's choice;
// there is no fallback from one SDK to the other.
//
// A component of the package root (`build_revora`). It loads nothing until an SDK has started:
// the app-open managers call loadAdNetworkInterAd() and loadMediationAd() then. Mediation load
// and display failures are retried after 2, 4, 8, 16, 32 and then 64 scaled seconds for good
// (the count is never reset); a failed ad-network load waits for the next request.
class InterestitialsManager : public engine::Behaviour<InterestitialsManager> {
 public:
  using Callback = std::function<void()>;
  using AdFormats = AnalyticsManager::AdFormats;
  using AdStatus = AnalyticsManager::AdStatus;

  // Retry delays double up to 2^kMaxRetryExponent scaled seconds.
  static constexpr int kMaxRetryExponent = 6;

  // The live manager, or null.
  static InterestitialsManager* Instance();

  // The game's close callback, kept until an interstitial closes (also one that a refused show
  // stored: it fires at the next close).
  Callback InterAdClosedCallBack;
  // Set by the ad-network close; the next frame runs the close callback.
  bool interAdClosed = false;
  std::shared_ptr<platform::InterstitialAd> AdNetworkInterestitialAd;
  // An ad-network interstitial is requested or held.
  bool AdNetworkAdAvailable = false;
  // The first mediation unit has loaded (or its first load has been requested).
  bool MediationAdAvailable = false;
  // The second mediation unit has loaded.
  bool DoubleAdAvailable = false;
  // The next show takes the second mediation unit.
  bool showDoubleAd = false;
  // A copy of the entry of the last show or availability request.
  std::optional<Placeholder> interTemp;
  int retryAttempt = 0;
  double retryDelay = 0;  // scaled seconds

  // Interstitials of this manager that opened on screen (either SDK), and the placement the
  // last one was shown for: what a session checks after an outcome asked for one.
  int shownCount() const { return shown_count_; }
  Placeholders lastShownPlacement() const { return last_shown_placement_; }

  void on_create() override;
  // Subscribes to the mediation interstitial events ("Mediation Callbacks Added.").
  void on_start() override;
  // Runs the close callback after an ad-network close.
  void on_update() override;

  // Shows an interstitial of the current placement (the facade's Placeholder_Inter); true when
  // one was handed to an SDK. A refused show keeps a given callback for the next close.
  bool ShowInterestitial(Callback InterestitialAdClosedEvent);
  // Whether the SDK of that placement holds an interstitial; asks for loads when not. Neither
  // the time gate, Enabled nor the session number count here.
  bool isInterestitialReadyToShow(Placeholders placeholer);
  // Requests what is missing on every SDK the document uses.
  void loadInterestitials();
  void loadAdNetworkInterAd();
  // The first loads once the mediation SDK has started.
  void loadMediationAd();

 private:
  enum class Unit { First, Second, Other };

  Revora* facade() const;
  void log(std::string_view msg) const;
  Unit unit_of(const std::string& unit_id) const;
  std::string placement_name() const;
  void report_ad_network(AdStatus status, const platform::AdValue* value = nullptr);
  void report_mediation(AdStatus status, const platform::AdInfo* info = nullptr);
  bool ad_network_ready();
  bool first_unit_ready();
  void show_mediation_unit(const std::string& unit_id);
  void run_close_callback();
  void count_shown();
  void retry_later();
  // The ad-network interstitial and its events.
  void hold(std::shared_ptr<platform::InterstitialAd> ad);
  void forget_ad_network_ad();

  void on_mediation_loaded(const std::string& unit_id);
  void on_mediation_load_failed(const std::string& unit_id, const platform::ErrorInfo& error);
  void on_mediation_revenue(const platform::AdInfo& info);
  void on_mediation_hidden(const std::string& unit_id);
  void on_mediation_display_failed(const std::string& unit_id);

  static engine::Published<InterestitialsManager> instance_;
  bool set_up_ = false;
  // The held ad-network interstitial is on screen: it stays held until its close or failure.
  bool adNetworkAdOnScreen_ = false;
  int shown_count_ = 0;
  Placeholders last_shown_placement_ = Placeholders::Default;
};

}  // namespace revora
