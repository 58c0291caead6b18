/*
 * Exercises the Revora facade through its public members: one published instance per world, ad
 * units and key taken from the settings, switches and their accessors, the connectivity check, the
 * package log, the open-ad pause and the guard on the init call. Tests that need the full object
 * tree use build_revora; those that need only the component add it to a plain object, which leaves
 * references such as NoInternetDialog unset. Outcomes are read from fields, services and the
 * world's log, so the exact wording of log lines is part of what is checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/settings/Settings.h"
#include "platform/services/Toast.h"
#include "revora/Revora.h"
#include "revora/RevoraBuilder.h"

using namespace engine;
using revora::Revora;
using Placeholders = revora::Placeholders;

namespace {

// Counts the hooks of an object the facade switches on.
struct HookProbe : Behaviour<HookProbe> {
  int created = 0, enabled = 0;
  void on_create() override { ++created; }
  // Counts activations rather than remembering a flag, so an object that is switched on twice
  // shows up as 2.
  void on_enable() override { ++enabled; }
};

// Keeps log order and copies the text, so a caller can compare the package's lines as one list
// without engine lines getting in between.
std::vector<std::string> lines_starting(const Log& log, std::string_view prefix) {
  std::vector<std::string> out;
  for (const LogLine& l : log.lines())
    if (l.text.starts_with(prefix)) out.push_back(l.text);
  return out;
}

// The framework constructs a new fixture for each test, so no test sees another's world. The
// facade belongs to an object in that world: the pointer dangles once the object is destroyed, and
// must not be used after that.
class FacadeTest : public ::testing::Test {
 protected:
  void SetUp() override { facade = &revora::build_revora(world); }
  World world;
  Revora* facade = nullptr;
};

TEST_F(FacadeTest, TheFirstFacadeIsPublishedAndSurvivesSceneLoads) {
  ASSERT_EQ(Revora::Instance(), facade);
  EXPECT_TRUE(facade->game_object().persistent());
  EXPECT_EQ(facade->game_object().name(), "Revora");

  // A later scene carries its own copy of the package tree: the copy removes itself and the
  // first facade, with its state, carries on.
  facade->setSDKsessionNumber(5);
  Revora* copy = nullptr;
  // The lambda writes to copy by reference when the scene is built, so copy has to stay in scope
  // until the load has run.
  world.scenes().add("Bootstrap again", [&](World& w) { copy = &revora::build_revora(w); });
  world.scenes().load("Bootstrap again");
  world.run_frames(2);

  EXPECT_EQ(Revora::Instance(), facade);
  EXPECT_EQ(facade->getSDKsessionNumber(), 5);
  // Shows that the scene really built a second facade; otherwise the count of one below would
  // prove nothing. The pointer is only compared with null, because the object it pointed to has
  // removed itself by now.
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(world.find_components<Revora>().size(), 1u) << "the copy removed its own object";
  EXPECT_EQ(world.find("Revora"), &facade->game_object());
  EXPECT_EQ(facade->NoInternetDialog.get(), facade->game_object().find_child("NoInternetDialog"))
      << "the survivor keeps its children";
  // Both sides of the comparison above could be null and still be equal, so the dialog's presence
  // is checked separately.
  EXPECT_NE(facade->NoInternetDialog.get(), nullptr);
}

TEST(FacadeBuilder, FillsUnitsAndTheKeyFromTheBuildSettingsAndNeverLogsTheKey) {
  World w;
  Settings& settings = Settings::of(w);
  // The file goes in first and the three set calls override single keys afterwards. All of this
  // precedes build_revora, which copies the values into the facade's fields.
  ASSERT_TRUE(settings.load_file(TB_CONTENT_DIR "/settings.json"));
  settings.set("ad_network_interstitial_unit", "an-inter-7");
  settings.set("mediation_double_interstitial_unit", "med-second-inter");
  settings.set("mediation_sdk_key", "med-account-key-0123456789", /*secret=*/true);
  Revora& f = revora::build_revora(w);

  EXPECT_EQ(f.AdNetworkInterID, "an-inter-7");
  EXPECT_EQ(f.MediationInterestitialUnitIDWithoutAdNetwork, "med-second-inter");
  // The key is held in a type that gives up its text only through reveal(), unlike the unit ids,
  // which are plain strings.
  EXPECT_EQ(f.MediationSDKKey.reveal(), "med-account-key-0123456789");
  // The shipped file holds placeholders only.
  for (const std::string* unit : {&f.AdNetworkOpenAdID, &f.AdNetworkBannerID, &f.AdNetworkBigBannerID,
                                  &f.AdNetworkRVideoID, &f.AdNetworkRVInterID, &f.MediationOpenAdID,
                                  &f.MediationBannerUnitID, &f.MediationBigBannerUnitID,
                                  &f.ApplovoinInterestitialUnitID, &f.ApplovoinRewardedVideoUnitID})
    EXPECT_TRUE(unit->starts_with("PLACEHOLDER")) << *unit;
  EXPECT_FALSE(w.log().contains("build settings missing"));
  // Searches for the front part of the key only, so a shortened key in the log would fail the test
  // as well.
  EXPECT_FALSE(w.log().contains("med-account-key"));

  // All thirteen keys must appear in one line and in this order; a line for each key, or a
  // repeated report, would make the count differ from 1. The fields stay empty and the build still
  // finishes.
  World bare;  // no settings at all: one line names what is missing
  Revora& g = revora::build_revora(bare);
  EXPECT_TRUE(g.AdNetworkBannerID.empty());
  EXPECT_TRUE(g.MediationSDKKey.empty());
  EXPECT_EQ(bare.log().count("Revora: build settings missing, their ad units stay empty: ad_network_app_open_unit, "
                             "ad_network_banner_unit, ad_network_big_banner_unit, ad_network_interstitial_unit, "
                             "ad_network_rewarded_unit, ad_network_rewarded_interstitial_unit, "
                             "mediation_app_open_unit, mediation_banner_unit, mediation_big_banner_unit, "
                             "mediation_interstitial_unit, mediation_double_interstitial_unit, "
                             "mediation_rewarded_unit, mediation_sdk_key"),
            1u);
}

