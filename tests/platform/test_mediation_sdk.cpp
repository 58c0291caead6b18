/*
 * Checks a simulated mediation SDK that addresses ads by unit name and reports through event lists
 * shared by all units of a format. Tests start the SDK in a world, script outcomes through
 * sdk.policy, make a call and step the world until the events arrive. watch filters the shared
 * events down to one unit and writes them into a Trace. Full-screen formats and on-screen views
 * each have a table of function pointers, so one test body covers several formats. Apart from the
 * tests of start-up itself, initialisation must have finished before a load can succeed.
 */
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "platform/services/Journal.h"
#include "platform/services/mediation/MediationSdk.h"

using namespace platform;

namespace {

// The two lists grow together, so frames[i] belongs to names[i]. error is shared by failed loads
// and failed displays and keeps the latest, so read it together with the last name.
struct Trace {
  std::vector<std::string> names;
  std::vector<std::uint64_t> frames;
  std::optional<AdInfo> paid;
  std::optional<ErrorInfo> error;
  std::optional<MediationReward> reward;

  void add(engine::World& w, std::string n) {
    names.push_back(std::move(n));
    frames.push_back(w.time().frame());
  }
  bool has(const std::string& n) const { return std::find(names.begin(), names.end(), n) != names.end(); }
};

// Records every event of a format for one unit.
void watch(engine::World& w, MediationAdEvents& e, const std::string& unit, Trace& t) {
  // Copies the unit name, because the handlers stay registered after watch has returned and the
  // caller's string may be gone by then.
  auto mine = [unit](const std::string& u) { return u == unit; };
  // The copy default brings the filter along, while w and t are named as references. A copied
  // trace would swallow the events unseen. The trace must exist for as long as events of this unit
  // can be raised.
  e.loaded.add([=, &w, &t](const std::string& u, const AdInfo&) {
    if (mine(u)) t.add(w, "loaded");
  });
  e.load_failed.add([=, &w, &t](const std::string& u, const ErrorInfo& err) {
    if (!mine(u)) return;
    t.add(w, "load_failed");
    t.error = err;
  });
  e.displayed.add([=, &w, &t](const std::string& u, const AdInfo&) {
    if (mine(u)) t.add(w, "displayed");
  });
  e.display_failed.add([=, &w, &t](const std::string& u, const ErrorInfo& err, const AdInfo&) {
    if (!mine(u)) return;
    t.add(w, "display_failed");
    t.error = err;
  });
  e.clicked.add([=, &w, &t](const std::string& u, const AdInfo&) {
    if (mine(u)) t.add(w, "clicked");
  });
  e.revenue_paid.add([=, &w, &t](const std::string& u, const AdInfo& info) {
    if (!mine(u)) return;
    t.add(w, "revenue_paid");
    t.paid = info;
  });
  e.received_reward.add([=, &w, &t](const std::string& u, const MediationReward& r, const AdInfo&) {
    if (!mine(u)) return;
    t.add(w, "received_reward");
    t.reward = r;
  });
  e.hidden.add([=, &w, &t](const std::string& u, const AdInfo&) {
    if (mine(u)) t.add(w, "hidden");
  });
}

// Initialises the SDK and steps the world until it is ready. ASSERT leaves this function only, so
// after a timeout the failure is recorded but the calling test carries on.
void start(engine::World& w) {
  auto& sdk = MediationSdk::of(w);
  sdk.initialize("account-key-0123456789");
  ASSERT_TRUE(w.run_until([&] { return sdk.is_initialized(); }, 5));
}

// The SDK's calls for one full-screen format.
struct FullScreenCase {
  const char* name;
  MediationFormat format;
  // Plain function pointers are enough, since the lambdas in the table below capture nothing and
  // get the SDK as an argument.
  void (*load)(MediationSdk&, const std::string&);
  bool (*ready)(MediationSdk&, const std::string&);
  void (*show)(MediationSdk&, const std::string&, const std::string&);
};

// The SDK is started in SetUp, so its world has already run some frames when a test body begins.
// Tests therefore compare with a frame number they read themselves instead of counting from zero.
class MediationFullScreen : public ::testing::TestWithParam<FullScreenCase> {
 protected:
  void SetUp() override { start(world); }
  engine::World world;
  MediationSdk& sdk = MediationSdk::of(world);
  const FullScreenCase c = GetParam();

