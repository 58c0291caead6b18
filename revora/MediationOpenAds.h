#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Statics.h"
#include "platform/services/mediation/MediationTypes.h"
#include "revora/OpenAdsManager.h"

namespace revora {

// App-open ads on the ad-mediation SDK, and the SDK start-up whenever the "OpenAds" entry does
// not name network 2 (or is missing). The mediation SDK always starts; the ad-network SDK only
// where the document uses it. The unit's readiness is the SDK's, its freshness the time its
// loaded event came.
//
// A component of the package root (`build_revora`); it follows the SDK's app-open events of its
// unit from its start.
class MediationOpenAds : public engine::Behaviour<MediationOpenAds, OpenAdsManager> {
 public:
  // The live manager, or null.
  static MediationOpenAds* Instance();

  // A start-up load is in flight.
  bool flg_loadOpenAdonStartUpForInterLoading = false;

  void on_create() override;
  void on_start() override;
  void LoadOpenAds() override;

 protected:
  bool publish() override;
  bool holds_open_ad() override;
  bool can_present() override;
  void present() override;
  const char* not_ready_text() const override { return "Cannot Show OpenAd, Either its Null of Its Not Loaded."; }
  void report_request() override;
  void mark_start_up_load() override { flg_loadOpenAdonStartUpForInterLoading = true; }
  void forget_start_up_load() override;
  void start_sdks_at_once() override;
  void start_sdks_for_start_up_ad() override;
  bool own_sdk_is_ad_network() const override { return false; }

 private:
  bool is_our_unit(const std::string& unit_id) const;
  void report(AdStatus status, const platform::AdInfo* info = nullptr);
  void start_ad_network_if_needed(bool startUp);
  void on_closed();
  void on_load_failed(const std::string& message);

  static engine::Published<MediationOpenAds> instance_;
};

}  // namespace revora
