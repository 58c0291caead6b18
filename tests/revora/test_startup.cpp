// The package's start-up in the bootstrap scene: session number, consent, the start-up gate,
// the app-open-ad managers' start-up decision and the activation of the splash scene.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AttributionService.h"
#include "platform/services/RemoteConfig.h"
#include "state/PrefKeys.h"
#include "tests/revora/StartupRunFixture.h"

namespace startup_test {
namespace {

using platform::AdFormat;
using platform::MediationFormat;

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kWaitDecision = "Revora: Session Check Matched for OpenAds. Should Show OpenAds.";
constexpr const char* kNoWaitDecision = "Revora: OpenAds are Disabled because of Session Numbers.";

// Counts app-open shows over both services, so a case need not know which network served the ad.
// Mediation shows are picked by the facade's unit ID, ad-network shows by format name, which
// leaves out shows of other kinds.
std::size_t app_open_shows(StartupRun& r) {
  std::size_t n = 0;
  for (const platform::JournalEntry* e : r.entries("mediation", "show"))
    if (e->field("unit") == r.facade->MediationOpenAdID) ++n;
  for (const platform::JournalEntry* e : r.entries("ads", "show"))
    if (e->field("format") == platform::format_name(AdFormat::AppOpen)) ++n;
  return n;
}

// The frame on which the manager took its start-up decision.
std::optional<std::uint64_t> decision_frame(StartupRun& r) {
  // The two lines stand for the two outcomes of the same decision, so the first one found gives
  // the frame. Empty means that neither was logged.
  if (auto f = r.frame_of(kWaitDecision)) return f;
  return r.frame_of(kNoWaitDecision);
}

TEST(StartUp, EveryPathReachesTheSplashScene) {
  struct Case {
    const char* name;
    // nullopt means that there is no document, which is a different case from a document that
    // lacks the OpenAds entry.
    std::optional<std::string> document;
    std::function<void(StartupRun&)> script;
    bool waits;              // the manager waits for a start-up ad
    bool ad_shown;
    double seconds;          // from the decision to the splash scene, within a frame or two
    // One when the manager waited, however the wait ended, and zero when the menu loads directly.
    std::size_t start_time_events;
    const char* line;        // a line the path logs, or null
  };
  // Rows with open_ads(1, ...) are served by mediation and those with open_ads(2, ...) by the ad
  // network. The expected time is a fixed 0.3 s or 0.2 s plus the load's own delay, so 3.3 s and
  // 3.2 s; a failed load ends the wait at 0.7 s instead of the 10 s limit. Rows that do not wait
  // still take 5 s to reach the splash scene.
  const std::vector<Case> cases = {
      {"mediation ad loads after 3 s", startup_document(open_ads(1, true, true)).text(),
       [](StartupRun& r) { r.mediation().policy.format(MediationFormat::AppOpen).load_delay = 3.0; }, true, true,
       0.3 + 3.0, 1, "Revora: Open Ad Show call Started."},
      {"ad-network ad loads after 3 s", startup_document(open_ads(2, true, true)).text(),
       [](StartupRun& r) { r.ads().policy.format(AdFormat::AppOpen).load_delay = 3.0; }, true, true, 0.2 + 3.0, 1,
       "Revora: Open Ad Show call Started."},
      {"the SDK never answers", startup_document(open_ads(1, true, true)).text(),
       [](StartupRun& r) { r.mediation().policy.init_answers = false; }, true, false, 10.0, 1,
       "Revora: Scene Switched after Waiting for Ad. 10S"},
      {"the ad fails to load", startup_document(open_ads(2, true, true)).text(),
       [](StartupRun& r) {
         r.ads().policy.format(AdFormat::AppOpen).no_fill.standing = platform::AdNetworkPolicy::no_fill_error();
       },
       true, false, 0.2 + 0.5, 1, "Revora: Failed to load the open ad. (reason: {0}) No fill."},
      {"session below the launch session", startup_document(open_ads(1, true, true, 5)).text(), nullptr, false,
       false, 5.0, 0, "Revora: Not waiting for OpenAds, Directly Loading Menu."},
      {"launch ads off", startup_document(open_ads(2, false, true)).text(), nullptr, false, false, 5.0, 0,
       "Revora: Not waiting for OpenAds, Directly Loading Menu."},
      {"a document without an OpenAds entry", startup_document(std::nullopt).text(), nullptr, false, false, 5.0, 0,
       "Revora: Not waiting for OpenAds, Directly Loading Menu."},
      {"no document at all", std::nullopt, nullptr, false, false, 5.0, 0,
       "Revora: Not waiting for OpenAds, Directly Loading Menu."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartupRun r(c.document);
    // The script must run before boot, so that the services already behave as the row wants when
    // start-up reaches them.
    if (c.script) c.script(r);
    r.boot();
    ASSERT_TRUE(r.run_to_splash());
    EXPECT_EQ(r.world.scenes().active_name(), kSplash);
    EXPECT_EQ(r.facade->getcurrentActiveSceneName(), kSplash);
    const std::optional<std::uint64_t> decided = decision_frame(r);
    ASSERT_TRUE(decided);
    // decision_frame accepts either line, so this is the check that the manager took the branch
    // the row expects.
    EXPECT_EQ(r.frame_of(kWaitDecision).has_value(), c.waits);
    const double seconds = static_cast<double>(r.load_of(kSplash)->frame - *decided) * kFrame;
    // Five frames are about 0.083 s. In the first row 3.3 s is 198 frames, so a splash load from
    // roughly 193 to 203 frames after the decision passes.
    EXPECT_NEAR(seconds, c.seconds, 5 * kFrame);
    if (c.line) {
      EXPECT_TRUE(r.frame_of(c.line)) << c.line;
    }

    r.run_seconds(3);  // a start-up ad is on screen for a second
    // Counted after three more seconds, so a show that came late, or a second one, would be caught
    // as well.
    EXPECT_EQ(app_open_shows(r), c.ad_shown ? 1u : 0u);
    EXPECT_EQ(r.events("SDKStartTime").size(), c.start_time_events);
    if (c.ad_shown) {
      // The scene is let in on the frame the show is asked for; the ad opens over it.
      EXPECT_EQ(r.frame_of("Revora: Call sent to Show MainMenu "), r.frame_of("Revora: Open Ad Show call Started."));
      EXPECT_EQ(r.load_of(kSplash)->frame, *r.frame_of("Revora: Call sent to Show MainMenu "));
      EXPECT_TRUE(r.frame_of("Revora: Displayed app open ad"));
    }
  }
}

TEST(StartUp, TheStartTimeEventCountsFromTheFacadesStart) {
  StartupRun r;
  r.mediation().policy.format(MediationFormat::AppOpen).load_delay = 3.0;
  r.boot();
  ASSERT_TRUE(r.run_to_splash());
  const auto events = r.events("SDKStartTime");
  ASSERT_EQ(events.size(), 1u);
  // About 3 seconds of loading plus what came before the gate (consent, analytics, remote
  // configuration, the SDK's start), in whole seconds.
  const double before_gate = static_cast<double>(*decision_frame(r)) * kFrame;
  // With the decision at frame 60, for example, this gives 1.0 + 3.3 = 4.3 and the cast drops the
  // fraction, so the event must carry "4".
  const double expected = before_gate + 0.3 + 3.0;
  ASSERT_NE(events[0]->parameter("Seconds"), nullptr);
  EXPECT_EQ(events[0]->parameter("Seconds")->text(), std::to_string(static_cast<int>(expected)));
}

// Three times make the case: the wait gives up at 10 s, the ad arrives after about 12 s, and the
// scene is ready at about 20 s. The ad must fall between the other two, so changing one delay
// means checking the rest.
TEST(StartUp, AStartUpAdThatLoadsAfterTheMaximumWaitIsKeptForLater) {
  StartupRun r;
  // The splash scene takes long to load, so the ad comes in while the loading scene is still up.
  r.world.scenes().set_background_load_seconds(20);
  r.mediation().policy.format(MediationFormat::AppOpen).load_delay = 12.0;
  r.boot();
  ASSERT_TRUE(r.world.run_until([&] { return r.frame_of("Revora: Scene Switched after Waiting for Ad. 10S").has_value(); }, 20));
  ASSERT_TRUE(r.world.run_until([&] { return r.mediation().is_app_open_ready(r.facade->MediationOpenAdID); }, 5));
  // Guards the set-up: had the splash scene come first, the checks below would prove nothing about
  // an ad kept across the scene change.
  EXPECT_FALSE(r.reached(kSplash));
  ASSERT_TRUE(r.run_to_splash());
  r.run_seconds(3);
  EXPECT_TRUE(r.mediation().is_app_open_ready(r.facade->MediationOpenAdID)) << "kept";
  EXPECT_EQ(app_open_shows(r), 0u) << "not shown over the next scene";
  EXPECT_EQ(r.events("SDKStartTime").size(), 1u);
  const revora::MediationOpenAds* manager = revora::MediationOpenAds::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_FALSE(manager->flg_temp) << "no longer the start-up ad: its close keeps the interstitial interval";
}

TEST(StartUp, ClosingTheStartUpAdLetsTheFirstInterstitialThrough) {
  for (int network : {1, 2}) {
    SCOPED_TRACE(network);
    StartupRun r(startup_document(open_ads(network, true, true)).text());
    r.boot();
    ASSERT_TRUE(r.world.run_until([&] { return r.frame_of("Revora: Displayed app open ad").has_value(); }, 30));
    // Has to come after the start, which sets the interval to 0, and before the ad closes, when
    // the interval is used to set back the last-ad time. With 0 left in place, "an interval ago"
    // and "now" would be the same moment.
    r.facade->setadTimerInter(30);
    ASSERT_TRUE(r.world.run_until([&] { return r.frame_of("Revora: Closed app open ad").has_value(); }, 5));
    // The last ad counts as a whole interval ago, not as now.
    const double elapsed =
        static_cast<double>(r.world.time().now_utc().unix_ms - r.facade->getlastAdShownTime().unix_ms) / 1000.0;
    EXPECT_NEAR(elapsed, 30.0, 0.1);
    // At exactly 30 s the check still refuses; one more frame brings the elapsed time to about
    // 30.017 s.
    r.world.step();  // the gate wants more than the interval
    EXPECT_TRUE(r.facade->canShowInterBecauseOfTimeCheck());
  }
}

// Holds the remote answer back for 20 s so that the timer opens the gate first, then lets the
// answer arrive and checks that it does not start the open-ad logic a second time.
TEST(StartUp, WhenTheBackupTimerPassesTheGateRemoteCompletionOnlyLogs) {
  StartupRun r;
  platform::RemoteConfig::of(r.world).policy.fetch = platform::FetchOutcome{.delay = 20.0};
  r.boot();
  ASSERT_TRUE(r.run_to_splash());
  EXPECT_EQ(r.facade->startUpGatePassedBy(), "Call from Timer Logic");
  EXPECT_TRUE(r.world.log().has("Analytics Not initialized timely, overriding Analytics."));
  r.run_seconds(20);
  EXPECT_TRUE(revora::AnalyticsManager::of(r.world).remoteConfigCompleted());
  EXPECT_EQ(r.logged("Cannot Call StartOpenAdLogic because of the check.: Call from Default"), 1u);
  EXPECT_EQ(r.logged("Session Check Matched for OpenAds. Should Show OpenAds."), 1u) << "one start-up decision";
}

TEST(StartUp, ConsentDecidesWhatTheSdksAreToldAndStartUpGoesOnRegardless) {
  using platform::ConsentFormOutcome;
  using platform::ConsentUpdateOutcome;
  struct Case {
    const char* name;
    ConsentUpdateOutcome update;
    ConsentFormOutcome form;
    bool consent;        // what the SDKs are told
    bool waited_10_s;    // the analytics start came from the 10-second wait
    const char* line;    // the start-up's note on the outcome, or null
  };
  const char* kNoAnswer = "Revora: The consent service did not answer within 10 seconds; starting without "
                          "personalised ads.";
  // Empty braces leave an outcome at its defaults, which here means a successful update with no
  // form, and a form that grants consent. The last row therefore grants consent, but at 15 s,
  // after start-up has gone on without it, so the expected value stays false.
  const std::vector<Case> cases = {
      {"no consent needed", {}, {}, true, false, nullptr},
      {"consent given", {.form_required = true}, {}, true, false, nullptr},
      {"consent refused", {.form_required = true}, {.can_request_ads = false}, false, false,
       "Revora: Consent to ads was refused; starting without personalised ads."},
      {"the update fails", {.success = false}, {}, false, false, "Revora: Error in OnConsentInfoUpdated Error making request."},
      {"the form fails", {.form_required = true}, {.load_fails = true}, false, false,
       "Revora: Consent could not be obtained; starting without personalised ads."},
      {"the update never answers", {.answers = false}, {}, false, true, kNoAnswer},
      {"the form never answers", {.form_required = true}, {.answers = false}, false, true, kNoAnswer},
      {"the user answers after 10 s", {.form_required = true}, {.answer_delay = 15.0}, false, true, kNoAnswer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartupRun r;
    r.consent().policy.update = c.update;
    r.consent().policy.form = c.form;
    r.boot();
    ASSERT_TRUE(r.run_to_splash(40));
    r.run_seconds(10);  // a late answer, if any, has come
    if (c.line) {
      EXPECT_TRUE(r.frame_of(c.line)) << c.line;
    }
    EXPECT_EQ(r.frame_of(kNoAnswer).has_value(), c.waited_10_s);
    EXPECT_EQ(r.logged("Analytics start-up was requested again; it is already under way."), 0u)
        << "analytics is asked to start once";

    const auto consent = r.entries("mediation", "set_has_user_consent");
    // Exactly one call, also when the user answers late: the late answer must not change what
    // mediation was told.
    ASSERT_EQ(consent.size(), 1u);
    EXPECT_EQ(consent[0]->field("value"), c.consent ? "true" : "false");
    const auto loads = r.entries("ads", "load");
    // Without this an empty list would let the loop below pass unchecked.
    ASSERT_FALSE(loads.empty()) << "the document uses the ad network";
    for (const platform::JournalEntry* load : loads)
      EXPECT_EQ(load->field("non_personalised"), c.consent ? "false" : "true") << load->field("format");
    const auto& attribution = platform::AttributionService::of(r.world).consent_data();
    EXPECT_EQ(attribution.has_value(), !c.consent) << "a regulated user without consent is declared";
    if (attribution) {
      EXPECT_FALSE(attribution->ad_personalization);
    }
  }
}

// The new number is the stored one plus one; the configured value counts as the start when the
// store is empty. Stored 7 with configured 5 gives 8, and no stored value with configured 5 gives
// 6.
TEST(StartUp, TheSessionNumberIsRaisedInMemoryAndInTheStore) {
  struct Case {
    std::optional<int> stored;
    int configured;  // the facade's start value, as the scene sets it
    int expected;
  };
  for (const Case& c : {Case{7, 0, 8}, Case{std::nullopt, 0, 1}, Case{std::nullopt, 5, 6}, Case{7, 5, 8}}) {
    SCOPED_TRACE(c.expected);
    StartupRun r;
    if (c.stored) r.world.prefs().set_int(game::keys::SDKsessionNumber, *c.stored);
    r.boot();
    // Set between boot and the first step, because the facade uses its start value on the frame it
    // starts.
    r.facade->SDKsessionNumber = c.configured;
    r.world.step();  // the facade starts
    EXPECT_EQ(r.facade->getSDKsessionNumber(), c.expected);
    EXPECT_EQ(r.world.prefs().get_int(game::keys::SDKsessionNumber, -1), c.expected);
    EXPECT_EQ(r.logged("User Session No is " + std::to_string(c.expected)), 1u);
  }
}

TEST(StartUp, TheStartForcesItsValuesAndTheFacadeFollowsTheActiveScene) {
  Document doc = startup_document(open_ads(1, true, true));
  // Chosen to differ from what the start forces: 30 against 0, true against false, 4 against 10.
  // If the document's values won, the checks below would fail.
  doc.config("SDK_adTimerInter", 30).config("SDKDoubleBannerAds", true).config("SDKmaxWaitToShowOpenAd", 4);
  StartupRun r(doc.text());
  r.boot();
  r.world.step();  // the facade starts
  EXPECT_EQ(r.facade->getcurrentActiveSceneName(), kBootstrap);
  EXPECT_EQ(r.facade->getadTimerInter(), 0);
  EXPECT_FALSE(r.facade->getDoubleBannerAds());
  EXPECT_EQ(r.facade->getmaxWaitToShowOpenAd(), 10.0f);
  EXPECT_TRUE(r.facade->getEnableQualityControl());
  EXPECT_TRUE(r.frame_of("Revora: Start Method Called."));
  r.world.step();
  ASSERT_TRUE(r.facade->background_scene_load());
  EXPECT_FALSE(r.facade->background_scene_load()->allow_activation) << "held until start-up ends";
  EXPECT_EQ(r.logged("Call sent to load MainMenu"), 1u);

  ASSERT_TRUE(r.run_to_splash());
  r.world.scenes().load(kMainMenu);
  r.world.step();
  EXPECT_EQ(r.facade->getcurrentActiveSceneName(), kMainMenu);
}

TEST(StartUp, DoesNotRunForAFacadeOutsideItsBootstrapScene) {
  engine::World world;
  engine::Settings::of(world).load_file(TB_CONTENT_DIR "/settings.json");
  revora::Revora& facade = revora::build_revora(world);
  world.run_frames(30);
  EXPECT_TRUE(world.log().has("Revora: Start-up skipped: the facade did not start in its bootstrap scene \"\"."));
  EXPECT_TRUE(platform::Journal::of(world).of_service("consent").empty());
  // Still 0, so a skipped start-up leaves the session number alone, just as it asks for no consent
  // and loads no scene.
  EXPECT_EQ(facade.getSDKsessionNumber(), 0);
  EXPECT_FALSE(facade.background_scene_load());
}

}  // namespace
}  // namespace startup_test
