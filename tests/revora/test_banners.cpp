/*
 * Drives the small and the big banner through the facade on two simulated ad SDKs and checks what
 * ends up on screen, in the logs and in the revenue figures. A test builds a settings document
 * that assigns the banners to an SDK, starts an AdsRun with it, asks for banners and then lets
 * simulated time pass so that loads, clicks and payments can arrive. Several tests repeat the same
 * steps for both SDKs. The others cover hides that race with loads, sizes and positions, refused
 * requests, and booking revenue without analytics.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/revora/AdsRunFixture.h"

using namespace ads_test;
using platform::AdFormat;
using platform::AdNetworkPosition;
using platform::AdSize;
using platform::MediationFormat;
using platform::MediationPosition;

namespace {

// Both banner kinds on one SDK, with extra members for the small banner.
Document banners_on(int network, Json small_extra = Json::object()) {
  // The network number picks the SDK: 2 is the ad network, 1 is mediation. Only SimpleBanner
  // receives small_extra, so the MedRect slot stays plain even when a test makes the small banner
  // adaptive or expandable.
  Document d = both_sdks();
  d.set("BannerAds", "SimpleBanner", slot(true, network, small_extra));
  d.set("BannerAds", "MedRect", slot(true, network));
  return d;
}

// The facade takes a position for each SDK in one call. The position argument here reaches only
// the ad network one; the mediation position stays TopCenter, so tests that need another call
// ShowBanner themselves.
void show_small(AdsRun& r, AdNetworkPosition position = AdNetworkPosition::Top) {
  r.facade->ShowBanner(Placeholders::Menu, AdSize::banner(), position, MediationPosition::TopCenter);
}
void show_big(AdsRun& r) {
  r.facade->showBigBanner(Placeholders::LevelComplete, AdNetworkPosition::BottomRight, MediationPosition::BottomRight);
}

// Whether a banner of that kind is up on the SDK of `network`.
bool banner_visible(AdsRun& r, int network, AdFormat format, MediationFormat mediation_format,
                    const std::string& mediation_unit) {
  // The ad network lists its visible banners and is searched by format. Mediation is asked for one
  // view by format and unit id, so mediation_unit plays no part in this branch.
  if (network == 2) {
    for (const auto& b : r.ads().visible_banners())
      if (b->format() == format) return true;
    return false;
  }
  // Empty when no view was created. Both flags are needed because a mediation view is already
  // marked visible right after the show call, before its ad has loaded.
  std::optional<platform::MediationSdk::ViewState> v = r.mediation().view(mediation_format, mediation_unit);
  return v && v->visible && v->loaded;
}
bool small_visible(AdsRun& r, int network) {
  return banner_visible(r, network, AdFormat::Banner, MediationFormat::Banner, r.facade->MediationBannerUnitID);
}
bool big_visible(AdsRun& r, int network) {
  return banner_visible(r, network, AdFormat::MediumRectangle, MediationFormat::MRec,
                        r.facade->MediationBigBannerUnitID);
}

// The placeholders are checked before time runs, because they are set by the show call itself,
// while visibility and the shown flags are checked a second later, once the loads have answered.
TEST(Banners, ShownOnEitherSdkTheyLoadAndAreMarkedShown) {
  for (int network : {1, 2}) {
    SCOPED_TRACE(network);
    AdsRun r;
    r.start(banners_on(network));
    show_small(r);
    show_big(r);
    EXPECT_EQ(r.facade->getPlaceholder_Banner(), Placeholders::Menu);
    EXPECT_EQ(r.facade->getPlaceholder_BigBanner(), Placeholders::LevelComplete);
    r.run_seconds(1);
    EXPECT_TRUE(small_visible(r, network));
    EXPECT_TRUE(big_visible(r, network));
    EXPECT_TRUE(r.facade->getbannerBeingShown());
    EXPECT_TRUE(r.facade->getBigbannerBeingShown());
    EXPECT_EQ(r.logged("BannerHandleAdLoaded event received"), 1u);
    EXPECT_EQ(r.logged("BigBannerHandleAdLoaded event received"), 1u);

    r.facade->hideBanner();
    r.facade->hideBigBanner();
    EXPECT_FALSE(small_visible(r, network));
    EXPECT_FALSE(big_visible(r, network));
    EXPECT_FALSE(r.facade->getbannerBeingShown());
    EXPECT_FALSE(r.facade->getBigbannerBeingShown());
    // The hides go to both SDKs; the mediation side logs whether or not it had a banner.
    EXPECT_EQ(r.logged("Hiding BannerAds"), network == 2 ? 2u : 1u);
    // On the ad network two lines are expected, its own and the one from mediation; on mediation
    // only its own, since the ad network side has no banner to hide.
    EXPECT_EQ(r.logged("Hiding BigBannerAds: "), network == 2 ? 2u : 1u);
  }
}

// No time passes between show and hide, so the loads answer after the hide. The banners must then
// stay off screen and earn nothing.
TEST(Banners, HiddenBeforeTheyLoadTheyStayHidden) {
  for (int network : {1, 2}) {
    SCOPED_TRACE(network);
    AdsRun r;
    r.start(banners_on(network));
    show_small(r);
    show_big(r);
    r.facade->hideBanner();
    r.facade->hideBigBanner();
    r.run_seconds(2);
    EXPECT_FALSE(small_visible(r, network));
    EXPECT_FALSE(big_visible(r, network));
    EXPECT_FALSE(r.facade->getbannerBeingShown());
    EXPECT_FALSE(r.facade->getBigbannerBeingShown());
    EXPECT_TRUE(r.analytics_service().events_named("AdPaid").empty()) << "nothing was on screen to pay";
    // The next show clears the remembered hide.
    show_small(r);
    // If the flag survived the new show, the load that follows would be hidden again, as the next
    // test demonstrates.
    EXPECT_FALSE(r.facade->getbannerHideCallSent());
    r.run_seconds(1);
    EXPECT_TRUE(small_visible(r, network));
  }
}

TEST(Banners, ALoadThatAnswersAfterAHideIsHiddenAtOnce) {
  AdsRun r;
  r.start(banners_on(1));
  show_small(r);
  // The hide reaches the SDK's banner only through the flag, as when the other SDK was told.
  r.facade->setbannerHideCallSent(true);
  // The load arrives while the flag is set: the banner is hidden and the flag is cleared, so one
  // remembered hide covers one load.
  r.run_seconds(1);
  EXPECT_FALSE(small_visible(r, 1));
  EXPECT_FALSE(r.facade->getbannerBeingShown());
  EXPECT_FALSE(r.facade->getbannerHideCallSent()) << "spent by the load it hid";
}

TEST(Banners, ShownTwiceOnTheAdNetworkTheFirstViewGoesBeforeTheSecondComes) {
  AdsRun r;
  r.start(banners_on(2));
  show_small(r);
  r.run_seconds(1);
  // The different position tells the second view from the first when the single visible banner is
  // checked.
  show_small(r, AdNetworkPosition::Bottom);
  r.run_seconds(1);
  ASSERT_EQ(r.ads().visible_banners().size(), 1u);
  EXPECT_EQ(r.ads().visible_banners()[0]->position(), AdNetworkPosition::Bottom);
  std::vector<std::string> calls;
  // Keeps only creations and destructions of small banners, each as the action followed by the
  // ad's id, in journal order.
  for (const platform::JournalEntry* e : r.journal().of_service("ads"))
    if (e->what == "create_banner" || (e->what == "destroy" && e->field("format") == "banner"))
      calls.push_back(e->what + " " + e->field("ad"));
  ASSERT_FALSE(calls.empty());
  // Cuts off the "create_banner " prefix to leave the first ad's id. The expected list can then
  // require that this same ad is destroyed before another is created, which rules out two banners
  // overlapping.
  const std::string first = calls.front().substr(std::string("create_banner ").size());
  EXPECT_THAT(calls, ::testing::ElementsAre("create_banner " + first, "destroy " + first,
                                            ::testing::StartsWith("create_banner ")));
}

TEST(Banners, ACollapsibleAdNetworkBannerGetsTheEdgeOfItsPosition) {
  struct Case {
    AdNetworkPosition position;
    std::string extra;  // empty: no extra
  };
  // Corners take the edge they touch, so TopLeft gives "top" and BottomRight gives "bottom".
  // Center touches neither edge and the banner stays an ordinary one.
  const std::vector<Case> cases = {
      {AdNetworkPosition::Top, "top"},         {AdNetworkPosition::Bottom, "bottom"},
      {AdNetworkPosition::TopLeft, "top"},     {AdNetworkPosition::TopRight, "top"},
      {AdNetworkPosition::BottomLeft, "bottom"}, {AdNetworkPosition::BottomRight, "bottom"},
      {AdNetworkPosition::Center, ""},
  };
  AdsRun r;
  r.start(banners_on(2, {{"Expandable", true}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.position));
    show_small(r, c.position);
    const auto* banners = revora::AdNetworkBanners::Instance();
    ASSERT_TRUE(banners->SimpleBannerRequest);
    // For Center, extra() gives an empty string because the key is absent; the size check below
    // confirms that no empty entry was stored.
    EXPECT_EQ(banners->SimpleBannerRequest->extra("collapsible"), c.extra);
    EXPECT_EQ(banners->SimpleBannerRequest->extras.size(), c.extra.empty() ? 0u : 1u);
    r.run_seconds(1);
    EXPECT_EQ(banners->SimplebannerView->is_collapsible(), !c.extra.empty());
  }
  // The line is logged once per show, Center included: seven rows, seven lines.
  EXPECT_EQ(r.logged("Banners are Collapseable"), cases.size());
}

TEST(Banners, SizesAndPositionsFollowTheDocumentAndTheCall) {
  AdsRun r;
  r.start(banners_on(2));
  show_small(r);
  show_big(r);
  revora::AdNetworkBanners& banners = *revora::AdNetworkBanners::Instance();
  EXPECT_EQ(banners.SimplebannerView->size(), AdSize::banner());
  EXPECT_EQ(banners.BigBannerView->size(), AdSize::medium_rectangle());
  EXPECT_EQ(banners.BigBannerView->position(), AdNetworkPosition::BottomRight);
  EXPECT_EQ(r.logged("Showing Custom Size Banner"), 1u);

  AdsRun adaptive;
  adaptive.start(banners_on(2, {{"Adaptive", true}}));
  // Set before the show, because the adaptive size depends on the current orientation. The
  // expected size below is computed under the same orientation.
  adaptive.world.device().orientation = engine::ScreenOrientation::LandscapeLeft;
  show_small(adaptive);
  // Asked for again after the second run has shown its banner, instead of reusing the reference
  // taken during the first run.
  revora::AdNetworkBanners& a = *revora::AdNetworkBanners::Instance();
  EXPECT_EQ(a.SimplebannerView->size(), adaptive.ads().current_orientation_anchored_adaptive_size(AdSize::kFullWidth));
  EXPECT_EQ(a.SimplebannerView->size().kind, AdSize::Kind::AnchoredAdaptive);
  EXPECT_TRUE(a.isCurrentoverRideAnalyticsSize);
  EXPECT_EQ(adaptive.logged("Showing Adaptive Banner"), 1u);
}

TEST(Banners, TheMediationBannerIsBlackUnlessAdaptive) {
  for (bool adaptive : {false, true}) {
    SCOPED_TRACE(adaptive ? "adaptive" : "plain");
    AdsRun r;
    r.start(banners_on(1, {{"Adaptive", adaptive}}));
    r.facade->ShowBanner(Placeholders::GamePlay, AdSize::banner(), AdNetworkPosition::Top,
                         MediationPosition::BottomCenter);
    // No time has passed since the show call, so the position, extras and background seen here are
    // those given when the view was created.
    std::optional<platform::MediationSdk::ViewState> v =
        r.mediation().view(MediationFormat::Banner, r.facade->MediationBannerUnitID);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->position, MediationPosition::BottomCenter);
    EXPECT_TRUE(v->visible);
    // An adaptive banner carries the "adaptive_banner" extra and leaves the background unset; a
    // plain one carries no extras and gets opaque black.
    if (adaptive) {
      EXPECT_THAT(v->extras, ::testing::ElementsAre(std::make_pair(std::string("adaptive_banner"), std::string("true"))));
      EXPECT_FALSE(v->background);
    } else {
      EXPECT_TRUE(v->extras.empty());
      ASSERT_TRUE(v->background);
      EXPECT_EQ(*v->background, engine::Color(0, 0, 0, 1));
      EXPECT_EQ(r.logged("Showing Banner: Size Banner"), 1u);
    }
  }
}

TEST(Banners, AMediationBannerAskedForBeforeTheInitCallIsRemembered) {
  AdsRun r;
  r.start(banners_on(1));
  // Takes back the initialized state after the start, so the facade acts as if the init call had
  // not been made.
  r.facade->setAdsSDKInitialized(false);
  r.facade->ShowBanner(Placeholders::Menu, AdSize::banner(), AdNetworkPosition::Top, MediationPosition::TopRight);
  r.run_seconds(1);
  EXPECT_TRUE(r.facade->getbannerCalledBeforeInit());
  EXPECT_EQ(r.world.log().count("Revora:  Calling Show Banner SDK is not Initialized. Make sure you have called init "
                                "funtion."),
            1u);
  // The request creates no view, even after a second. What is kept is the flag, the placeholder
  // and the mediation position, checked around this line.
  EXPECT_FALSE(r.mediation().view(MediationFormat::Banner, r.facade->MediationBannerUnitID));
  EXPECT_EQ(r.facade->getPlaceholder_Banner(), Placeholders::Menu);
  EXPECT_EQ(revora::MediationBanners::Instance()->CurrentSimpleBannerPosition, MediationPosition::TopRight);
  EXPECT_FALSE(r.world.device().quit_requested()) << "the small banner needs no init call";

  // Comes last because it requests a quit, which would spoil the check above that the small banner
  // does not.
  show_big(r);
  EXPECT_TRUE(r.world.device().quit_requested()) << "the big banner does";
}

TEST(Banners, TheDocumentTheSessionNumberAndTheConnectionRefuse) {
  Document doc = both_sdks();
  doc.set("BannerAds", "SimpleBanner", slot(true, 1, {{"StartFromSession", 2}}));
  doc.set("BannerAds", "MedRect", slot(false, 1));
  AdsRun r;
  r.start(doc);
  // Session 1 is below the required 2, which the log shows as required/current, "2/1".
  r.facade->setSDKsessionNumber(1);
  show_small(r);
  EXPECT_EQ(r.logged("Banners Cannot be Shown Due to Session Number.2/1"), 1u);
  show_big(r);
  EXPECT_EQ(r.logged("MedRect are Disabled from Json"), 1u);
  r.world.device().reachability = engine::NetworkReachability::NotReachable;
  r.facade->setEnableNoInternetCheck(true);
  // Session 2 meets the limit, so the small banner can now be refused only for the missing
  // connection.
  r.facade->setSDKsessionNumber(2);
  show_small(r);
  EXPECT_EQ(r.logged("No Internet to Show Banner Ads"), 1u);
  r.facade->NoInternetDialog->set_active(false);
  // MedRect is still disabled in the document, yet the connection message is expected, so the
  // connection is tested before the document's switch.
  show_big(r);
  EXPECT_EQ(r.logged("No Internet to Show MRect Banner Ads"), 1u);
  EXPECT_FALSE(r.mediation().view(MediationFormat::Banner, r.facade->MediationBannerUnitID));
  EXPECT_FALSE(r.mediation().view(MediationFormat::MRec, r.facade->MediationBigBannerUnitID));
}

TEST(Banners, AClickPausesAppOpenAdsAndStartsTheRelease) {
  for (int network : {1, 2}) {
    SCOPED_TRACE(network);
    AdsRun r;
    // The click is scripted on both SDKs, whichever one the document selects, and before the start
    // so that the first banner gets it.
    r.ads().policy.format(AdFormat::Banner).click.then(true);
    r.mediation().policy.format(MediationFormat::Banner).click.then(true);
    r.start(banners_on(network));
    show_small(r);
    r.run_seconds(2);
    EXPECT_EQ(r.logged("BannerAd Clicked"), 1u);
    EXPECT_TRUE(r.facade->getisBannerClicked());
    EXPECT_TRUE(r.facade->isOpenAdsPaused());
    EXPECT_EQ(r.logged("Call sent to Enable Temporary OpenAds Paused"), 1u);
    // The click fell within the two seconds already run, so after fifteen more the release that it
    // started is over.
    r.run_seconds(15);
    EXPECT_FALSE(r.facade->isOpenAdsPaused());
  }
}

TEST(Banners, MediationBannerRevenueIsBookedWhileAnalyticsIsNotReady) {
  AdsRun r;
  r.start(banners_on(1));
  // Switched off after the start, so the banners still load and pay; only the reporting is
  // blocked.
  revora::AnalyticsManager::of(r.world).AnalyticsOkToUse = false;  // the dependency check failed
  const double before = r.facade->userLevelLTV();
  show_small(r);
  show_big(r);
  r.run_seconds(1);
  const std::vector<const platform::JournalEntry*> paid = r.journal().of_service("mediation");
  double revenue = 0;
  int payments = 0;
  // Adds up the payments that mediation journaled, as the independent figure for the facade's
  // total. Each amount is narrowed to float before it is added as a double, and the comparison
  // allows for tiny rounding differences.
  for (const platform::JournalEntry* e : paid)
    if (e->what == "revenue_paid") {
      revenue += static_cast<double>(static_cast<float>(std::stod(e->field("revenue"))));
      ++payments;
    }
  ASSERT_EQ(payments, 2) << "one payment for each banner kind";
  EXPECT_NEAR(r.facade->userLevelLTV() - before, revenue, 1e-9);
  // The lifetime value has grown although no event went out, so booking revenue must not depend on
  // analytics being ready.
  EXPECT_TRUE(r.analytics_service().events_named("AdPaid").empty()) << "the events wait for analytics";
  EXPECT_TRUE(r.analytics_service().events_named("ad_impression").empty());
}

TEST(Banners, PaymentsAreLoggedAndReported) {
  AdsRun r;
  r.start(banners_on(2));
  show_small(r);
  show_big(r);
  r.run_seconds(1);
  EXPECT_EQ(r.logged("onBannerAdPaid 0.0004 USD"), 1u);
  EXPECT_EQ(r.logged("onBigBannerAdPaid 0.0012 USD"), 1u);
  std::vector<std::string> formats;
  // Joins format and placeholder, as in "Banner@Menu", so that a payment reported under the other
  // banner's placeholder fails. The order is left open, since either banner may pay first.
  for (const platform::AnalyticsEvent* e : r.analytics_service().events_named("AdPaid"))
    formats.push_back(e->parameter("AdFormat")->text() + "@" + e->parameter("Placeholder")->text());
  EXPECT_THAT(formats, ::testing::UnorderedElementsAre("Banner@Menu", "MedRect@LevelComplete"));

  // The second run uses mediation and shows only the small banner, so exactly one ad_impression
  // event is expected.
  AdsRun m;
  m.start(banners_on(1));
  show_small(m);
  m.run_seconds(1);
  ASSERT_EQ(m.analytics_service().events_named("ad_impression").size(), 1u);
  EXPECT_EQ(m.analytics_service().events_named("ad_impression")[0]->parameter("ad_format")->text(), "BANNER");
}

}  // namespace