  void load(const std::string& unit) { c.load(sdk, unit); }
  bool ready(const std::string& unit) { return c.ready(sdk, unit); }
  void show(const std::string& unit, const std::string& placement) { c.show(sdk, unit, placement); }
  bool rewarded() const { return c.format == MediationFormat::Rewarded; }
  // Adds a trace for the unit and returns a reference to it. Call it before load or show, since
  // events raised earlier are not recorded.
  Trace& watched(const std::string& unit) {
    traces.emplace_back();
    watch(world, sdk.events(c.format), unit, traces.back());
    return traces.back();
  }
  // A deque, because emplace_back leaves references to existing elements valid. With a vector,
  // watching a second unit could move the first trace while its handlers still point at it.
  std::deque<Trace> traces;
};

TEST_P(MediationFullScreen, LoadReadyShowPaysAndHidesOnLaterFrames) {
  Trace& t = watched("unit-a");
  const std::uint64_t call = world.time().frame();
  load("unit-a");
  EXPECT_TRUE(t.names.empty());
  EXPECT_FALSE(ready("unit-a"));
  ASSERT_TRUE(world.run_until([&] { return t.has("loaded"); }, 5));
  EXPECT_GT(t.frames[0], call);
  EXPECT_TRUE(ready("unit-a"));

  const std::uint64_t show_frame = world.time().frame();
  show("unit-a", "LevelComplete");
  // The one entry is "loaded" from before; a second would mean that show raised an event during
  // the call.
  EXPECT_EQ(t.names.size(), 1u) << "nothing inside the show call";
  ASSERT_TRUE(world.run_until([&] { return t.has("hidden"); }, 5));
  std::vector<std::string> expected{"loaded", "displayed", "revenue_paid"};
  if (rewarded()) expected.push_back("received_reward");
  expected.push_back("hidden");
  EXPECT_EQ(t.names, expected);
  // Starts at 1 because entry 0 is the load, which came before the show.
  for (std::size_t i = 1; i < t.frames.size(); ++i) EXPECT_GT(t.frames[i], show_frame);

  ASSERT_TRUE(t.paid);
  EXPECT_EQ(t.paid->network_name, "SimExchange");
  EXPECT_EQ(t.paid->ad_unit_identifier, "unit-a");
  EXPECT_EQ(t.paid->ad_format, format_label(c.format));
  EXPECT_DOUBLE_EQ(t.paid->revenue, sdk.policy.format(c.format).paid.standing->revenue_usd);
  // The placement is given to show, not to load, and has to travel with the ad to its revenue
  // event.
  EXPECT_EQ(t.paid->placement, "LevelComplete");
  EXPECT_EQ(t.paid->revenue_precision, "estimated");
  EXPECT_FALSE(ready("unit-a")) << "a shown ad is spent";
  // An empty unit name stands for a free screen, so the ad must have been cleared by the time
  // hidden has been raised.
  EXPECT_TRUE(sdk.showing_unit().empty());
  const JournalEntry* paid = Journal::of(world).last("mediation", "revenue_paid");
  ASSERT_TRUE(paid);
  EXPECT_EQ(paid->field("placement"), "LevelComplete");
}

TEST_P(MediationFullScreen, NoFillFailsTheLoadWithCodeAndMessage) {
  // Queued on the unit and not on the format, so the load of unit-b, running at the same time,
  // does not use it up. It serves once, which is why the second load of unit-a fills.
  sdk.policy.unit(c.format, "unit-a").no_fill.then(MediationPolicy::no_fill_error());
  Trace& a = watched("unit-a");
  Trace& b = watched("unit-b");
  load("unit-a");
  load("unit-b");
  world.run_for(1);
  EXPECT_EQ(a.names, std::vector<std::string>{"load_failed"});
  EXPECT_EQ(a.error->code, ErrorInfo::kNoFill);
  EXPECT_EQ(a.error->message, "No Fill");
  EXPECT_EQ(b.names, std::vector<std::string>{"loaded"}) << "the knob was for unit-a only";
  EXPECT_FALSE(ready("unit-a"));
  load("unit-a");
  world.run_for(1);
  EXPECT_TRUE(ready("unit-a"));
}

TEST_P(MediationFullScreen, ShowingWithoutAnAdOrWithAScriptedFailureFailsTheDisplay) {
  Trace& t = watched("unit-a");
  // Nothing has been loaded, so the show fails with kAdNotReady. The answer still comes as an
  // event on a later frame and not from the call.
  show("unit-a", "Menu");
  world.run_for(0.1);
  EXPECT_EQ(t.names, std::vector<std::string>{"display_failed"});
  EXPECT_EQ(t.error->code, ErrorInfo::kAdNotReady);

  sdk.policy.format(c.format).fail_to_show.then(MediationPolicy::display_error());
  load("unit-a");
  world.run_for(1);
  show("unit-a", "Menu");
  world.run_for(2);
  // The trace was not reset: the first display_failed is from the attempt without an ad, and the
  // last from the scripted failure.
  EXPECT_EQ(t.names, (std::vector<std::string>{"display_failed", "loaded", "display_failed"}));
  EXPECT_EQ(t.error->code, ErrorInfo::kDisplayFailed);
  // A scripted display failure spends the loaded ad, so the unit has to be loaded again before
  // another show.
  EXPECT_FALSE(ready("unit-a"));
}

TEST_P(MediationFullScreen, ClickIsReportedWhileTheAdIsOnScreen) {
  sdk.policy.format(c.format).click.then(true);
  Trace& t = watched("unit-a");
  load("unit-a");
  world.run_for(1);
  show("unit-a", "Menu");
  ASSERT_TRUE(world.run_until([&] { return t.has("hidden"); }, 5));
  // Index 3 follows loaded, displayed and revenue_paid, so the click comes after the payment and
  // before any reward.
  EXPECT_EQ(t.names[3], "clicked");
}

TEST_P(MediationFullScreen, LoadBeforeStartUpFails) {
  // The fixture's SDK is already started, so a second world supplies one that is not. The failure
  // is an ordinary load_failed event, which lets callers handle it like a no-fill.
  engine::World fresh;
  auto& cold = MediationSdk::of(fresh);
  Trace t;
  watch(fresh, cold.events(c.format), "unit-a", t);
  c.load(cold, "unit-a");
  fresh.run_for(1);
  EXPECT_EQ(t.names, std::vector<std::string>{"load_failed"});
  EXPECT_EQ(t.error->code, ErrorInfo::kNotInitialized);
}

TEST_P(MediationFullScreen, SecondLoadWhileLoadingIsDropped) {
  Trace& t = watched("unit-a");
  load("unit-a");
  load("unit-a");
  world.run_for(1);
  // Two calls give one answer. The dropped call raises no event of its own and leaves a trace only
  // in the journal, whose load entry names the reason.
  EXPECT_EQ(t.names, std::vector<std::string>{"loaded"});
  const platform::JournalEntry* load_entry = Journal::of(world).last("mediation", "load");
  ASSERT_NE(load_entry, nullptr);
  EXPECT_EQ(load_entry->field("ignored"), "loading");
}

TEST_P(MediationFullScreen, UserClosingNowEndsTheShowOnTheNextFrameWithoutTheRestOfIt) {
  EXPECT_FALSE(sdk.close_showing_ad()) << "nothing on screen";
  // With a click due in the policy, its absence below shows that the close cancelled the rest of
  // the show.
  sdk.policy.format(c.format).click = true;
  Trace& t = watched("u1");
  load("u1");
  world.run_for(1);
  show("u1", "Menu");
  // Stops after the payment, when the click and the reward are still ahead.
  ASSERT_TRUE(world.run_until([&] { return t.has("revenue_paid"); }, 5));
  ASSERT_TRUE(sdk.close_showing_ad());
  EXPECT_FALSE(sdk.close_showing_ad()) << "already closing";
  EXPECT_FALSE(t.has("hidden"));
  const std::uint64_t frame = world.time().frame();
  world.run_for(3);
  EXPECT_EQ(t.names, (std::vector<std::string>{"loaded", "displayed", "revenue_paid", "hidden"}))
      << "no click and no reward after the user closed it";
  // A close asked for in frame N is reported as hidden in frame N + 1.
  EXPECT_EQ(t.frames.back(), frame + 1);
  EXPECT_TRUE(sdk.showing_unit().empty());

  // Closed before it was even displayed: displayed, then hidden, nothing else.
  Trace& t2 = watched("u2");
  load("u2");
  world.run_for(1);
  show("u2", "Menu");
  // Called in the same frame as show, before the ad is on screen. The displayed and hidden events
  // still come as a pair, but without a payment.
  ASSERT_TRUE(sdk.close_showing_ad());
  world.run_for(3);
  EXPECT_EQ(t2.names, (std::vector<std::string>{"loaded", "displayed", "hidden"}));
}

// Each row adapts one format's load, ready and show calls to the same three signatures. To cover
// another format, add a row; its name becomes the suffix of the test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Mediation, MediationFullScreen,
    ::testing::Values(
        FullScreenCase{"interstitial", MediationFormat::Interstitial,
                       [](MediationSdk& s, const std::string& u) { s.load_interstitial(u); },
                       [](MediationSdk& s, const std::string& u) { return s.is_interstitial_ready(u); },
                       [](MediationSdk& s, const std::string& u, const std::string& p) { s.show_interstitial(u, p); }},
        FullScreenCase{"rewarded", MediationFormat::Rewarded,
                       [](MediationSdk& s, const std::string& u) { s.load_rewarded(u); },
                       [](MediationSdk& s, const std::string& u) { return s.is_rewarded_ready(u); },
                       [](MediationSdk& s, const std::string& u, const std::string& p) { s.show_rewarded(u, p); }},
        FullScreenCase{"app_open", MediationFormat::AppOpen,
                       [](MediationSdk& s, const std::string& u) { s.load_app_open(u); },
                       [](MediationSdk& s, const std::string& u) { return s.is_app_open_ready(u); },
                       [](MediationSdk& s, const std::string& u, const std::string& p) { s.show_app_open(u, p); }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(MediationRewarded, ClosedEarlyGivesNoReward) {
  engine::World world;
  start(world);
  auto& sdk = MediationSdk::of(world);
  sdk.policy.format(MediationFormat::Rewarded).close_before_reward.then(true);
  Trace t;
  watch(world, sdk.rewarded_events, "rv", t);
  // Both rounds use the same unit and trace. The queued early close is used up by round 0, so the
  // second half of the list has one event more than the first.
  for (int round = 0; round < 2; ++round) {
    sdk.load_rewarded("rv");
    world.run_for(1);
    sdk.show_rewarded("rv", "Shop");
    world.run_for(2);
  }
  // First round closed early, the second watched to the end.
  EXPECT_EQ(t.names, (std::vector<std::string>{"loaded", "displayed", "revenue_paid", "hidden", "loaded", "displayed",
                                               "revenue_paid", "received_reward", "hidden"}));
  // Counted in the journal as well, which must hold just the reward of the second round.
  EXPECT_EQ(Journal::of(world).count("mediation", "received_reward"), 1u);
}

TEST(MediationRewarded, RewardTimingOrdersTheRewardAroundHidden) {
  struct Case {
    RewardTiming timing;
    std::vector<std::string> tail;
  };
  // Each tail lists the rewards and the hidden event in the order expected for that timing; Twice
  // puts one reward on either side of hidden.
  const std::vector<Case> cases = {
      {RewardTiming::BeforeClose, {"received_reward", "hidden"}},
      {RewardTiming::AfterClose, {"hidden", "received_reward"}},
      {RewardTiming::Twice, {"received_reward", "hidden", "received_reward"}},
      {RewardTiming::Never, {"hidden"}},
  };
  engine::World world;
  start(world);
  auto& sdk = MediationSdk::of(world);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.timing));
    sdk.policy.format(MediationFormat::Rewarded).reward_timing.then(c.timing);
    Trace t;
    // The timing is part of the unit name because one SDK serves all the cases and its handlers
    // stay registered. The filter on the unit keeps those of an earlier case from reacting to the
    // events of a later one.
    const std::string unit = "rv-" + std::to_string(static_cast<int>(c.timing));
    watch(world, sdk.rewarded_events, unit, t);
    // A handler that loads the unit again from hidden does not take a late reward away.
    sdk.rewarded_events.hidden.add([&, unit](const std::string& u, const AdInfo&) {
      if (u == unit) sdk.load_rewarded(unit);
    });
    sdk.load_rewarded(unit);
    world.run_for(1);
    sdk.show_rewarded(unit, "Shop");
    // Covers the whole show, including a reward that comes after hidden while the reload started
    // by the handler is under way.
    world.run_for(2);
    // Reduces the trace to the events whose order is under test. The reload from hidden adds a
    // "loaded" that would otherwise get in the way.
    std::vector<std::string> tail;  // the end of the show: rewards and hidden
    for (const std::string& n : t.names)
      if (n == "received_reward" || n == "hidden") tail.push_back(n);
    EXPECT_EQ(tail, c.tail);
  }
}