TEST(FacadeInstance, IsLookedUpInTheRunningWorldWhenNothingIsPublished) {
  // Held by pointer so that it is created before the newer world and outlives it, which lets the
  // test watch control return to it.
  auto older = std::make_unique<World>();
  Revora& first = revora::build_revora(*older);
  {
    World newer;  // a new world clears every published instance
    EXPECT_EQ(Revora::Instance(), nullptr) << "the newer world has no facade";
  }
  // With the newer world gone the older one runs again; its facade is found and published.
  EXPECT_EQ(World::current(), older.get());
  // Nothing is published at this point, since the newer world cleared it. Instance() therefore
  // does more than read a pointer: it searches the current world and publishes what it finds.
  EXPECT_EQ(Revora::Instance(), &first);
  EXPECT_TRUE(first.game_object().persistent());
}

TEST(FacadeCreation, SwitchesTheSecondAnalyticsObjectOnOnlyWhenAsked) {
  // Three starting states are needed because an active object and an absent one both prevent the
  // switch but are reported with different lines.
  enum class Helper { Inactive, Active, Missing };
  struct Case {
    const char* name;
    bool enable_telemetry;
    Helper helper;
    bool active_after;
    int enables;
    const char* line;
  };
  // Shared by two cases and by the sum below, so that the three places cannot drift apart.
  const char* disabled = "Revora: Telemetry is Disabled from Revora Prefab. If you intend to use it you must ENABLE it.";
  const std::vector<Case> cases = {
      {"off", false, Helper::Inactive, false, 0, disabled},
      {"on", true, Helper::Inactive, true, 1, "Revora: Telemetry Enabled from Awake"},
      // An object that is already on counts as the disabled case: nothing is switched.
      {"on, object already active", true, Helper::Active, true, 1, disabled},
      {"on, no object", true, Helper::Missing, false, 0,
       "Revora: TelemetryHelperObj is not set; the second analytics service stays off."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    HookProbe* probe = nullptr;
    GameObject* helper = nullptr;
    // The switch, the helper and its active state are all set inside the build callback, after the
    // component has been added. The creation hooks have to run once the callback is done; if they
    // ran at add<Revora>(), the facade would see EnableTelemetry and TelemetryHelperObj still
    // unset.
    w.build([&](World& b) {
      GameObject& root = b.create("Revora");
      Revora& f = root.add<Revora>();
      f.EnableTelemetry = c.enable_telemetry;
      if (c.helper != Helper::Missing) {
        helper = &b.create("TelemetryHelperObj", &root);
        probe = &helper->add<HookProbe>();
        helper->set_active(c.helper == Helper::Active);
        f.TelemetryHelperObj = helper;
      }
    });
    EXPECT_TRUE(w.log().has(c.line));
    // The three possible lines are counted together and must total 1, so each case logs its own
    // line once and neither of the others.
    EXPECT_EQ(w.log().count("Revora: Telemetry Enabled from Awake") + w.log().count(disabled) +
                  w.log().count("Revora: TelemetryHelperObj is not set; the second analytics service stays off."),
              1u);
    // In the case without an object both helper and probe stay null, and only the log can be
    // checked.
    if (helper) {
      EXPECT_EQ(helper->active_in_hierarchy(), c.active_after);
      EXPECT_EQ(probe->enabled, c.enables) << "switched on once, not again by the tree's own activation";
    }
  }
}

TEST(FacadeSettings, StartAtTheirInitialValuesAndTakeTheDocumentsSettings) {
  World w;
  // Added directly instead of through build_revora, so the values below are the component's own
  // and nothing from the builder or the settings is mixed in.
  Revora& f = w.create("Revora").add<Revora>();
  // The facade's own start values differ from the document's defaults for several settings
  // (the break timer, the review level, the open-ad wait, the interstitial interval).
  EXPECT_EQ(f.sdkVersion, "Revoras_4.3");
  EXPECT_EQ(f.AdBreakTimer, 60);
  EXPECT_EQ(f.UserReviewLevelNo, 3);
  EXPECT_EQ(f.maxWaitToShowOpenAd, 10.0f);
  EXPECT_EQ(f.adTimerInter, 0);
  EXPECT_FALSE(f.byPassCutomRateUsDialog);
  EXPECT_TRUE(f.EnableLogs);
  EXPECT_TRUE(f.DoubleBannerAds);
  EXPECT_TRUE(f.enableAnalyticsLogs);
  EXPECT_TRUE(f.EnableForceUpdate);
  // These five start as false. They share one expectation, so a failure here does not tell which
  // of them changed.
  EXPECT_FALSE(f.EnableNoInternetCheck || f.EnableQualityControl || f.isTestModeEnabled || f.EnableAdBreak ||
               f.LogAttributionExtraEvents);
  // No frame has run since the facade was created, so the clock still shows the same millisecond
  // and equality is exact.
  EXPECT_EQ(f.getlastAdShownTime().unix_ms, w.time().now_utc().unix_ms) << "stamped when created";

  // Every mapped member set away from both its default and the facade's value.
  revora::AdType config;
  config.SDKEnableLogs = false;
  config.SDKDoubleBannerAds = false;
  config.SDKEnableQualityControl = true;
  config.SDK_adTimerInter = 45;
  config.SDKEnableAnalyticsLogs = false;
  // A whole number here, while the facade's field is a float: 4 must arrive as 4.0f.
  config.SDKmaxWaitToShowOpenAd = 4;
  config.UserReviewLevelNo = 9;
  config.SDKTestMode = true;
  config.SDKEnableNoInternetCheck = true;
  config.LogAttributionExtraEvents = true;
  config.SDKEnableAdBreak = true;
  config.SDKAdBreakTimer = 120;
  config.byPassCutomRateUsDialog = false;
  config.SDKEnableForceUpdate = false;
  // Set before apply_config, so that a mapping that touched the session count would replace the 6
  // and be noticed.
  f.SDKsessionNumber = 6;
  f.apply_config(config);
  EXPECT_FALSE(f.EnableLogs);
  EXPECT_FALSE(f.DoubleBannerAds);
  EXPECT_TRUE(f.EnableQualityControl);
  EXPECT_EQ(f.adTimerInter, 45);
  EXPECT_FALSE(f.enableAnalyticsLogs);
  EXPECT_EQ(f.maxWaitToShowOpenAd, 4.0f);
  EXPECT_EQ(f.UserReviewLevelNo, 9);
  EXPECT_TRUE(f.isTestModeEnabled);
  EXPECT_TRUE(f.EnableNoInternetCheck);
  EXPECT_TRUE(f.LogAttributionExtraEvents);
  EXPECT_TRUE(f.EnableAdBreak);
  EXPECT_EQ(f.AdBreakTimer, 120);
  EXPECT_FALSE(f.byPassCutomRateUsDialog);
  EXPECT_FALSE(f.EnableForceUpdate);
  EXPECT_EQ(f.SDKsessionNumber, 6) << "the session count is not a document setting";
}

TEST(FacadeState, EachFlagPairReadsAndWritesItsOwnField) {
  struct Pair {
    const char* name;
    // Member function pointers let one loop drive all the pairs. A new flag is covered only once
    // it has a row in the table.
    bool (Revora::*get)() const;
    void (Revora::*set)(bool);
  };
  // A pair wired to a neighbour's field shows as a second flag changing.
  const std::vector<Pair> pairs = {
      {"EnableLogs", &Revora::getEnableLogs, &Revora::setEnableLogs},
      {"DoubleBannerAds", &Revora::getDoubleBannerAds, &Revora::setDoubleBannerAds},
      {"EnableNoInternetCheck", &Revora::getEnableNoInternetCheck, &Revora::setEnableNoInternetCheck},
      {"EnableQualityControl", &Revora::getEnableQualityControl, &Revora::setEnableQualityControl},
      {"enableAnalyticsLogs", &Revora::getenableAnalyticsLogs, &Revora::setenableAnalyticsLogs},
      {"isTestModeEnabled", &Revora::getisTestModeEnabled, &Revora::setisTestModeEnabled},
      {"EnableForceUpdate", &Revora::getEnableForceUpdate, &Revora::setEnableForceUpdate},
      {"EnableAdBreak", &Revora::getEnableAdBreak, &Revora::setEnableAdBreak},
      {"byPassCutomRateUsDialog", &Revora::getbyPassCutomRateUsDialog, &Revora::setbyPassCutomRateUsDialog},
      {"LogAttributionExtraEvents", &Revora::getLogAttributionExtraEvents, &Revora::setLogAttributionExtraEvents},
      {"AdShowingAtTheMoment", &Revora::getAdShowingAtTheMoment, &Revora::setAdShowingAtTheMoment},
      {"isBannerClicked", &Revora::getisBannerClicked, &Revora::setisBannerClicked},
      {"AdsSDKInitialized", &Revora::getAdsSDKInitialized, &Revora::setAdsSDKInitialized},
      {"SDKInitCallSent", &Revora::getSDKInitCallSent, &Revora::setSDKInitCallSent},
      {"bannerCalledBeforeInit", &Revora::getbannerCalledBeforeInit, &Revora::setbannerCalledBeforeInit},
      {"bannerBeingShown", &Revora::getbannerBeingShown, &Revora::setbannerBeingShown},
      {"BigbannerBeingShown", &Revora::getBigbannerBeingShown, &Revora::setBigbannerBeingShown},
      {"bannerHideCallSent", &Revora::getbannerHideCallSent, &Revora::setbannerHideCallSent},
      {"bigBannerHideCallSent", &Revora::getbigBannerHideCallSent, &Revora::setbigBannerHideCallSent},
      {"OpenAdCheck_BannerBeingShown", &Revora::getOpenAdCheck_BannerBeingShown,
       &Revora::setOpenAdCheck_BannerBeingShown},
      {"OpenAdCheck_BigBannerBeingShown", &Revora::getOpenAdCheck_BigBannerBeingShown,
       &Revora::setOpenAdCheck_BigBannerBeingShown},
  };
  World w;
  Revora& f = w.create("Revora").add<Revora>();
  // Several flags start as true, EnableLogs and DoubleBannerAds among them, so all are cleared
  // first. After that exactly one is true at a time.
  for (const Pair& p : pairs) (f.*p.set)(false);
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.name);
    (f.*p.set)(true);
    // Reads every getter for each flag that is set, 21 * 21 checks. If the setter of EnableLogs
    // wrote to DoubleBannerAds, for example, the first getter would return false and the second
    // true, and both names would be printed.
    for (const Pair& other : pairs) EXPECT_EQ((f.*other.get)(), &other == &p) << other.name;
    (f.*p.set)(false);
  }

  struct PlacementPair {
    const char* name;
    Placeholders (Revora::*get)() const;
    void (Revora::*set)(Placeholders);
  };
  const std::vector<PlacementPair> placements = {
      {"Banner", &Revora::getPlaceholder_Banner, &Revora::setPlaceholder_Banner},
      {"BigBanner", &Revora::getPlaceholder_BigBanner, &Revora::setPlaceholder_BigBanner},
      {"Inter", &Revora::getPlaceholder_Inter, &Revora::setPlaceholder_Inter},
      {"RV", &Revora::getPlaceholder_RV, &Revora::setPlaceholder_RV},
      {"RVInter", &Revora::getPlaceholder_RVInter, &Revora::setPlaceholder_RVInter},
      {"OpenAd", &Revora::getPlaceholder_OpenAd, &Revora::setPlaceholder_OpenAd},
  };
  // Writes 1 to 6, so each placement gets its own value and none gets 0, the Default. All writes
  // come before the first read: if Banner and BigBanner shared a field, Banner would read 2
  // instead of 1.
  for (std::size_t i = 0; i < placements.size(); ++i) (f.*placements[i].set)(static_cast<Placeholders>(i + 1));
  for (std::size_t i = 0; i < placements.size(); ++i)
    EXPECT_EQ((f.*placements[i].get)(), static_cast<Placeholders>(i + 1)) << placements[i].name;

  struct IntPair {
    const char* name;
    int (Revora::*get)() const;
    void (Revora::*set)(int);
  };
  const std::vector<IntPair> ints = {
      {"adTimerInter", &Revora::getadTimerInter, &Revora::setadTimerInter},
      {"UserReviewLevelNo", &Revora::getUserReviewLevelNo, &Revora::setUserReviewLevelNo},
      {"AdBreakTimer", &Revora::getAdBreakTimer, &Revora::setAdBreakTimer},
      {"SDKsessionNumber", &Revora::getSDKsessionNumber, &Revora::setSDKsessionNumber},
  };
  // The same write-all-then-read-all scheme with 100 to 103, values clear of start values such as
  // 60 and 3, so a setter that does nothing is caught too.
  for (std::size_t i = 0; i < ints.size(); ++i) (f.*ints[i].set)(100 + static_cast<int>(i));
  for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ((f.*ints[i].get)(), 100 + static_cast<int>(i)) << ints[i].name;

  // The three calls checked below are second names for state that already has a getter, so they
  // must follow the same fields. The session number still holds 103 from the loop above.
  f.setAdsSDKInitialized(true);
  f.setDoubleBannerAds(true);
  EXPECT_TRUE(f.isSDKInitialized());
  EXPECT_TRUE(f.canShowDoubleBanners());
  EXPECT_EQ(f.getSessionNumber(), f.getSDKsessionNumber());
}

