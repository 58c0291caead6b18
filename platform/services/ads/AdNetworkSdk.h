#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Device.h"
#include "platform/services/ads/AdNetworkPolicy.h"
#include "platform/services/ads/AdNetworkTypes.h"
#include "platform/services/ads/AppOpenAd.h"
#include "platform/services/ads/BannerView.h"
#include "platform/services/ads/InterstitialAd.h"
#include "platform/services/ads/RewardedAd.h"
#include "platform/services/ads/RewardedInterstitialAd.h"

namespace engine {
class World;
class Object;
}

namespace platform {

// The simulated ad-network SDK of one world (`AdNetworkSdk::of(world)`).
//
// Every answer (initialise completion, load completion, ad events) comes through the frame
// loop on a later frame than the call that caused it, at the real time the policy fixes, so it
// runs while the game's time scale is 0 too. Every call and every event is written to the
// journal under the service "ads".
class AdNetworkSdk {
 public:
  static constexpr const char* kService = "ads";

  explicit AdNetworkSdk(engine::World& world);
  ~AdNetworkSdk();
  AdNetworkSdk(const AdNetworkSdk&) = delete;
  AdNetworkSdk& operator=(const AdNetworkSdk&) = delete;

  static AdNetworkSdk& of(engine::World& world);

  AdNetworkPolicy policy;

  // Start-up. Loads work before it too, as they do on the real kind of SDK. A completion linked
  // to an engine object is dropped once that object is destroyed.
  void initialize(std::function<void(const InitializationStatus&)> on_complete, const engine::Object* link = nullptr);
  bool initialized() const { return initialized_; }
  // Recorded; events always come on the main thread here.
  void set_raise_ad_events_on_main_thread(bool on);
  // The published test unit of a format.
  static std::string sample_unit(AdFormat format);

  // Loads. The completion gets the ad, or no ad and the error.
  template <class T>
  using LoadDone = std::function<void(std::shared_ptr<T>, const std::optional<AdError>&)>;
  void load_interstitial(const std::string& unit_id, const AdRequest& request, LoadDone<InterstitialAd> done,
                         const engine::Object* link = nullptr);
  void load_rewarded(const std::string& unit_id, const AdRequest& request, LoadDone<RewardedAd> done,
                     const engine::Object* link = nullptr);
  void load_rewarded_interstitial(const std::string& unit_id, const AdRequest& request,
                                  LoadDone<RewardedInterstitialAd> done, const engine::Object* link = nullptr);
  void load_app_open(const std::string& unit_id, const AdRequest& request, engine::ScreenOrientation orientation,
                     LoadDone<AppOpenAd> done, const engine::Object* link = nullptr);

  // Banners: a medium-rectangle size makes a medium rectangle. A position code outside 0..6 is
  // logged and the banner goes to the top.
  std::shared_ptr<BannerView> create_banner(const std::string& unit_id, AdSize size, AdNetworkPosition position);
  // The anchored adaptive size for the device's orientation; kFullWidth takes the screen width.
  AdSize current_orientation_anchored_adaptive_size(int width) const;

  // The user closes the full-screen ad on screen now, before it has run its course: the close
  // comes on the next frame, with no reward, and the rest of the show is dropped (an ad closed
  // before its opened event opens first). False, and nothing happens, with no ad on screen or
  // one already closing.
  bool close_showing_ad();

  // For tests: ads not destroyed, the banners on screen, the full-screen ad on screen (or null).
  std::size_t live_ads() const;
  std::vector<std::shared_ptr<BannerView>> visible_banners() const;
  const FullScreenAd* showing() const { return showing_; }

 private:
  friend class AdNetworkAd;
  friend class FullScreenAd;
  friend class BannerView;
  using Fields = std::vector<std::pair<std::string, std::string>>;
  struct Play;

  template <class T, class Setup>
  void load_full_screen(AdFormat format, const std::string& unit_id, const AdRequest& request, LoadDone<T> done,
                        Setup setup, const engine::Object* link);
  bool can_show(const FullScreenAd& ad);
  bool expired(const FullScreenAd& ad);
  void present(const std::shared_ptr<FullScreenAd>& ad, std::function<void(const Reward&)> on_reward);
  void play_open(const std::shared_ptr<FullScreenAd>& ad, const std::shared_ptr<Play>& play);
  void play_impression(const std::shared_ptr<FullScreenAd>& ad, const std::shared_ptr<Play>& play);
  void play_click(const std::shared_ptr<FullScreenAd>& ad, const std::shared_ptr<Play>& play);
  void play_finish(const std::shared_ptr<FullScreenAd>& ad, const std::shared_ptr<Play>& play);
  void play_reward(const std::shared_ptr<FullScreenAd>& ad, const std::shared_ptr<Play>& play);
  void stop_showing();

  void banner_load(const std::shared_ptr<BannerView>& banner, AdRequest request);
  // Loads the banner's current request again; `refresh` keeps the shown ad until the answer.
  void banner_fetch(const std::shared_ptr<BannerView>& banner, bool refresh);
  void banner_schedule_refresh(const std::shared_ptr<BannerView>& banner, std::uint64_t generation);
  void banner_show(const std::shared_ptr<BannerView>& banner);
  void banner_hide(BannerView& banner);
  void banner_impression(const std::shared_ptr<BannerView>& banner, std::uint64_t generation);
  void banner_click(const std::shared_ptr<BannerView>& banner, std::uint64_t generation, double stay_seconds);

  void destroy_ad(AdNetworkAd& ad);
  void track(const std::shared_ptr<AdNetworkAd>& ad);
  void later(double seconds, std::function<void()> fn, const engine::Object* link = nullptr);
  void journal(const char* what, Fields fields = {});
  static Fields ad_fields(const AdNetworkAd& ad);
  static ResponseInfo response_info(std::string response_id, const std::string& network, double delay);
  static void add_extras(Fields& fields, const AdRequest& request);
  static void add_value(Fields& fields, const AdValue& value);

  engine::World& world_;
  bool initialized_ = false;
  std::uint64_t next_id_ = 1;
  std::vector<std::weak_ptr<AdNetworkAd>> ads_;
  const FullScreenAd* showing_ = nullptr;
  // The ad on screen and its show, for close_showing_ad.
  std::weak_ptr<FullScreenAd> showing_ad_;
  std::shared_ptr<Play> showing_play_;
};

}  // namespace platform