TEST(MediationInterstitial, AnotherUnitMayBeShownFromTheHiddenEvent) {
  engine::World world;
  start(world);
  auto& sdk = MediationSdk::of(world);
  Trace first, second;
  watch(world, sdk.interstitial_events, "inter-1", first);
  watch(world, sdk.interstitial_events, "inter-2", second);
  // The screen must already be free when hidden is raised, or this show from inside the handler
  // would be refused like the direct one below.
  sdk.interstitial_events.hidden.add([&](const std::string& unit, const AdInfo&) {
    if (unit == "inter-1") sdk.show_interstitial("inter-2", "LevelComplete");
  });
  sdk.load_interstitial("inter-1");
  sdk.load_interstitial("inter-2");
  world.run_for(1);
  sdk.show_interstitial("inter-1", "LevelComplete");
  sdk.show_interstitial("inter-2", "LevelComplete");  // refused: inter-1 is on screen
  // Long enough for both shows, one after the other. The refusal leaves the loaded inter-2 ad in
  // place, so it can be displayed later without a new load; a scripted display failure would have
  // spent it.
  world.run_for(4);
  EXPECT_TRUE(first.has("hidden"));
  EXPECT_EQ(second.names,
            (std::vector<std::string>{"loaded", "display_failed", "displayed", "revenue_paid", "hidden"}));
}

