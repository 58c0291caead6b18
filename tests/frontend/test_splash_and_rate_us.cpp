/*
 * Drives the splash video, the loading banner and the rate-us dialog inside a simulated World,
 * then checks the device, the banners, the event journal and the stored preferences. Tests build
 * their objects, advance the world by frames or seconds and only then read results, because a
 * scene switch or a review launch happens on a later frame than the call that asks for it.
 * SplashRun prepares the scene list for most splash tests, while the RateUsDialog fixture starts
 * the package and builds two complete layouts that its tests open through the facade. Where a
 * component reacts to being shown, its object is usually kept inactive until the fields are set.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Device.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/registry/ButtonBinding.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "frontend/rateus/EmptyStarModel.h"
#include "frontend/rateus/RateUSManager.h"
#include "frontend/rateus/RateUsOrientationManager.h"
#include "frontend/splash/LoadingAd.h"
#include "frontend/splash/SplashVideo.h"
#include "revora/StoreReviewManager.h"
#include "state/PrefKeys.h"
#include "tests/revora/AdsRunFixture.h"
#include "tests/revora/PromptsFixture.h"
#include "tests/revora/StartupRunFixture.h"

using namespace engine;
using game::RateUSManager;
using game::SplashVideo;

namespace {

// ---- Splash ---------------------------------------------------------------------------------

// The build list with the splash scene at 1 and a main menu at 2 that says it has loaded.
struct SplashRun {
  // Takes pointers to the brand flags to switch on, so one builder serves any combination. The
  // lambda copies the list because the scene collection keeps it and may run it after the
  // parameter is gone.
  explicit SplashRun(std::vector<bool SplashVideo::*> flags) {
    w.scenes().add("Bootstrap", [](World&) {});
    w.scenes().add("Splash", [flags](World& inner) {
      SplashVideo& splash = inner.create("SplashVideo").add<SplashVideo>();
      for (bool SplashVideo::*flag : flags) splash.*flag = true;
      // Fixed here so that the tests can stop just before and just after the end of the video.
      splash.videoSeconds = 4.0f;
    });
    w.scenes().add("MainMenu", [](World& inner) { inner.create("MenuCanvas"); });
    w.scenes().load(1);
    w.step();  // the switch
  }
  // Scenes are numbered in the order they were added, from 0, so 2 is MainMenu. Adding a scene
  // before it would shift this number.
  bool on_menu() { return w.scenes().active_index() == 2; }

  World w;
};

TEST(Splash, WithNoFlagTheMenuLoadsWithoutAVideo) {
  SplashRun r({});
  r.w.step();  // the splash's first frame asks for the menu
  EXPECT_FALSE(r.w.device().video_playing());
  // Loading takes effect on the step after the request, so the menu is active only now.
  r.w.step();
  EXPECT_TRUE(r.on_menu());
  EXPECT_TRUE(r.w.device().video_name().empty());
}

// The flags are plain bools, so the order in which a row sets them has no effect; only the
// component's own order of brands counts. Rows with several flags list them back to front to show
// this: Dune is set before Brisk, yet Brisk.mp4 plays.
TEST(Splash, TheFirstFlagInOrderPlaysItsVideoThenTheMenuLoads) {
  struct Case {
    std::vector<bool SplashVideo::*> flags;
    const char* video;
  };
  using S = SplashVideo;
  const std::vector<Case> cases = {
      {{&S::aurelSplash}, "Aurel.mp4"},
      {{&S::duneSplash, &S::briskSplash}, "Brisk.mp4"},
      {{&S::elmSplash, &S::cobaltSplash}, "Cobalt.mp4"},
      {{&S::elmSplash}, "Elm.mp4"},
      // Each brand over every one after it: the whole order.
      {{&S::elmSplash, &S::duneSplash, &S::cobaltSplash, &S::briskSplash, &S::aurelSplash}, "Aurel.mp4"},
      {{&S::elmSplash, &S::duneSplash, &S::cobaltSplash, &S::briskSplash}, "Brisk.mp4"},
      {{&S::elmSplash, &S::duneSplash, &S::cobaltSplash}, "Cobalt.mp4"},
      {{&S::elmSplash, &S::duneSplash}, "Dune.mp4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.video);
    SplashRun r(c.flags);
    r.w.step();
    EXPECT_TRUE(r.w.device().video_playing());
    EXPECT_EQ(r.w.device().video_name(), c.video);
    // With a 4-second video, 3.9 seconds stop just short of its end and the further 0.2 reach 4.1,
    // past the end and the scene switch.
    r.w.run_for(3.9);
    EXPECT_FALSE(r.on_menu()) << "the menu waits for the video";
    r.w.run_for(0.2);
    EXPECT_TRUE(r.on_menu());
  }
}

TEST(Splash, ATouchEndsTheVideoEarly) {
  SplashRun r({&SplashVideo::cobaltSplash});
  r.w.run_for(1.0);
  r.w.device().touch_screen();
  // Three of the four seconds are still left, so only the touch can have brought the menu up
  // within two frames.
  r.w.run_frames(2);
  EXPECT_FALSE(r.w.device().video_playing());
  EXPECT_TRUE(r.on_menu());
}

// The whole way from the bootstrap scene: the package's start-up lets the splash scene in,
// the splash plays its video and loads the menu, and the package lives on.
TEST(Splash, FromTheBootstrapSceneThroughTheVideoToTheMenu) {
  startup_test::StartupRun r(startup_test::startup_document(startup_test::open_ads(1, false, false)).text());
  Scenes& scenes = r.world.scenes();
  scenes.add("Bootstrap", [](World& inner) { revora::build_revora(inner); });
  // The video length is left at the component's default here, and the 6-second limit further down
  // has to cover it.
  scenes.add("Splash", [](World& inner) { inner.create("SplashVideo").add<SplashVideo>().duneSplash = true; });
  scenes.add("MainMenu", [](World& inner) { inner.create("MenuCanvas"); });
  scenes.load(0);
  ASSERT_TRUE(r.world.run_until([&] { return scenes.active_index() == 1; }, 30.0));
  // The splash scene has only just become active; its video starts on its first frame, so one more
  // step is needed before looking at the device.
  r.world.step();
  EXPECT_EQ(r.world.device().video_name(), "Dune.mp4");
  EXPECT_TRUE(r.world.device().video_playing());
  ASSERT_TRUE(r.world.run_until([&] { return scenes.active_index() == 2; }, 6.0));
  EXPECT_FALSE(r.world.device().video_playing());
  // The package was built in scene 0 and must survive two scene switches, to the splash and to the
  // menu.
  EXPECT_NE(revora::Revora::Instance(), nullptr);
}

// ---- Loading banner ---------------------------------------------------------------------------

TEST(LoadingBanner, ABigBannerWhileTheOverlayIsUpAndTheStandardOneAfter) {
  // Each pass builds a new AdsRun, so banners from the first network cannot be counted for the
  // second.
  for (int network : {1, 2}) {
    SCOPED_TRACE(network == 1 ? "mediation" : "ad network");
    ads_test::Document doc = ads_test::both_sdks();
    doc.set("BannerAds", "SimpleBanner", ads_test::slot(true, network));
    doc.set("BannerAds", "MedRect", ads_test::slot(true, network));
    ads_test::AdsRun r;
    r.start(doc);
    GameObject& overlay = r.world.create("loadingScreenObject");
    // Adding LoadingAd to an active object makes it act at once. Inactive, it waits for the
    // set_active(true) below, after the package has started.
    overlay.set_active(false);
    overlay.add<game::LoadingAd>();

    // Whether the banner of that kind is up, and where.
    struct Shown {
      bool visible = false;
      bool at_its_place = false;
    };
    // Reads the same two facts from either network. Mediation is asked for the view with the
    // matching format and unit id, which may not exist, hence the check of v before its fields.
    // The ad network is searched through its visible banners by format, so both facts stay false
    // when none matches.
    auto banner = [&](bool big) {
      Shown out;
      if (network == 1) {
        const auto v = big ? r.mediation().view(platform::MediationFormat::MRec, r.facade->MediationBigBannerUnitID)
                           : r.mediation().view(platform::MediationFormat::Banner, r.facade->MediationBannerUnitID);
        out.visible = v && v->visible;
        out.at_its_place = v && v->position == (big ? platform::MediationPosition::BottomRight
                                                    : platform::MediationPosition::TopCenter);
        return out;
      }
      for (const auto& b : r.ads().visible_banners()) {
        if (b->format() != (big ? platform::AdFormat::MediumRectangle : platform::AdFormat::Banner)) continue;
        out.visible = true;
        // The big banner is judged by position alone, the standard one by position and size.
        out.at_its_place = big ? b->position() == platform::AdNetworkPosition::BottomRight
                               : b->position() == platform::AdNetworkPosition::Top &&
                                     b->size() == platform::AdSize::banner();
      }
      return out;
    };

    overlay.set_active(true);
    // Banners do not appear within the call that activates the overlay, so the run goes on for a
    // second before they are read.
    r.run_seconds(1);
    EXPECT_EQ(r.facade->getPlaceholder_BigBanner(), revora::Placeholders::Menu);
    EXPECT_TRUE(banner(true).visible);
    EXPECT_TRUE(banner(true).at_its_place);

    overlay.set_active(false);
    r.run_seconds(1);
    EXPECT_EQ(r.facade->getPlaceholder_Banner(), revora::Placeholders::Menu);
    EXPECT_TRUE(banner(false).visible);
    EXPECT_TRUE(banner(false).at_its_place);
    // Hiding the overlay has two effects to check: the standard banner comes up and the big one
    // goes away.
    EXPECT_FALSE(banner(true).visible);
  }
}

// No package is built in this world. Adding the component to an active object gives the first
// message, and deactivating the object gives the second, once each.
TEST(LoadingBanner, WithoutThePackageItOnlyLogs) {
  World w;
  GameObject& overlay = w.create("loadingScreenObject");
  overlay.add<game::LoadingAd>();
  overlay.set_active(false);
  EXPECT_EQ(w.log().count("LoadingAd on 'loadingScreenObject': no Revora package; no big banner"), 1u);
  EXPECT_EQ(w.log().count("LoadingAd on 'loadingScreenObject': no Revora package; the banner stays as it is"), 1u);
}

// ---- Rate-us dialog --------------------------------------------------------------------------

// The package started, with the game's dialog in its "RateUsDialog" place: the outer object
// chooses a layout by orientation; each layout has its manager, five empty star buttons over
// five filled stars, the lower button with its label and the close button.
class RateUsDialog : public ::testing::Test, protected prompts_test::PackageWorld {
 protected:
  // Handles to one built layout. The vectors count from 0 and the stars from 1, so stars[4] is the
  // five-star button and filled[4] the picture under it.
  struct Layout {
    GameObject* root = nullptr;
    RateUSManager* manager = nullptr;
    std::vector<Button*> stars;
    std::vector<GameObject*> filled;
    Button* lower = nullptr;
    Button* close = nullptr;
    Text* label = nullptr;
  };

  // Waits until a review flow is prepared, since a launch uses one up and the prompt tests need it
  // ready. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(start_analytics());
    revora::StoreReviewManager& review = *revora::StoreReviewManager::Instance();
    review.EnableInAppReview = true;
    review.loadData();
    ASSERT_TRUE(w.run_until([&] { return review.has_prepared_flow(); }, 5.0));
    // The same level number that open() passes to ShowRateUsDialog.
    facade->UserReviewLevelNo = 3;

    GameObject& outer = *facade->RateUsDialog;
    landscape = make_layout(outer, "landscape");
    portrait = make_layout(outer, "portrait");
    auto& orientation = outer.add<game::RateUsOrientationManager>();
    orientation.LandscapeDialog = landscape.root;
    orientation.PortraitDialog = portrait.root;
  }

  Layout make_layout(GameObject& outer, const std::string& name) {
    Layout l;
    l.root = &w.create(name, &outer);
    // Switched off before the manager is added, so that it does not start while its stars and
    // buttons are still unset.
    l.root->set_active(false);
    l.manager = &l.root->add<RateUSManager>();
    // Closing the dialog hides both the layout and this outer object, which is why the manager
    // needs to know it.
    l.manager->parentObj = &outer;
    for (int i = 1; i <= 5; ++i) {
      GameObject& filled = w.create("FilledStar" + std::to_string(i), l.root);
      l.filled.push_back(&filled);
      l.manager->filledStars.emplace_back(&filled);
      GameObject& star = w.create("EmptyStar" + std::to_string(i), l.root);
      l.stars.push_back(&star.add<Button>());
      auto& model = star.add<game::EmptyStarModel>();
      model.manager = l.manager;
      // Counted from 1, so the index of a pressed star is also the rating: pressing stars[1]
      // leaves mIndex at 2.
      model.currentIndex = i;
    }
    GameObject& lower = w.create("NotNowBtn", l.root);
    l.lower = &lower.add<Button>();
    l.label = &w.create("NotNowButtonTxt", &lower).add<Text>();
    l.close = &w.create("CloseBtn", l.root).add<Button>();
    l.manager->NotNowBtn = l.lower;
    l.manager->NotNowButtonTxt = l.label;
    l.manager->CloseBtn = l.close;
    return l;
  }

  // The ASSERT ends only this helper when the dialog does not open; the calling test carries on
  // and fails at its own checks.
  void open() { ASSERT_TRUE(facade->ShowRateUsDialog(3)); }
  // Uses each star's own active flag, so the answer does not depend on whether the dialog around
  // it is shown.
  std::vector<bool> filled_shown(const Layout& l) const {
    std::vector<bool> out;
    for (const GameObject* f : l.filled) out.push_back(f->active_self());
    return out;
  }
  // The rating events sent, in order.
  std::vector<std::string> rating_events() {
    // The journal is not cleared between openings, so the list grows over the whole test, and
    // expectations after several rounds name the events of them all.
    std::vector<std::string> out;
    for (const platform::JournalEntry* e : journal().of_service("analytics"))
      if (e->what == "event") {
        const std::string name = e->field("name");
        // This case-sensitive match lets through UserRatedInGame, BadRatingGiven and
        // GoodRatingGiven while leaving out start-up events without "Rat" in their names.
        if (name.find("Rat") != std::string::npos) out.push_back(name);
      }
    return out;
  }
  // Moves the world on by two frames as well as counting, so call it after the press. The count is
  // a running total for the test.
  std::size_t review_prompts() {
    w.run_frames(2);  // the package launches the sheet from its next frame
    return journal().count("review", "launch");
  }

  Layout landscape, portrait;
};

TEST_F(RateUsDialog, OpensEmptyWithNotNowAndNotNowReportsNothing) {
  open();
  EXPECT_TRUE(landscape.root->active_in_hierarchy());
  EXPECT_EQ(filled_shown(landscape), std::vector<bool>(5, false));
  EXPECT_EQ(landscape.label->text, "Not Now");

  EXPECT_TRUE(landscape.lower->press());
  EXPECT_FALSE(landscape.root->active_self());
  EXPECT_FALSE(facade->RateUsDialog->active_self());
  EXPECT_TRUE(rating_events().empty());
  // Declining is not stored as a review, unlike submitting a rating, which sets this to 1.
  EXPECT_EQ(w.prefs().get_int(game::keys::userhasreviewed, 0), 0);
  EXPECT_EQ(review_prompts(), 0u);
}

TEST_F(RateUsDialog, FiveThenTwoStarsThenSubmitIsABadRatingWithoutThePrompt) {
  open();
  EXPECT_TRUE(landscape.stars[4]->press());
  EXPECT_EQ(filled_shown(landscape), std::vector<bool>(5, true));
  EXPECT_EQ(landscape.label->text, "Submit");
  // The later choice replaces the earlier one: three filled stars go out again and the rating
  // falls from 5 to 2.
  EXPECT_TRUE(landscape.stars[1]->press());
  EXPECT_EQ(filled_shown(landscape), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(landscape.manager->mIndex, 2);

  EXPECT_TRUE(landscape.lower->press());
  EXPECT_FALSE(facade->RateUsDialog->active_self());
  EXPECT_EQ(rating_events(), (std::vector<std::string>{"UserRatedInGame", "BadRatingGiven"}));
  EXPECT_EQ(w.prefs().get_int(game::keys::userhasreviewed, 0), 1);
  EXPECT_EQ(review_prompts(), 0u);
  // Submitting stored the review as done, and that alone makes the same call for level 3 return
  // false.
  EXPECT_FALSE(facade->ShowRateUsDialog(3)) << "the package does not ask again";
}

TEST_F(RateUsDialog, FourOrFiveStarsOpenTheReviewPrompt) {
  for (int stars : {4, 5}) {
    SCOPED_TRACE(stars);
    // The first pass marks the user as having reviewed, which would stop the dialog from opening
    // in the second, so the mark is cleared.
    facade->setUserReviewValue(0);
    open();
    EXPECT_TRUE(landscape.stars[static_cast<std::size_t>(stars - 1)]->press());
    // Counted directly, without stepping frames, before the press. In the second pass this is
    // already 1, so the expected total is 2.
    const std::size_t before = journal().count("review", "launch");
    EXPECT_TRUE(landscape.lower->press());
    EXPECT_EQ(review_prompts(), before + 1);
    EXPECT_EQ(rating_events().back(), "GoodRatingGiven");
    EXPECT_EQ(w.prefs().get_int(game::keys::userhasreviewed, 0), 1);
    // The flow is used up by the launch: prepare another for the next case.
    revora::StoreReviewManager::Instance()->loadData();
    ASSERT_TRUE(w.run_until([] { return revora::StoreReviewManager::Instance()->has_prepared_flow(); }, 5.0));
  }
  EXPECT_EQ(rating_events(),
            (std::vector<std::string>{"UserRatedInGame", "GoodRatingGiven", "UserRatedInGame", "GoodRatingGiven"}));
}

// Five stars would send a good rating through the lower button; closing must discard the choice,
// with no event and no prompt.
TEST_F(RateUsDialog, TheCloseButtonReportsNothingEvenAfterAChoice) {
  open();
  landscape.stars[4]->press();
  EXPECT_TRUE(landscape.close->press());
  EXPECT_FALSE(landscape.root->active_self());
  EXPECT_FALSE(facade->RateUsDialog->active_self());
  EXPECT_TRUE(rating_events().empty());
  EXPECT_EQ(review_prompts(), 0u);
}

// Reopened, the dialog starts afresh: stars empty, "Not Now", one report per press, and the
// scene's own press actions on the lower button are kept.
TEST_F(RateUsDialog, ReopeningStartsAfreshAndKeepsTheScenesPressActions) {
  int clicks = 0;
  // Stands for an action set up by the scene. It is added before the first opening, so it would be
  // lost if the manager cleared the button's actions when it sets up its own.
  landscape.lower->on_click.add([&] { ++clicks; });
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    open();
    EXPECT_EQ(filled_shown(landscape), std::vector<bool>(5, false));
    EXPECT_EQ(landscape.label->text, "Not Now");
    landscape.stars[2]->press();
    // Rounds 0 and 1 close without rating, so the package still agrees to open the dialog; only
    // round 2 submits.
    if (round < 2) {
      landscape.close->press();
    } else {
      landscape.lower->press();
    }
  }
  EXPECT_EQ(clicks, 1);
  // One pair of events from the single submit. An action added again at each opening would have
  // reported the rating three times. Three stars still count as bad; good starts at four.
  EXPECT_EQ(rating_events(), (std::vector<std::string>{"UserRatedInGame", "BadRatingGiven"}));

  // Hidden, the stars no longer answer.
  EXPECT_FALSE(landscape.stars[0]->press());
  EXPECT_EQ(landscape.close->on_click.count(), 1u) << "one close action, not one per opening";
}

TEST(RateUsLayout, ThePortraitLayoutInEitherPortraitOrientation) {
  struct Case {
    ScreenOrientation orientation;
    bool portrait;
  };
  const std::vector<Case> cases = {{ScreenOrientation::Portrait, true},
                                   {ScreenOrientation::PortraitUpsideDown, true},
                                   {ScreenOrientation::LandscapeLeft, false},
                                   {ScreenOrientation::LandscapeRight, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.orientation));
    World w;
    w.device().orientation = c.orientation;
    GameObject& outer = w.create("RateUsDialog");
    // Kept inactive until both layouts are assigned, because the choice is made when the outer
    // object is activated.
    outer.set_active(false);
    GameObject& land = w.create("landscape", &outer);
    GameObject& port = w.create("portrait", &outer);
    land.set_active(false);
    port.set_active(true);  // left on by its scene: the other layout keeps its state
    auto& m = outer.add<game::RateUsOrientationManager>();
    m.LandscapeDialog = &land;
    m.PortraitDialog = &port;
    outer.set_active(true);
    EXPECT_EQ(port.active_in_hierarchy(), true);
    // Portrait was left on beforehand and is expected on in all four cases, so the choice shows in
    // the landscape layout: on for the two landscape orientations, still off for the two portrait
    // ones.
    EXPECT_EQ(land.active_in_hierarchy(), !c.portrait);
  }
}

}  // namespace