TEST(Connectivity, AnswersByReachabilityAndTheNoConnectionCheck) {
  struct Case {
    const char* name;
    NetworkReachability reachability;
    bool check;
    bool result;
    bool dialog;
    float time_scale;
    // Null where the case expects no particular line; the loop then skips the log check.
    const char* line;
  };
  // The dialog and the changed time scale appear only when the device is offline and the check is
  // on. In the other three cases the call returns true and time keeps running at 1.
  const std::vector<Case> cases = {
      {"local network", NetworkReachability::ViaLocalAreaNetwork, true, true, false, 1.0f, "Revora: Network Aavailable."},
      {"carrier data", NetworkReachability::ViaCarrierDataNetwork, true, true, false, 1.0f, "Revora: Network Aavailable."},
      // With the check off the call proceeds and the SDKs report their own failures.
      {"offline, check off", NetworkReachability::NotReachable, false, true, false, 1.0f,
       "Revora: No Internet Dialog is Disabled."},
      {"offline, check on", NetworkReachability::NotReachable, true, false, true, Revora::kNoInternetTimeScale, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Revora& f = revora::build_revora(w);
    f.EnableNoInternetCheck = c.check;
    // Changed after the facade was built, so the answer must come from the device at the time of
    // the call and not from a value stored at creation.
    w.device().reachability = c.reachability;
    EXPECT_EQ(f.isInternetAvailable(), c.result);
    EXPECT_EQ(f.NoInternetDialog->active_self(), c.dialog);
    EXPECT_FLOAT_EQ(w.time().time_scale(), c.time_scale);
    if (c.line) {
      EXPECT_TRUE(w.log().has(c.line));
    }
  }
}

TEST(Connectivity, WithoutItsDialogTheCheckRefusesButLeavesTimeAlone) {
  World w;
  // A component without the builder's tree has no dialog. The refusal does not depend on it, but
  // the time scale changes only together with a dialog that can be shown, so it stays at 1 here.
  Revora& f = w.create("Revora").add<Revora>();
  f.EnableNoInternetCheck = true;
  w.device().reachability = NetworkReachability::NotReachable;
  EXPECT_FALSE(f.isInternetAvailable());
  EXPECT_FLOAT_EQ(w.time().time_scale(), 1.0f);
  EXPECT_TRUE(w.log().has("Revora: NoInternetDialog is not set; the no-connection dialog cannot be shown."));
}

TEST(PackageLog, WithLogsDisabledOneLineSaysSoInEachWorld) {
  // The second pass shows that the "disabled" notice is remembered per world. A flag kept for the
  // whole process would swallow the notice in the second world.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "first world" : "a new world");
    World w;
    Revora& f = revora::build_revora(w);
    // Drops what the build wrote, so the list compared below starts with "before".
    w.log().clear();
    f.log("before");
    f.EnableLogs = false;
    // Three suppressed messages must produce a single notice, written at the first of them, and
    // none of their own text.
    for (const char* m : {"one", "two", "three"}) f.log(m);
    // The connectivity check writes through the same package log, so its line has to be suppressed
    // too and must not bring a second notice.
    w.device().reachability = NetworkReachability::NotReachable;
    (void)f.isInternetAvailable();
    EXPECT_EQ(lines_starting(w.log(), "Revora: "),
              (std::vector<std::string>{"Revora: before", "Revora: All Logs are Disabled"}));
  }
}