TEST(MediationStartUp, AccountKeyNeverAppearsInTheJournalOrTheLog) {
  // Has a recognisable word in its middle, so the searches below also catch a key that was cut
  // short or only partly masked.
  const std::string key = "Zq8-account-SECRET-key-7f3d9c2b1a";
  engine::World world;
  auto& sdk = MediationSdk::of(world);
  sdk.set_user_id("USER_ID");
  sdk.set_is_age_restricted_user(true);
  sdk.set_has_user_consent(true);
  std::optional<SdkConfiguration> config;
  int signalled = 0;
  // Start-up is announced in two ways, by this event and by the completion given to initialize,
  // and one call must trigger both.
  sdk.on_sdk_initialized.add([&](const SdkConfiguration&) { ++signalled; });
  sdk.initialize(key, [&](const SdkConfiguration& c) { config = c; });
  EXPECT_FALSE(config) << "the completion comes on a later frame";
  world.run_for(1);
  ASSERT_TRUE(config);
  EXPECT_TRUE(config->is_successfully_initialized);
  EXPECT_EQ(signalled, 1);
  EXPECT_EQ(sdk.user_id(), "USER_ID");
  EXPECT_TRUE(sdk.age_restricted_user());
  // The consent is optional, which keeps "not asked yet" apart from a refusal.
  EXPECT_EQ(sdk.has_user_consent(), std::optional<bool>(true));

  const std::string text = Journal::of(world).to_text();
  EXPECT_EQ(text.find(key), std::string::npos);
  EXPECT_EQ(text.find("SECRET"), std::string::npos);
  const platform::JournalEntry* initialize_entry = Journal::of(world).last("mediation", "initialize");
  ASSERT_NE(initialize_entry, nullptr);
  // The journal may keep the masked form, so that entries can be matched to a key without
  // revealing it.
  EXPECT_EQ(initialize_entry->field("key"), mask_secret(key));
  for (const auto& line : world.log().lines()) EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;
}

