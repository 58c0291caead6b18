/*
 * Runs two independent ad banners, a small one and a medium rectangle, each with its own view,
 * request and flags. Showing one destroys its previous view, creates a new one, attaches the
 * handlers and then loads; the handlers log, update the flags on the Revora facade and report to
 * analytics. The facade on the root object supplies the ad unit IDs and placements and holds the
 * hide and shown flags, so without it nothing can be shown.
 */
#include "revora/AdNetworkBanners.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/text/ExactText.h"
#include "platform/services/ads/AdNetworkSdk.h"
#include "platform/services/ads/AdSizeText.h"
#include "revora/Revora.h"
#include "revora/Revora_Attribution.h"
#include "revora/internal/AdNetworkRequest.h"
#include "revora/internal/ManagerInstance.h"

namespace revora {

// Reached by name from scenes, scripts and the inspector.
namespace {
using B = AdNetworkBanners;
const engine::Registration<B> registration("AdNetworkBanners", [](auto& t) {
  t.field("CurrentSimpleBannerSize", &B::CurrentSimpleBannerSize)
      .field("CurrentSimpleBannerPosition", &B::CurrentSimpleBannerPosition)
      .field("CurrentBigBannerPosition", &B::CurrentBigBannerPosition)
      .field("isCurrentoverRideAnalyticsSize", &B::isCurrentoverRideAnalyticsSize)
      .op("ShowBanner", &B::ShowBanner)
      .op("showBigBanner", &B::showBigBanner)
      .op("hideBanner", &B::hideBanner)
      .op("hideBigBanner", &B::hideBigBanner);
});
}  // namespace

namespace {

// "onBannerAdPaid 0.0004 USD": the value in whole currency units.
std::string paid_text(const char* prefix, const platform::AdValue& value) {
  return std::string(prefix) + engine::text::of(static_cast<double>(value.value_micros) / 1'000'000.0) + " " +
         value.currency_code;
}

// Takes the owner's pointer by reference, so it is null afterwards and later checks see no banner;
// an empty one is left alone. The explicit destroy() matters because the pointer is shared:
// dropping this reference alone would not end the view if something else held one.
void forget(std::shared_ptr<platform::BannerView>& view) {
  if (!view) return;
  view->destroy();  // drops this manager's handlers with it
  view.reset();
}

}  // namespace

engine::Published<AdNetworkBanners> AdNetworkBanners::instance_;

AdNetworkBanners* AdNetworkBanners::Instance() { return published_or_found(instance_); }

// Looked up at each call and null when the root object has no Revora, so callers must check it.
Revora* AdNetworkBanners::facade() const { return game_object().root().get<Revora>(); }

void AdNetworkBanners::log(std::string_view msg) const {
  if (Revora* f = facade()) f->log(msg);
}

void AdNetworkBanners::on_create() { publish_unless_duplicate(instance_, *this); }

// Analytics entries take their placement from the facade, by format: MedRect uses the big
// banner's, anything else the small one's. The paid handlers pass the value; requests and clicks
// go without.
void AdNetworkBanners::report(AdStatus status, AdFormats format, const platform::AdValue* value) {
  const Revora* f = facade();
  if (!f) return;
  const Placeholders placement =
      format == AdFormats::MedRect ? f->getPlaceholder_BigBanner() : f->getPlaceholder_Banner();
  AnalyticsManager::of(world()).logAdNetworkData(status, format, placement, value);
}

// Corners count as their horizontal edge, so TopLeft gives "top". The centre touches no edge and
// gives nothing, in which case ShowBanner sends the request without the collapsible extra.
std::optional<const char*> AdNetworkBanners::collapsible_edge(Position position) {
  switch (position) {
    case Position::Top:
    case Position::TopLeft:
    case Position::TopRight: return "top";
    case Position::Bottom:
    case Position::BottomLeft:
    case Position::BottomRight: return "bottom";
    case Position::Center: break;
  }
  return std::nullopt;
}

// Both views' on_opened handlers end here; the format tells analytics which banner it was.
void AdNetworkBanners::on_clicked_through(AdFormats format) {
  log("BannerAd Clicked");
  if (Revora* f = facade()) {
    f->pauseOpenAdsTemporarily();
    f->enableOpenAdsWhichWereTemporarilyPaused();
    f->setisBannerClicked(true);
  }
  report(AdStatus::AdClick, format);
}

// ---- Small banner --------------------------------------------------------------------------------

void AdNetworkBanners::ShowBanner(platform::AdSize adSize, Position bannerPosition, bool CanBannerBeCollapseAble,
                                  bool CanBannerBeAdaptive) {
  Revora* f = facade();
  if (!f) return;
  // Cleared before loading because the loaded handler reads it: a value left true by an earlier
  // hideBanner() would hide the new banner as soon as it arrived.
  f->setbannerHideCallSent(false);
  CurrentSimpleBannerSize = adSize;
  isCurrentoverRideAnalyticsSize = CanBannerBeAdaptive;
  CurrentSimpleBannerPosition = bannerPosition;
  platform::AdNetworkSdk& sdk = platform::AdNetworkSdk::of(world());
  if (CanBannerBeAdaptive) {
    // An adaptive banner ignores the size passed in and takes the SDK's full-width size for the
    // current orientation.
    CurrentSimpleBannerSize = sdk.current_orientation_anchored_adaptive_size(platform::AdSize::kFullWidth);
    log("Showing Adaptive Banner");
  } else {
    log("Showing Custom Size Banner");
  }
  // A second call while a banner exists replaces it, so the manager holds at most one small view.
  forget(SimplebannerView);
  SimplebannerView = sdk.create_banner(f->AdNetworkBannerID, CurrentSimpleBannerSize, bannerPosition);
  platform::AdRequest request = make_ad_network_request(world());
  if (CanBannerBeCollapseAble) {
    log("Banners are Collapseable");
    if (std::optional<const char*> edge = collapsible_edge(bannerPosition)) request.add_extra("collapsible", *edge);
  }
  // The copy has to be taken before load(), which is given the request by move.
  SimpleBannerRequest = request;
  // Handlers go on before load() so that no result can come in ahead of them.
  subscribe_small(*SimplebannerView);
  SimplebannerView->load(std::move(request));
  // Counts the request itself, whether or not an ad arrives.
  report(AdStatus::AdRequest, AdFormats::Banner);
}

void AdNetworkBanners::subscribe_small(platform::BannerView& view) {
  view.on_loaded.add(
      [this] {
        log("BannerHandleAdLoaded event received");
        Revora* f = facade();
        if (!f) return;
        // A hide asked for before the ad arrived wins: the banner is hidden, the flag is used up
        // and the banner is not marked as shown.
        if (f->getbannerHideCallSent()) {
          if (SimplebannerView) SimplebannerView->hide();
          f->setbannerHideCallSent(false);
        } else {
          f->setbannerBeingShown(true);
        }
      },
      this);
  view.on_failed_to_load.add(
      [this](const platform::AdError& error) {
        log("BannerHandleFailedToReceiveAd event received with message: " + error.message);
      },
      this);
  view.on_opened.add([this] { on_clicked_through(AdFormats::Banner); }, this);
  view.on_closed.add([this] { log("BannerHandleAdClosed event received"); }, this);
  view.on_paid.add(
      [this](const platform::AdValue& value) {
        log(paid_text("onBannerAdPaid ", value));
        // Attribution gets the revenue even without a facade, whereas log() and report() then do
        // nothing.
        Revora_Attribution::trackAdNetworkRevenue(world(), value, AdFormats::Banner);
        report(AdStatus::AdPaid, AdFormats::Banner, &value);
      },
      this);
}

void AdNetworkBanners::hideBanner() {
  Revora* f = facade();
  if (f) {
    // The flags are set even when no view exists. An existing view is destroyed, not just hidden,
    // so showing a banner again takes a new ShowBanner() and a new load.
    f->setbannerHideCallSent(true);
    f->setbannerBeingShown(false);
  }
  if (SimplebannerView) {
    forget(SimplebannerView);
    log("Hiding BannerAds");
  }
}

// ---- Big banner ----------------------------------------------------------------------------------

void AdNetworkBanners::showBigBanner(Position bigBannerPosition) {
  Revora* f = facade();
  if (!f) return;
  f->setbigBannerHideCallSent(false);
  CurrentBigBannerPosition = bigBannerPosition;
  forget(BigBannerView);
  // The size is fixed here, so there is no adaptive or collapsible choice as in ShowBanner(); the
  // order of steps is the same and matters for the same reasons.
  BigBannerView = platform::AdNetworkSdk::of(world()).create_banner(
      f->AdNetworkBigBannerID, platform::AdSize::medium_rectangle(), bigBannerPosition);
  platform::AdRequest request = make_ad_network_request(world());
  BigBannerRequest = request;
  subscribe_big(*BigBannerView);
  BigBannerView->load(std::move(request));
  report(AdStatus::AdRequest, AdFormats::MedRect);
}

void AdNetworkBanners::subscribe_big(platform::BannerView& view) {
  view.on_loaded.add(
      [this] {
        log("BigBannerHandleAdLoaded event received");
        Revora* f = facade();
        if (!f) return;
        // Works like the small banner's handler but on the big banner's own flags, so hiding one
        // leaves the other alone.
        if (f->getbigBannerHideCallSent()) {
          if (BigBannerView) BigBannerView->hide();
          f->setbigBannerHideCallSent(false);
        } else {
          f->setBigbannerBeingShown(true);
        }
      },
      this);
  view.on_failed_to_load.add(
      [this](const platform::AdError& error) {
        log("BigBannerHandleFailedToReceiveAd event received with message: " + error.message);
      },
      this);
  view.on_opened.add(
      [this] {
        log("BigBannerHandleAdOpened event received");
        on_clicked_through(AdFormats::MedRect);
      },
      this);
  view.on_closed.add([this] { log("BannerHandleAdClosed event received"); }, this);
  view.on_paid.add(
      [this](const platform::AdValue& value) {
        Revora_Attribution::trackAdNetworkRevenue(world(), value, AdFormats::MedRect);
        log(paid_text("onBigBannerAdPaid ", value));
        report(AdStatus::AdPaid, AdFormats::MedRect, &value);
      },
      this);
}

void AdNetworkBanners::hideBigBanner() {
  Revora* f = facade();
  if (f) {
    f->setbigBannerHideCallSent(true);
    f->setBigbannerBeingShown(false);
  }
  if (BigBannerView) {
    forget(BigBannerView);
    log("Hiding BigBannerAds: ");
  }
}

}  // namespace revora