TEST(PackageLog, LogExceptionWritesWhatItIsGiven) {
  struct Case {
    const char* name;
    bool with_exception;
    // Optional rather than an empty text, so that leaving the message out is a state of its own,
    // as in the "exception only" and "neither" cases.
    std::optional<std::string_view> msg;
    std::vector<std::string> lines;
  };
  // The helper message comes before the exception, each on its own line. The exception line
  // carries the type name and then what(), which gives "std::runtime_error: boom". With neither
  // given, nothing is written at all.
  const std::vector<Case> cases = {
      {"both", true, "while showing",
       {"Revora: Exception Helper Message: while showing", "Revora: Exception: std::runtime_error: boom"}},
      {"exception only", true, std::nullopt, {"Revora: Exception: std::runtime_error: boom"}},
      {"message only", false, "no exception", {"Revora: Exception Helper Message: no exception"}},
      {"neither", false, std::nullopt, {}},
  };
  const std::runtime_error boom("boom");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Revora& f = w.create("Revora").add<Revora>();
    w.log().clear();
    // The exception is passed by pointer so that null can stand for "none"; boom is declared
    // outside the loop and outlives each call.
    f.LogException(c.with_exception ? &boom : nullptr, c.msg);
    EXPECT_EQ(lines_starting(w.log(), "Revora: "), c.lines);
  }
}

