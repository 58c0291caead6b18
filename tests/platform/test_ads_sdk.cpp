/*
 * Runs a scripted ad SDK inside a frame-stepped engine::World and checks what it reports when
 * full-screen ads are loaded, shown, closed, destroyed or left to go stale. A test sets an outcome
 * through sdk.policy, calls load, steps the world until the completion sets LoadResult::done, then
 * attaches a Trace with watch before calling show. Results come back on later frames, so nothing
 * can be checked until the world has run. A value queued with then is used once, after which the
 * standing value applies again. The helpers load and show hide the per-format SDK calls, which
 * lets one test body serve several formats.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "platform/services/Journal.h"
#include "platform/services/ads/AdNetworkSdk.h"

using namespace platform;

namespace {

// Names of the events an ad raised, in order, with the frame of each.
struct Trace {
  // names and frames grow together in add, so frames[i] is the frame in which names[i] was raised.
  std::vector<std::string> names;
  std::vector<std::uint64_t> frames;
  // The payloads stay empty until their event arrives, and a later event of the same kind
  // overwrites the earlier one. A filled optional therefore also proves that the event came with
  // its data.
  std::optional<AdValue> paid;
  std::optional<AdError> failure;
  std::optional<Reward> reward;

  // Reads the frame counter while the handler runs, not when the test looks at the trace. That is
  // what lets a test prove an event came after the frame of the show call.
  void add(engine::World& w, std::string name) {
    names.push_back(std::move(name));
    frames.push_back(w.time().frame());
  }
  bool has(const std::string& name) const { return std::find(names.begin(), names.end(), name) != names.end(); }
};

// The handlers keep references to the caller's world and trace, so both must stay alive for as
// long as the ad can still raise events. Rewards are not hooked up here because they arrive
// through the handler passed to show.
void watch(engine::World& w, AdNetworkAd& ad, Trace& t) {
  ad.on_opened.add([&] { t.add(w, "opened"); });
  ad.on_impression_recorded.add([&] { t.add(w, "impression"); });
  ad.on_paid.add([&](const AdValue& v) {
    t.add(w, "paid");
    t.paid = v;
  });
  ad.on_clicked.add([&] { t.add(w, "clicked"); });
  ad.on_failed_to_show.add([&](const AdError& e) {
    t.add(w, "failed_to_show");
    t.failure = e;
  });
  ad.on_closed.add([&] { t.add(w, "closed"); });
}

// done is kept apart from ad and error so that a test can tell a load that has not answered yet
// from one that answered with a failure.
struct LoadResult {
  bool done = false;
  std::uint64_t frame = 0;
  std::shared_ptr<FullScreenAd> ad;
  std::optional<AdError> error;
};

// Loads one full-screen ad of the format through its own SDK call.
void load(engine::World& w, AdFormat format, const std::string& unit, LoadResult& r) {
  auto& sdk = AdNetworkSdk::of(w);
  // The auto parameter accepts the pointer type of whichever format was loaded, and the assignment
  // to r.ad converts it to the common base. The lambda holds r by reference and runs on a later
  // frame, so the LoadResult must still exist then.
  auto done = [&w, &r](auto ad, const std::optional<AdError>& error) {
    r.done = true;
    r.frame = w.time().frame();
    r.ad = ad;
    r.error = error;
  };
  // Each format has its own SDK call, and app-open also needs an orientation. The result goes out
  // through r because FAIL() in the default branch returns without a value and so compiles only in
  // a void function.
  switch (format) {
    case AdFormat::Interstitial: sdk.load_interstitial(unit, AdRequest{}, done); break;
    case AdFormat::Rewarded: sdk.load_rewarded(unit, AdRequest{}, done); break;
    case AdFormat::RewardedInterstitial: sdk.load_rewarded_interstitial(unit, AdRequest{}, done); break;
    case AdFormat::AppOpen: sdk.load_app_open(unit, AdRequest{}, engine::ScreenOrientation::Portrait, done); break;
    default: FAIL() << "not a full-screen format";
  }
}

// Finds the concrete type at run time, since the show calls differ: the two rewarded formats take
// a reward handler and the other two take nothing.
void show(engine::World& w, FullScreenAd& ad, Trace& t) {
  // This handler belongs to the show call and not to the ad's own events. It refers to the trace,
  // which must outlive a reward that comes after the close.
  auto on_reward = [&](const Reward& r) {
    t.add(w, "reward");
    t.reward = r;
  };
  if (auto* a = dynamic_cast<InterstitialAd*>(&ad)) a->show();
  if (auto* a = dynamic_cast<RewardedAd*>(&ad)) a->show(on_reward);
  if (auto* a = dynamic_cast<RewardedInterstitialAd*>(&ad)) a->show(on_reward);
  if (auto* a = dynamic_cast<AppOpenAd*>(&ad)) a->show();
}

// Decides whether an expected event list contains a reward; it must agree with the formats that
// receive on_reward in show.
bool rewarded(AdFormat f) { return f == AdFormat::Rewarded || f == AdFormat::RewardedInterstitial; }

// GoogleTest builds a new fixture for each test and parameter, so policy changes, live ads and
// journal entries do not carry over from one test to the next.
class FullScreenFormats : public ::testing::TestWithParam<AdFormat> {
 protected:
  engine::World world;
  // Initialised from world, and members are built in declaration order, so world has to stay
  // declared above it.
  AdNetworkSdk& sdk = AdNetworkSdk::of(world);
  AdFormat format = GetParam();

  // Loads an ad and steps the world until the answer is in, for at most 5 seconds. The checks are
  // EXPECT because ASSERT cannot be used in a function that returns a value; after a failed load
  // the result is null.
  std::shared_ptr<FullScreenAd> loaded(const std::string& unit = "unit-1") {
    LoadResult r;
    load(world, format, unit, r);
    EXPECT_TRUE(world.run_until([&] { return r.done; }, 5));
    EXPECT_TRUE(r.ad) << (r.error ? r.error->message : "");
    return r.ad;
  }
  // The event order of an undisturbed show under the standing policy. For Rewarded it is opened,
  // impression, paid, reward, closed; for AppOpen the reward is left out.
  std::vector<std::string> expected_play() const {
    std::vector<std::string> e{"opened", "impression", "paid"};
    if (rewarded(format)) e.push_back("reward");
    e.push_back("closed");
    return e;
  }
};

// Follows one ad through its whole life under the default policy, and checks the handlers, the
// ad's own state and the journal against each other.
TEST_P(FullScreenFormats, LoadThenShowPaysAndClosesOnLaterFrames) {
  LoadResult r;
  const std::uint64_t call_frame = world.time().frame();
  load(world, format, "unit-1", r);
  EXPECT_FALSE(r.done) << "the completion must not run inside the load call";
  ASSERT_TRUE(world.run_until([&] { return r.done; }, 5));
  EXPECT_GT(r.frame, call_frame);
  // run_until stops once the answer is in, so the clock reads the delay plus at most a little
  // frame rounding. With frames of 1/60 s the tolerance of 0.05 is three frames.
  EXPECT_NEAR(world.time().real_time(), 0.5, 0.05);  // the default load delay
  ASSERT_TRUE(r.ad);
  EXPECT_FALSE(r.error);
  EXPECT_EQ(r.ad->format(), format);
  EXPECT_EQ(r.ad->unit_id(), "unit-1");
  // The response names the filling source, with the load's latency, among the adapter responses.
  const ResponseInfo& info = r.ad->response_info();
  ASSERT_NE(info.loaded_adapter_response(), nullptr);
  EXPECT_EQ(info.loaded_adapter_response()->adapter_class_name, info.adapter);
  // The half-second delay in milliseconds. This must match exactly, unlike the clock above, which
  // is rounded to whole frames.
  EXPECT_EQ(info.loaded_adapter_response()->latency_millis, 500);
  EXPECT_NE(info.description().find("\"Response ID\": \"" + info.response_id + "\""), std::string::npos);
  EXPECT_NE(info.description().find("\"Latency\": 500"), std::string::npos);
  EXPECT_TRUE(r.ad->can_show());

  Trace t;
  watch(world, *r.ad, t);
  const std::uint64_t show_frame = world.time().frame();
  show(world, *r.ad, t);
  EXPECT_TRUE(t.names.empty()) << "events must not be raised inside show";
  ASSERT_TRUE(world.run_until([&] { return t.has("closed"); }, 5));
  EXPECT_EQ(t.names, expected_play());
  // The comparison is strict: an event in the same frame as the show call would fail, even if it
  // came after the call had returned.
  for (auto f : t.frames) EXPECT_GT(f, show_frame);
  ASSERT_TRUE(t.paid);
  // The standing payment is optional, because a policy may say that an impression pays nothing;
  // the default has to hold a value for this line to work.
  EXPECT_EQ(t.paid->value_micros, sdk.policy.format(format).paid.standing->value_micros);
  EXPECT_EQ(t.paid->currency_code, "USD");
  EXPECT_EQ(t.paid->precision, PrecisionType::Estimated);
  if (rewarded(format)) {
    ASSERT_TRUE(t.reward);
    EXPECT_EQ(t.reward->amount, 1);
  }
  EXPECT_FALSE(r.ad->can_show()) << "a full-screen ad shows once";
  EXPECT_EQ(sdk.showing(), nullptr);

  auto& journal = Journal::of(world);
  // These are the journal's own names, which differ in places from the labels in Trace: the
  // handler's "impression" is "impression_recorded" here.
  for (const char* what : {"load", "loaded", "can_show", "show", "opened", "impression_recorded", "paid", "closed"})
    EXPECT_TRUE(journal.has("ads", what)) << what;
  const platform::JournalEntry* paid_entry = journal.last("ads", "paid");
  ASSERT_NE(paid_entry, nullptr);
  EXPECT_EQ(paid_entry->field("format"), format_name(format));
}

TEST_P(FullScreenFormats, NoFillFailsTheLoadWithTheErrorAndTheQueueMovesOn) {
  // One queued outcome is used per load, in order: the first load gets the no-fill error, the
  // second the network error, and the third finds the queue empty and fills.
  sdk.policy.format(format).no_fill.then(AdFailure{AdError::kNoFill, "No fill."}).then(AdNetworkPolicy::network_error());
  // Must list the same failures in the same order as the queue above, since the loop pairs them
  // with the loads by position.
  const AdFailure expected[] = {{AdError::kNoFill, "No fill."}, AdNetworkPolicy::network_error()};
  for (const AdFailure& e : expected) {
    LoadResult r;
    load(world, format, "unit-1", r);
    ASSERT_TRUE(world.run_until([&] { return r.done; }, 5));
    EXPECT_FALSE(r.ad);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->code, e.code);
    EXPECT_EQ(r.error->message, e.message);
    // The text is built from the three parts in a fixed order, so the first pass ends in "Message:
    // No fill., Domain: ads".
    EXPECT_EQ(r.error->text(), "Code: " + std::to_string(e.code) + ", Message: " + e.message + ", Domain: ads");
    const platform::JournalEntry* load_failed_entry = Journal::of(world).last("ads", "load_failed");
    ASSERT_NE(load_failed_entry, nullptr);
    EXPECT_EQ(load_failed_entry->field("message"), e.message);
  }
  EXPECT_TRUE(loaded()) << "the standing outcome fills again once the queue is used up";
}

// The load itself succeeds, because the failure is queued for the show. Running for 3 seconds
// leaves room for a whole play, so a stray opened or closed event would turn up in the trace.
TEST_P(FullScreenFormats, FailedShowRaisesTheErrorAndNothingElse) {
  sdk.policy.format(format).fail_to_show.then(AdFailure{7, "Renderer crashed."});
  auto ad = loaded();
  Trace t;
  watch(world, *ad, t);
  show(world, *ad, t);
  world.run_for(3);
  EXPECT_EQ(t.names, std::vector<std::string>{"failed_to_show"});
  EXPECT_EQ(t.failure->code, 7);
  EXPECT_EQ(t.failure->message, "Renderer crashed.");
  // A failed show uses the ad up just as a completed one does, but it must leave the screen free
  // for another ad.
  EXPECT_FALSE(ad->can_show());
  EXPECT_EQ(sdk.showing(), nullptr);
}

TEST_P(FullScreenFormats, ClickAndUnpaidImpressionFollowThePolicy) {
  auto& knobs = sdk.policy.format(format);
  knobs.click.then(true);
  // Queues an explicit "no payment" for one impression. This differs from an empty queue, which
  // would fall back to the standing payment.
  knobs.paid.then(std::nullopt);
  auto ad = loaded();
  Trace t;
  watch(world, *ad, t);
  show(world, *ad, t);
  ASSERT_TRUE(world.run_until([&] { return t.has("closed"); }, 5));
  // There is no "paid" entry, and the click falls between the impression and the reward or close.
  std::vector<std::string> e{"opened", "impression", "clicked"};
  if (rewarded(format)) e.push_back("reward");
  e.push_back("closed");
  EXPECT_EQ(t.names, e);
}

// Covers two different refusals: an ad shown while another is on screen, and an ad shown again
// after it has closed. Separate traces show which ad received which error.
TEST_P(FullScreenFormats, ShowingTwiceOrOverAnotherAdFails) {
  auto first = loaded("a");
  auto second = loaded("b");
  Trace t1, t2;
  watch(world, *first, t1);
  watch(world, *second, t2);
  show(world, *first, t1);
  show(world, *second, t2);  // the first one is on screen
  ASSERT_TRUE(world.run_until([&] { return t1.has("closed"); }, 5));
  EXPECT_EQ(t2.names, std::vector<std::string>{"failed_to_show"});
  EXPECT_EQ(t2.failure->code, AdError::kAnotherAdShowing);

  show(world, *first, t1);  // used up
  world.run_for(0.2);
  // t1 already holds the complete first play, so only its last entry tells how the second attempt
  // ended.
  EXPECT_EQ(t1.names.back(), "failed_to_show");
  EXPECT_EQ(t1.failure->code, AdError::kAdReused);
}

// Destroys the ad in the middle of its show. Waiting just for "opened" leaves the impression,
// payment and close still pending, and destroy must cancel them.
TEST_P(FullScreenFormats, DestroyedAdIsSafeAndSilent) {
  auto ad = loaded();
  Trace t;
  watch(world, *ad, t);
  show(world, *ad, t);
  ASSERT_TRUE(world.run_until([&] { return t.has("opened"); }, 5));
  ad->destroy();
  world.run_for(3);
  EXPECT_FALSE(t.has("closed"));
  EXPECT_TRUE(ad->destroyed());
  EXPECT_FALSE(ad->can_show());
  // A destroyed ad ignores show altogether. It does not even raise failed_to_show, unlike a used
  // or expired ad, and a second destroy has no effect either.
  show(world, *ad, t);
  ad->destroy();
  world.run_for(1);
  EXPECT_EQ(t.names, std::vector<std::string>{"opened"});
  EXPECT_EQ(sdk.showing(), nullptr) << "a destroyed ad leaves the screen free";
  // The test still holds the shared pointer, so this counts ads that have not been destroyed
  // rather than objects in memory.
  EXPECT_EQ(sdk.live_ads(), 0u);
  EXPECT_TRUE(loaded()->can_show());
}

TEST_P(FullScreenFormats, StaleAdCannotBeShown) {
  sdk.policy.format(format).expires_after = 2;
  auto ad = loaded();
  // Just past the 2 second lifetime set above, counted from the load.
  world.run_for(2.1);
  EXPECT_FALSE(ad->can_show());
  Trace t;
  watch(world, *ad, t);
  show(world, *ad, t);
  world.run_for(0.2);
  EXPECT_EQ(t.names, std::vector<std::string>{"failed_to_show"});
  EXPECT_EQ(t.failure->code, AdError::kAdExpired);
}

TEST_P(FullScreenFormats, UserClosingNowEndsTheShowOnTheNextFrameWithoutTheRestOfIt) {
  EXPECT_FALSE(sdk.close_showing_ad()) << "nothing on screen";
  // The click is switched on so that its absence from the trace shows that closing cancelled it,
  // not that none was due.
  sdk.policy.format(format).click = true;
  auto ad = loaded();
  Trace t;
  watch(world, *ad, t);
  show(world, *ad, t);
  // Stops at the payment, while the click and the reward are still to come.
  ASSERT_TRUE(world.run_until([&] { return t.has("paid"); }, 5));
  ASSERT_TRUE(sdk.close_showing_ad());
  EXPECT_FALSE(sdk.close_showing_ad()) << "already closing";
  EXPECT_FALSE(t.has("closed")) << "the close comes through the frame loop";
  const std::uint64_t frame = world.time().frame();
  world.run_for(3);
  EXPECT_EQ(t.names, (std::vector<std::string>{"opened", "impression", "paid", "closed"}))
      << "no click and no reward after the user closed it";
  // A close requested in frame N is raised in frame N + 1, with no wait for the rest of the play.
  EXPECT_EQ(t.frames.back(), frame + 1);
  EXPECT_EQ(sdk.showing(), nullptr);

  // Closed before it even opened: it opens, then closes, and nothing else follows.
  auto next = loaded();
  Trace t2;
  watch(world, *next, t2);
  show(world, *next, t2);
  // No frame has run since show, so the ad has not opened yet. It still raises opened before
  // closed, which keeps the two paired for listeners, but there is no impression and no payment.
  ASSERT_TRUE(sdk.close_showing_ad());
  world.run_for(3);
  EXPECT_EQ(t2.names, (std::vector<std::string>{"opened", "closed"}));
}

// The last argument names each instance after its format. GoogleTest needs these names to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(AdNetwork, FullScreenFormats,
                         ::testing::Values(AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::RewardedInterstitial,
                                           AdFormat::AppOpen),
                         [](const auto& p) { return std::string(format_name(p.param)); });

// Adds nothing to the fixture; a separate suite name allows these tests to be instantiated for the
// two formats that give rewards.
class RewardedFormats : public FullScreenFormats {};

TEST_P(RewardedFormats, ClosedEarlyGivesNoReward) {
  sdk.policy.format(format).close_before_reward.then(true);
  auto ad = loaded();
  Trace t;
  watch(world, *ad, t);
  show(world, *ad, t);
  ASSERT_TRUE(world.run_until([&] { return t.has("closed"); }, 5));
  EXPECT_FALSE(t.has("reward"));
  EXPECT_FALSE(Journal::of(world).has("ads", "reward"));
  const platform::JournalEntry* closed_entry = Journal::of(world).last("ads", "closed");
  ASSERT_NE(closed_entry, nullptr);
  // The close entry records the outcome as text, so a journal reader can tell an early close
  // without searching for a missing reward entry.
  EXPECT_EQ(closed_entry->field("rewarded"), "false");
  EXPECT_TRUE(t.has("paid")) << "the impression still pays";

  auto next = loaded();  // the queued early close is spent: the next user watches to the end
  Trace t2;
  watch(world, *next, t2);
  show(world, *next, t2);
  ASSERT_TRUE(world.run_until([&] { return t2.has("closed"); }, 5));
  EXPECT_TRUE(t2.has("reward"));
}

TEST_P(RewardedFormats, RewardTimingOrdersTheRewardAroundTheClose) {
  struct Case {
    RewardTiming timing;
    std::vector<std::string> tail;
    const char* rewarded;
  };
  // tail is the expected order of rewards and close, and rewarded is the text in the journal's
  // closed entry. AfterClose expects "true" although its reward follows the close, so the field
  // says that a reward is due, not that it has been delivered.
  const std::vector<Case> cases = {
      {RewardTiming::BeforeClose, {"reward", "closed"}, "true"},
      {RewardTiming::AfterClose, {"closed", "reward"}, "true"},
      {RewardTiming::Twice, {"reward", "closed", "reward"}, "true"},
      {RewardTiming::Never, {"closed"}, "false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.timing));
    sdk.policy.format(format).reward_timing.then(c.timing);
    auto ad = loaded();
    Trace t;
    watch(world, *ad, t);
    // A manager that loads the next ad destroys this one from its close handler: a reward that
    // follows the close still reaches the show's handler.
    ad->on_closed.add([&] { ad->destroy(); });
    show(world, *ad, t);
    // Has to outlast a reward that follows the close, because the handlers refer to t and ad,
    // which end with this pass of the loop.
    world.run_for(3);
    // Drops the events that the timing does not affect. With AfterClose, a trace ending in paid,
    // closed, reward is reduced to closed, reward.
    std::vector<std::string> tail;  // the end of the show: rewards and the close
    for (const std::string& n : t.names)
      if (n == "reward" || n == "closed") tail.push_back(n);
    EXPECT_EQ(tail, c.tail);
    const platform::JournalEntry* closed_entry = Journal::of(world).last("ads", "closed");
    ASSERT_NE(closed_entry, nullptr);
    EXPECT_EQ(closed_entry->field("rewarded"), c.rewarded);
  }
  EXPECT_EQ(sdk.policy.format(format).reward_timing.standing, RewardTiming::BeforeClose) << "today's order by default";
}

INSTANTIATE_TEST_SUITE_P(AdNetwork, RewardedFormats,
                         ::testing::Values(AdFormat::Rewarded, AdFormat::RewardedInterstitial),
                         [](const auto& p) { return std::string(format_name(p.param)); });

// Initialisation answers on a later frame, or not at all when the policy says so. The second world
// is needed because the first SDK has already started.
TEST(AdNetworkSdk, InitialiseCompletesLaterOrNeverAsScripted) {
  engine::World world;
  auto& sdk = AdNetworkSdk::of(world);
  int completions = 0;
  sdk.initialize([&](const InitializationStatus& s) {
    ++completions;
    EXPECT_FALSE(s.adapters.empty());
  });
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(sdk.initialized());
  world.run_for(0.25);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(sdk.initialized());

  engine::World silent;
  auto& mute = AdNetworkSdk::of(silent);
  mute.policy.init_answers = false;
  bool answered = false;
  mute.initialize([&](const InitializationStatus&) { answered = true; });
  // Thirty seconds is far beyond the quarter second that sufficed above, so silence here means
  // that no answer is coming.
  silent.run_for(30);
  EXPECT_FALSE(answered);
  EXPECT_FALSE(mute.initialized());
}

TEST(AdNetworkSdk, UnitKnobsOverrideTheirFormat) {
  engine::World world;
  auto& sdk = AdNetworkSdk::of(world);
  sdk.policy.unit(AdFormat::Interstitial, "weak").no_fill = std::optional<AdFailure>(AdNetworkPolicy::no_fill_error());
  sdk.policy.unit(AdFormat::Interstitial, "slow").load_delay = 3.0;
  // The three loads run side by side. After 1 second the default half-second loads have answered
  // and "slow" has not; after 3.1 seconds its 3 second delay is over too.
  LoadResult weak, slow, normal;
  load(world, AdFormat::Interstitial, "weak", weak);
  load(world, AdFormat::Interstitial, "slow", slow);
  load(world, AdFormat::Interstitial, "normal", normal);
  world.run_for(1);
  EXPECT_TRUE(weak.done && weak.error);
  EXPECT_TRUE(normal.done && normal.ad);
  EXPECT_FALSE(slow.done);
  world.run_for(2.1);
  EXPECT_TRUE(slow.done && slow.ad);
  // A unit's knobs start from its format's standing values.
  EXPECT_EQ(sdk.policy.unit(AdFormat::Interstitial, "slow").paid.standing->value_micros,
            sdk.policy.format(AdFormat::Interstitial).paid.standing->value_micros);
}

TEST(AdNetworkSdk, AppOpenAdKeepsItsLoadTimeAndOrientation) {
  engine::World world;
  auto& sdk = AdNetworkSdk::of(world);
  std::shared_ptr<AppOpenAd> ad;
  engine::DateTime at{};
  sdk.load_app_open("open", AdRequest{}, engine::ScreenOrientation::LandscapeLeft,
                    [&](std::shared_ptr<AppOpenAd> a, const std::optional<AdError>&) {
                      ad = std::move(a);
                      // Read inside the completion, so it is the clock of the frame that delivered
                      // the ad and can be compared to the millisecond.
                      at = world.time().now_utc();
                    });
  world.run_for(1);
  ASSERT_TRUE(ad);
  EXPECT_EQ(ad->load_time().unix_ms, at.unix_ms);
  EXPECT_EQ(ad->orientation(), engine::ScreenOrientation::LandscapeLeft);
  // The load time is a fixed stamp, so letting ten more seconds pass must not move it.
  world.run_for(10);
  EXPECT_EQ(ad->load_time().unix_ms, at.unix_ms);
}

// The caller judges freshness by the load time on the wall clock; the SDK agrees with it: an
// app-open ad is good for four hours, other full-screen ads for one.
TEST(AdNetworkSdk, DefaultFreshnessFollowsTheWallClockSinceTheLoad) {
  struct Case {
    AdFormat format;
    double hours;
  };
  for (const Case c : {Case{AdFormat::AppOpen, 4}, Case{AdFormat::Interstitial, 1}, Case{AdFormat::Rewarded, 1}}) {
    SCOPED_TRACE(format_name(c.format));
    engine::World world;
    LoadResult r;
    load(world, c.format, "u", r);
    ASSERT_TRUE(world.run_until([&] { return r.done; }, 5));
    ASSERT_TRUE(r.ad);
    const std::int64_t loaded_ms = world.time().now_utc().unix_ms;
    // One frame now covers a minute, so four hours take 240 frames instead of 864,000 at 60 frames
    // per second.
    world.time().set_real_frame_length(60.0);
    const auto age_hours = [&] { return static_cast<double>(world.time().now_utc().unix_ms - loaded_ms) / 3.6e6; };
    // The margin of 0.05 h is three minutes, or three of these long frames. App-open is thus
    // checked at about 3.95 h and 4.05 h, and a frame of rounding cannot cross the limit.
    world.run_until([&] { return age_hours() >= c.hours - 0.05; }, 5 * 3600);
    EXPECT_TRUE(r.ad->can_show()) << "still fresh at " << age_hours() << " h";
    world.run_until([&] { return age_hours() >= c.hours + 0.05; }, 5 * 3600);
    EXPECT_FALSE(r.ad->can_show()) << "stale at " << age_hours() << " h";
  }
}

// The shared pointers outlive the world on purpose. Once it is gone, the calls on the ad and the
// banner must do nothing instead of reaching for an SDK that no longer exists.
TEST(AdNetworkSdk, AdHeldPastItsWorldIsInert) {
  std::shared_ptr<FullScreenAd> ad;
  std::shared_ptr<BannerView> banner;
  {
    engine::World world;
    LoadResult r;
    load(world, AdFormat::Interstitial, "u", r);
    world.run_for(1);
    ad = r.ad;
    banner = AdNetworkSdk::of(world).create_banner("b", AdSize::banner(), AdNetworkPosition::Top);
    int calls = 0;
    // calls ends with this block, so the handler has to be gone before the ad is used again below.
    ad->on_closed.add([&calls] { ++calls; });
  }
  ASSERT_TRUE(ad);
  EXPECT_TRUE(ad->destroyed());
  EXPECT_FALSE(ad->can_show());
  EXPECT_TRUE(ad->on_closed.empty()) << "handlers are dropped with the world";
  static_cast<InterstitialAd&>(*ad).show();
  ad->destroy();
  banner->load(AdRequest{});
  banner->show();
  banner->hide();
  EXPECT_FALSE(banner->visible());
}

TEST(AdNetworkSdk, EachWorldHasItsOwnSdk) {
  engine::World first;
  // A null completion is accepted, and the SDK starts all the same.
  AdNetworkSdk::of(first).initialize(nullptr);
  first.run_for(1);
  EXPECT_TRUE(AdNetworkSdk::of(first).initialized());
  engine::World second;
  EXPECT_FALSE(AdNetworkSdk::of(second).initialized());
  EXPECT_FALSE(Journal::of(second).has("ads", "initialize"));
}

TEST(AdNetworkSdk, SampleUnitsDifferPerFormat) {
  EXPECT_NE(AdNetworkSdk::sample_unit(AdFormat::Banner), AdNetworkSdk::sample_unit(AdFormat::Interstitial));
  EXPECT_NE(AdNetworkSdk::sample_unit(AdFormat::Rewarded), AdNetworkSdk::sample_unit(AdFormat::RewardedInterstitial));
}

}  // namespace

namespace {

TEST(AdNetworkSdk, CompletionLinkedToADestroyedObjectIsDropped) {
  engine::World world;
  auto& sdk = AdNetworkSdk::of(world);
  auto& manager = world.create("manager");
  bool loaded = false, started = false;
  // The last argument ties the completion to the manager object. It is destroyed before a single
  // frame has run, so both answers come due when their owner is already gone and must be dropped.
  sdk.initialize([&](const InitializationStatus&) { started = true; }, &manager);
  sdk.load_interstitial("u", AdRequest{}, [&](auto, const auto&) { loaded = true; }, &manager);
  world.destroy_immediate(manager);
  world.run_for(2);
  EXPECT_FALSE(loaded);
  EXPECT_FALSE(started);
  EXPECT_TRUE(sdk.initialized()) << "the SDK starts all the same";
}

}  // namespace