// Two ways of not starting that a caller sees differently: an empty key completes with a failed
// configuration, while an SDK that does not answer leaves the completion uncalled.
TEST(MediationStartUp, NoKeyOrNoAnswerLeavesTheSdkUnstarted) {
  {
    engine::World world;
    auto& sdk = MediationSdk::of(world);
    std::optional<SdkConfiguration> config;
    sdk.initialize("", [&](const SdkConfiguration& c) { config = c; });
    world.run_for(1);
    ASSERT_TRUE(config);
    EXPECT_FALSE(config->is_successfully_initialized);
    EXPECT_FALSE(sdk.is_initialized());
    EXPECT_TRUE(world.log().contains("without an account key"));
    EXPECT_TRUE(Journal::of(world).has("mediation", "initialize_failed"));
  }
  {
    engine::World world;
    auto& sdk = MediationSdk::of(world);
    sdk.policy.init_answers = false;
    bool answered = false;
    sdk.initialize("account-key-0123456789", [&](const SdkConfiguration&) { answered = true; });
    // Thirty seconds is many times what a normal start needs here, so the silence is not just a
    // slow answer.
    world.run_for(30);
    EXPECT_FALSE(answered);
    EXPECT_FALSE(sdk.is_initialized());
  }
}

TEST(MediationStartUp, DebuggerAndTestModeSwitchesAreKept) {
  engine::World world;
  auto& sdk = MediationSdk::of(world);
  // Set before initialize, so that the configuration handed to the completion can already report
  // the test mode.
  sdk.set_test_mode(true);
  sdk.show_mediation_debugger();
  sdk.set_creative_debugger_enabled(false);
  EXPECT_TRUE(sdk.test_mode());
  EXPECT_TRUE(sdk.mediation_debugger_shown());
  EXPECT_FALSE(sdk.creative_debugger_enabled());
  std::optional<SdkConfiguration> config;
  sdk.initialize("account-key-0123456789", [&](const SdkConfiguration& c) { config = c; });
  world.run_for(1);
  EXPECT_TRUE(config && config->test_mode);
  EXPECT_TRUE(Journal::of(world).has("mediation", "show_mediation_debugger"));
  engine::World next;
  EXPECT_FALSE(MediationSdk::of(next).test_mode()) << "a new world has a fresh SDK";
}