TEST_F(FacadeTest, TheOpenAdPauseEndsFifteenScaledSecondsAfterTheLastRelease) {
  // Pausing works at once, whereas the release only starts a timer, so the pause stays in force
  // until that timer ends.
  facade->pauseOpenAdsTemporarily();
  EXPECT_TRUE(facade->isOpenAdsPaused());
  EXPECT_TRUE(world.log().has("Revora: Temporary OpenAds Paused Enabled"));

  world.time().set_time_scale(0.5f);  // 15 scaled seconds are 30 real ones
  facade->enableOpenAdsWhichWereTemporarilyPaused();
  world.run_for(20.0);
  EXPECT_TRUE(facade->isOpenAdsPaused());
  facade->enableOpenAdsWhichWereTemporarilyPaused();  // starts the 15 seconds anew
  // In real seconds: the first release at 0 would end the pause at 30, the second at 20 moves the
  // end to 50. This check is at 49, after the first end and before the second.
  world.run_for(29.0);
  EXPECT_TRUE(facade->isOpenAdsPaused()) << "the first release's timer was cancelled";
  EXPECT_FALSE(world.log().has("Revora: Temporary OpenAds Paused Disabled"));
  // Brings the time to 50.1, just past the end of the second timer; the 0.1 leaves room for the
  // length of a frame.
  world.run_for(1.1);
  EXPECT_FALSE(facade->isOpenAdsPaused());
  // Each release call logs its request, but only the timer that ran to its end logs the change.
  EXPECT_EQ(world.log().count("Revora: Call sent to Enable Temporary OpenAds Paused"), 2u);
  EXPECT_EQ(world.log().count("Revora: Temporary OpenAds Paused Disabled"), 1u);
}

