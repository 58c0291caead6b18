#pragma once
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Statics.h"
#include "platform/services/ads/AdNetworkTypes.h"
#include "platform/services/ads/AppOpenAd.h"
#include "revora/OpenAdsManager.h"

namespace revora {

// App-open ads on the ad-network SDK, and the SDK start-up when the "OpenAds" entry names
// network 2. Waiting for a start-up ad, it starts the ad-network SDK first and the mediation SDK
// after it when the document uses mediation. The held ad's freshness is its own load time.
//
// A component of the package root (`build_revora`).
class AdNetworkOpenAds : public engine::Behaviour<AdNetworkOpenAds, OpenAdsManager> {
 public:
  // The live manager, or null.
  static AdNetworkOpenAds* Instance();

  std::shared_ptr<platform::AppOpenAd> appOpenAd;
  std::optional<platform::AdRequest> adRequest;

  void on_create() override;
  void LoadOpenAds() override;

 protected:
  bool publish() override;
  bool holds_open_ad() override;
  bool can_present() override;
  void present() override;
  const char* not_ready_text() const override { return "App open ad is not ready yet."; }
  void report_request() override;
  void mark_start_up_load() override { flg_temp = true; }
  void start_sdks_at_once() override;
  void start_sdks_for_start_up_ad() override;
  bool own_sdk_is_ad_network() const override { return true; }

 private:
  void hold(std::shared_ptr<platform::AppOpenAd> ad);
  void forget_ad();
  void report(AdStatus status, const platform::AdValue* value = nullptr);

  static engine::Published<AdNetworkOpenAds> instance_;
};

}  // namespace revora