// ---- banners and medium rectangles ----

struct ViewCase {
  const char* name;
  MediationFormat format;
  // Create takes the position, while the placement is set by a separate call. The pointers give
  // banners and medium rectangles one shape, so each test below runs for both.
  void (*create)(MediationSdk&, const std::string&, MediationPosition);
  void (*show)(MediationSdk&, const std::string&);
  void (*hide)(MediationSdk&, const std::string&);
  void (*destroy)(MediationSdk&, const std::string&);
  void (*place)(MediationSdk&, const std::string&, const std::string&);
};

// The SDK is started before each test, since a view begins to load as soon as it is created.
class MediationViews : public ::testing::TestWithParam<ViewCase> {
 protected:
  void SetUp() override { start(world); }
  engine::World world;
  MediationSdk& sdk = MediationSdk::of(world);
  const ViewCase c = GetParam();
};

// Takes a view from creation to destruction. There is no load call: creating the view starts its
// load, and being visible is what makes the loaded ad pay.
TEST_P(MediationViews, CreatedViewLoadsPaysWhenShownAndGoesAway) {
  Trace t;
  watch(world, sdk.events(c.format), "view", t);
  c.create(sdk, "view", MediationPosition::BottomRight);
  c.place(sdk, "view", "GamePlay");
  EXPECT_TRUE(t.names.empty());
  world.run_for(1);
  EXPECT_EQ(t.names, std::vector<std::string>{"loaded"}) << "a hidden view does not pay";
  c.show(sdk, "view");
  // A tenth of a second is enough because the ad is already loaded; the payment only waited for
  // the view to be shown.
  world.run_for(0.1);
  EXPECT_EQ(t.names, (std::vector<std::string>{"loaded", "revenue_paid"}));
  EXPECT_EQ(t.paid->ad_format, format_label(c.format));
  EXPECT_EQ(t.paid->placement, "GamePlay");
  EXPECT_DOUBLE_EQ(t.paid->revenue, sdk.policy.format(c.format).paid.standing->revenue_usd);
  // The result is empty when no such view exists, which is how the destruction is checked further
  // down.
  auto state = sdk.view(c.format, "view");
  ASSERT_TRUE(state);
  EXPECT_TRUE(state->visible && state->loaded);
  EXPECT_EQ(state->position, MediationPosition::BottomRight);

  c.hide(sdk, "view");
  EXPECT_FALSE(sdk.view(c.format, "view")->visible);
  // Showing the view again must not pay a second time, because the payment belongs to the load and
  // this ad has already paid.
  c.show(sdk, "view");
  world.run_for(0.5);
  EXPECT_EQ(t.names.size(), 2u) << "one payment per load";

  c.destroy(sdk, "view");
  EXPECT_FALSE(sdk.view(c.format, "view"));
  c.show(sdk, "view");  // logged, ignored
  world.run_for(1);
  EXPECT_EQ(t.names.size(), 2u);
  EXPECT_TRUE(world.log().contains("which was not created"));
}