TEST_F(FacadeTest, AReleasePendingWhenTheFacadeGoesIsDropped) {
  facade->pauseOpenAdsTemporarily();
  facade->enableOpenAdsWhichWereTemporarilyPaused();
  world.destroy(facade->game_object());
  // At the normal time scale the timer would run out after 15 seconds, so 16 would show it. The
  // pending release has to go away with the facade, or it would act on a destroyed object.
  world.run_for(16.0);
  EXPECT_FALSE(world.log().has("Revora: Temporary OpenAds Paused Disabled"));
}

TEST_F(FacadeTest, AnAdCallBeforeTheInitCallQuitsTheApplication) {
  // The guard does not only return false: it also requests a quit, which stops the world. Calling
  // code has to treat it as final and not as a condition to retry.
  EXPECT_FALSE(facade->require_init_call());
  EXPECT_TRUE(world.log().has("Revora: !!!!SDK is not Initialized. Make sure you have called init funtion.!!!"));
  EXPECT_TRUE(world.device().quit_requested());
  EXPECT_TRUE(world.stopped());

  // The fixture's world is stopped by now, so the passing case needs a world of its own. Setting
  // the initialized flag is enough to satisfy the guard, without any real init call.
  World after_init;
  Revora& f = revora::build_revora(after_init);
  f.setAdsSDKInitialized(true);
  EXPECT_TRUE(f.require_init_call());
  EXPECT_FALSE(after_init.device().quit_requested());
}