// With refresh on, a shown view reloads and pays again each interval; a hidden one waits; a
// refresh that finds nothing reports it and keeps the ad on screen.
TEST_P(MediationViews, RefreshWhileShownKeepsTheAdThroughAFailedRefresh) {
  sdk.policy.format(c.format).refresh_seconds = 10;
  Trace t;
  watch(world, sdk.events(c.format), "view", t);
  c.create(sdk, "view", MediationPosition::TopCenter);
  c.show(sdk, "view");
  // The view is shown before its load has answered, so the ad pays as soon as it arrives.
  world.run_for(1);
  EXPECT_EQ(t.names, (std::vector<std::string>{"loaded", "revenue_paid"}));
  // Brings the total to 11.2 seconds: time for one 10 second interval and its reload, but not for
  // a second one.
  world.run_for(10.2);
  EXPECT_EQ(t.names, (std::vector<std::string>{"loaded", "revenue_paid", "loaded", "revenue_paid"}));

  c.hide(sdk, "view");
  // Three full intervals pass while the view is hidden and must add nothing to the trace.
  world.run_for(30);
  EXPECT_EQ(t.names.size(), 4u) << "no refresh while hidden";

  // Queued for the next load, which is the first refresh after the view is shown again. The one
  // after that finds the queue empty and fills.
  sdk.policy.format(c.format).no_fill.then(MediationPolicy::no_fill_error());
  c.show(sdk, "view");
  world.run_for(12);
  ASSERT_EQ(t.names.size(), 5u);
  EXPECT_EQ(t.names.back(), "load_failed");
  // Loaded describes the ad on screen and not the latest attempt, so a failed refresh leaves it
  // true.
  EXPECT_TRUE(sdk.view(c.format, "view")->loaded) << "the shown ad stays up";
  world.run_for(10);
  EXPECT_EQ(t.names, (std::vector<std::string>{"loaded", "revenue_paid", "loaded", "revenue_paid", "load_failed",
                                               "loaded", "revenue_paid"}));
  c.destroy(sdk, "view");
  world.run_for(30);
  EXPECT_EQ(t.names.size(), 7u) << "a destroyed view stops refreshing";
}

TEST_P(MediationViews, NoFillFailsTheLoad) {
  sdk.policy.format(c.format).no_fill.then(MediationPolicy::no_fill_error());
  Trace t;
  watch(world, sdk.events(c.format), "view", t);
  c.create(sdk, "view", MediationPosition::TopCenter);
  c.show(sdk, "view");
  world.run_for(1);
  EXPECT_EQ(t.names, std::vector<std::string>{"load_failed"});
  EXPECT_EQ(t.error->code, ErrorInfo::kNoFill);
  // Here the first load failed, so there is no earlier ad to keep and the view has nothing loaded.
  EXPECT_FALSE(sdk.view(c.format, "view")->loaded);
}

TEST_P(MediationViews, DestroyBeforeTheLoadAnswersSilencesIt) {
  Trace t;
  watch(world, sdk.events(c.format), "view", t);
  c.create(sdk, "view", MediationPosition::TopCenter);
  // Destroyed with its load still under way. The trace must show one "loaded", that of the second
  // view, even though both views have the same unit name.
  c.destroy(sdk, "view");
  c.create(sdk, "view", MediationPosition::BottomLeft);  // a new view of the same unit
  c.show(sdk, "view");
  world.run_for(1);
  EXPECT_EQ(t.names, (std::vector<std::string>{"loaded", "revenue_paid"}));
  EXPECT_EQ(sdk.view(c.format, "view")->position, MediationPosition::BottomLeft);
}

TEST_P(MediationViews, PositionsZeroToEightAreKept) {
  for (int code = 0; code <= 8; ++code) {
    // Creating the unit again without destroying it takes on the new position, so one name can go
    // through all nine codes.
    c.create(sdk, "view", static_cast<MediationPosition>(code));
    EXPECT_EQ(static_cast<int>(sdk.view(c.format, "view")->position), code);
  }
  // Code 12 lies outside the range 0 to 8; the view is still created, at the top centre, and the
  // log names the rejected code.
  c.create(sdk, "view", static_cast<MediationPosition>(12));
  EXPECT_EQ(sdk.view(c.format, "view")->position, MediationPosition::TopCenter);
  EXPECT_TRUE(world.log().contains("position code 12"));
}

// Adapts the separate banner and medium rectangle calls to the signatures in ViewCase; the row's
// name becomes the test suffix.
INSTANTIATE_TEST_SUITE_P(Mediation, MediationViews,
                         ::testing::Values(
                             ViewCase{"banner", MediationFormat::Banner,
                                      [](MediationSdk& s, const std::string& u, MediationPosition p) { s.create_banner(u, p); },
                                      [](MediationSdk& s, const std::string& u) { s.show_banner(u); },
                                      [](MediationSdk& s, const std::string& u) { s.hide_banner(u); },
                                      [](MediationSdk& s, const std::string& u) { s.destroy_banner(u); },
                                      [](MediationSdk& s, const std::string& u, const std::string& p) {
                                        s.set_banner_placement(u, p);
                                      }},
                             ViewCase{"mrec", MediationFormat::MRec,
                                      [](MediationSdk& s, const std::string& u, MediationPosition p) { s.create_mrec(u, p); },
                                      [](MediationSdk& s, const std::string& u) { s.show_mrec(u); },
                                      [](MediationSdk& s, const std::string& u) { s.hide_mrec(u); },
                                      [](MediationSdk& s, const std::string& u) { s.destroy_mrec(u); },
                                      [](MediationSdk& s, const std::string& u, const std::string& p) {
                                        s.set_mrec_placement(u, p);
                                      }}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(MediationBanner, BackgroundAdaptiveParameterAndWidthAreKept) {
  engine::World world;
  start(world);
  auto& sdk = MediationSdk::of(world);
  sdk.create_banner("banner", MediationPosition::TopCenter);
  sdk.set_banner_background_color("banner", engine::Color::black());
  sdk.set_banner_extra_parameter("banner", "adaptive_banner", "false");
  // Setting the same key again replaces its value, so one pair remains and it holds "true".
  sdk.set_banner_extra_parameter("banner", "adaptive_banner", "true");
  sdk.set_banner_width("banner", 412.0f);
  auto v = sdk.view(MediationFormat::Banner, "banner");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->background, std::optional<engine::Color>(engine::Color::black()));
  ASSERT_EQ(v->extras.size(), 1u);
  EXPECT_EQ(v->extras[0].second, "true");
  EXPECT_EQ(v->width, std::optional<float>(412.0f));
  auto& journal = Journal::of(world);
  const platform::JournalEntry* set_background_color_entry = journal.last("mediation", "set_background_color");
  ASSERT_NE(set_background_color_entry, nullptr);
  // The colour is written as red, green, blue and alpha in hex, so opaque black ends in FF.
  EXPECT_EQ(set_background_color_entry->field("color"), "#000000FF");
  const platform::JournalEntry* set_extra_parameter_entry = journal.last("mediation", "set_extra_parameter");
  ASSERT_NE(set_extra_parameter_entry, nullptr);
  EXPECT_EQ(set_extra_parameter_entry->field("key"), "adaptive_banner");
}

// The click is queued once for the format and comes after the payment, so the view has to be both
// loaded and shown before it is reported.
TEST(MediationBanner, ClickOnAVisibleBannerIsReported) {
  engine::World world;
  start(world);
  auto& sdk = MediationSdk::of(world);
  sdk.policy.format(MediationFormat::Banner).click.then(true);
  Trace t;
  watch(world, sdk.banner_events, "banner", t);
  sdk.create_banner("banner", MediationPosition::TopCenter);
  sdk.show_banner("banner");
  world.run_for(2);
  EXPECT_EQ(t.names, (std::vector<std::string>{"loaded", "revenue_paid", "clicked"}));
}

}  // namespace