TEST_F(FacadeTest, ToastsAreShortAndNeedAHostActivity) {
  platform::Toast& toast = platform::Toast::of(world);
  facade->_ShowAndroidToastMessage("Ad not available");
  ASSERT_EQ(toast.shown().size(), 1u);
  EXPECT_EQ(toast.last()->message, "Ad not available");
  EXPECT_EQ(toast.last()->duration, platform::Toast::kLengthShort);

  // Without a host activity the call returns quietly and shows nothing, so the count stays at the
  // 1 from the first toast.
  toast.host_activity_available = false;
  facade->_ShowAndroidToastMessage("nobody sees this");
  EXPECT_EQ(toast.shown().size(), 1u);
}

TEST(Placements, ReportTheirNamesAndOtherValuesTheirNumbers) {
  // Named placements run from 0 to 13 without gaps. 14 and -1 lie just outside on either side and
  // come back as their decimal text, so an unknown value still gives a readable name. Adding a
  // placement at 14 means changing that row.
  const std::vector<std::pair<int, const char*>> cases = {
      {0, "Default"},  {1, "Menu"},     {2, "Selection"}, {3, "Selection1"}, {4, "Selection2"},
      {5, "LevelComplete"}, {6, "LevelFailed"}, {7, "GamePlay"}, {8, "GamePlay1"}, {9, "AdBreak"},
      {10, "Revive"},  {11, "Reward"},  {12, "SkipLevel"}, {13, "Shop"},      {14, "14"},
      {-1, "-1"},
  };
  for (const auto& [value, name] : cases) EXPECT_EQ(revora::to_string(static_cast<Placeholders>(value)), name);
}

}  // namespace
