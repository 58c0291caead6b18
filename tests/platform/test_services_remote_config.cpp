/*
 * Exercises remote configuration, analytics and telemetry against outcomes scripted in each
 * service's policy, with time moved by hand through an engine World. Requests return at once and
 * answer in a later frame or after a delay, so tests capture results in locals, check that nothing
 * has arrived, and then advance the world. Remote values pass through two stages: a fetch leaves
 * them pending and an activation makes them readable, with defaults filling in for the rest.
 * Analytics drops events when its platform is missing, and telemetry drops those sent before its
 * start has finished.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Journal.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/TelemetryService.h"

using namespace platform;

namespace {

// The start-up the package runs: defaults, fetch, activate.
struct RemoteFixture : ::testing::Test {
  // googletest builds a new fixture for each test, so no state carries over. Members are
  // initialised in declaration order, so world must stay above rc, which is obtained from it.
  engine::World world;
  RemoteConfig& rc = RemoteConfig::of(world);
  // The optionals are empty until a callback fills them, which separates "no answer yet" from an
  // answer of false.
  std::optional<FetchResult> fetched;
  std::optional<bool> activated;
  std::optional<ActivateResult> activation;

  void set_defaults() {
    bool done = false;
    rc.set_defaults({{"AdsConfig", std::string("builtin")}, {"Var1", std::int64_t{2}}, {"Rate", 0.5},
                     {"Enabled", false}},
                    [&] { done = true; });
    // A timeout makes run_until return false. ASSERT_TRUE then leaves this helper only; the
    // calling test goes on.
    ASSERT_TRUE(world.run_until([&] { return done; }, 5));
  }
  // Activation is requested from inside the fetch callback whether or not the fetch succeeded, so
  // a failed fetch still ends with an answer. The cache time of 12 * 3600 = 43200 is far longer
  // than a test runs, so a second call finds the cache fresh. Reset activated before calling
  // again, or the wait below is satisfied at once by the old value.
  void fetch_and_activate() {
    rc.fetch(12 * 3600, [&](const FetchResult& r) {
      fetched = r;
      rc.activate([&](const ActivateResult& a) {
        // activation is stored before activated, so a caller waiting on activated can read both.
        activation = a;
        activated = a.activated;
      });
    });
    ASSERT_TRUE(world.run_until([&] { return activated.has_value(); }, 30));
  }
};

TEST_F(RemoteFixture, DefaultsReadBeforeAnyFetch) {
  EXPECT_EQ(rc.get_value("AdsConfig").source, ValueSource::Static) << "nothing is known before the defaults";
  set_defaults();
  struct Case {
    const char* key;
    std::string text;
    ValueSource source;
  };
  // Typed defaults are read back as text here, so 2 becomes "2" and false becomes "false". A key
  // without a default gives empty text with the Static source, not an error.
  const std::vector<Case> cases = {
      {"AdsConfig", "builtin", ValueSource::Default},
      {"Var1", "2", ValueSource::Default},
      {"Rate", "0.5", ValueSource::Default},
      {"Enabled", "false", ValueSource::Default},
      {"Unknown", "", ValueSource::Static},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const RemoteValue v = rc.get_value(c.key);
    EXPECT_EQ(v.as_string(), c.text);
    EXPECT_EQ(v.source, c.source);
  }
  EXPECT_EQ(rc.get_value("Var1").as_long(), 2);
  EXPECT_DOUBLE_EQ(rc.get_value("Rate").as_double(), 0.5);
  EXPECT_FALSE(rc.get_value("Enabled").as_bool());
  EXPECT_EQ(rc.get_value("Unknown").as_long(), 0) << "an undefined key reads the empty value";
}

TEST_F(RemoteFixture, FetchedValuesShowOnlyAfterActivate) {
  // Rate is left out on purpose, to show that activating a fetched set does not remove defaults it
  // has no key for.
  rc.policy.backend = {{"AdsConfig", "remote"}, {"Var1", "7"}, {"Enabled", "true"}};
  set_defaults();
  bool fetch_done = false;
  // Fetch and activate are called separately, because fetch_and_activate would skip the state in
  // between that this test looks at. A cache time of 0 makes the fetch go to the backend.
  rc.fetch(0, [&](const FetchResult& r) {
    fetch_done = true;
    EXPECT_TRUE(r.success);
  });
  ASSERT_TRUE(world.run_until([&] { return fetch_done; }, 30));
  EXPECT_EQ(rc.get_value("AdsConfig").as_string(), "builtin") << "fetched but not yet active";

  rc.activate([&](const ActivateResult& a) { activated = a.activated; });
  ASSERT_TRUE(world.run_until([&] { return activated.has_value(); }, 5));
  EXPECT_TRUE(*activated);
  EXPECT_EQ(rc.get_value("AdsConfig").as_string(), "remote");
  EXPECT_EQ(rc.get_value("AdsConfig").source, ValueSource::Remote);
  EXPECT_EQ(rc.get_value("Var1").as_long(), 7);
  EXPECT_TRUE(rc.get_value("Enabled").as_bool());
  EXPECT_EQ(rc.get_value("Rate").source, ValueSource::Default) << "keys the backend lacks keep their default";
}

TEST_F(RemoteFixture, FailingFetchKeepsDefaults) {
  rc.policy.backend = {{"AdsConfig", "remote"}};
  rc.policy.fetch = FetchOutcome{.success = false, .delay = 2.0, .error = "offline"};
  set_defaults();
  // Taken after set_defaults, so the frames spent there do not count towards the 2.0 being
  // measured.
  const double started = world.time().real_time();
  fetch_and_activate();
  EXPECT_GE(world.time().real_time() - started, 2.0) << "the failure comes after the policy's delay";
  ASSERT_TRUE(fetched);
  EXPECT_FALSE(fetched->success);
  EXPECT_EQ(fetched->error, "offline");
  EXPECT_FALSE(*activated) << "nothing new to activate";
  EXPECT_EQ(rc.get_value("AdsConfig").as_string(), "builtin");
  EXPECT_EQ(rc.get_value("AdsConfig").source, ValueSource::Default);
  EXPECT_EQ(rc.last_fetch_status(), LastFetchStatus::Failure);
}

TEST_F(RemoteFixture, FetchWithinTheCacheTimeDoesNotReachTheBackend) {
  rc.policy.backend = {{"Var1", "7"}};
  set_defaults();
  fetch_and_activate();
  ASSERT_EQ(rc.get_value("Var1").as_long(), 7);

  // The backend changes and would fail now; a fresh cache hides both.
  rc.policy.backend = {{"Var1", "9"}};
  // then queues an outcome for the next fetch that really reaches the backend. The cached fetch
  // does not use it up, so it is still waiting for the fetch with cache time 0 further down.
  rc.policy.fetch.then(FetchOutcome{.success = false});
  // Without these resets the wait would end on the first round's results and the checks would read
  // stale values.
  fetched.reset();
  activated.reset();
  fetch_and_activate();
  EXPECT_TRUE(fetched->success);
  EXPECT_TRUE(fetched->from_cache);
  EXPECT_EQ(rc.get_value("Var1").as_long(), 7);

  // No cache time: the queued failure is used.
  fetched.reset();
  activated.reset();
  rc.fetch(0, [&](const FetchResult& r) { fetched = r; });
  ASSERT_TRUE(world.run_until([&] { return fetched.has_value(); }, 30));
  EXPECT_FALSE(fetched->success);
}

TEST_F(RemoteFixture, FailedActivationLeavesTheFetchedValuesPending) {
  rc.policy.backend = {{"AdsConfig", "remote"}};
  // One queued error affects one activation: the first fails with it, and the second finds the
  // queue empty and succeeds.
  rc.policy.activate_error.then(std::string("activation failed"));
  set_defaults();
  fetch_and_activate();
  ASSERT_TRUE(activation);
  EXPECT_FALSE(activation->success);
  EXPECT_EQ(activation->error, "activation failed");
  EXPECT_FALSE(activation->activated);
  EXPECT_EQ(rc.get_value("AdsConfig").source, ValueSource::Default) << "a failed activation changes nothing";

  // The fetched set is still there for the next activation.
  activation.reset();
  // No second fetch is made, so "remote" can only come from the set that the failed activation
  // left pending.
  rc.activate([&](const ActivateResult& a) { activation = a; });
  ASSERT_TRUE(world.run_until([&] { return activation.has_value(); }, 5));
  EXPECT_TRUE(activation->success);
  EXPECT_TRUE(activation->activated);
  EXPECT_EQ(rc.get_value("AdsConfig").as_string(), "remote");
}

TEST(RemoteValue, ReadsTextAsTheServiceDoes) {
  struct Case {
    std::string text;
    std::int64_t as_long;
    bool as_bool;
    double as_double;
  };
  // Each row lists the text and its whole number, boolean and floating readings. "1", "TRUE" and
  // "yes" are true while "42" is not; "3.75" is cut to 3, not rounded to 4; spaces around 12 are
  // ignored; text that is not a number reads as 0.
  const std::vector<Case> cases = {
      {"42", 42, false, 42.0},     {"1", 1, true, 1.0},     {"TRUE", 0, true, 0.0},  {"yes", 0, true, 0.0},
      {"3.75", 3, false, 3.75},    {" 12 ", 12, false, 12}, {"abc", 0, false, 0.0}, {"", 0, false, 0.0},
      {"-5", -5, false, -5.0},     {"false", 0, false, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const RemoteValue v{c.text, ValueSource::Remote};
    EXPECT_EQ(v.as_long(), c.as_long);
    EXPECT_EQ(v.as_bool(), c.as_bool);
    EXPECT_DOUBLE_EQ(v.as_double(), c.as_double);
  }
}

TEST(RemoteConfigTiming, EveryStepAnswersOnALaterFrame) {
  engine::World world;
  RemoteConfig& rc = RemoteConfig::of(world);
  // A delay of zero still means a later frame, never an answer within the call.
  rc.policy.fetch = FetchOutcome{.success = true, .delay = 0.0};
  int answers = 0;
  rc.set_defaults({{"k", std::string("v")}}, [&] { ++answers; });
  rc.fetch(0, [&](const FetchResult&) { ++answers; });
  rc.activate([&](const ActivateResult&) { ++answers; });
  EXPECT_EQ(answers, 0) << "never inside the call";
  // The default is not readable yet either: the value changes in the later frame, not when
  // set_defaults returns.
  EXPECT_EQ(rc.get_value("k").source, ValueSource::Static);
  world.step();
  // The three requests do not wait for one another; a single step answers them all.
  EXPECT_EQ(answers, 3);
}

TEST(Analytics, DependencyCheckAnswersLaterAndGatesEvents) {
  struct Case {
    DependencyStatus status;
    bool events_count;
  };
  for (const Case c : {Case{DependencyStatus::Available, true}, Case{DependencyStatus::UnavailableMissing, false}}) {
    SCOPED_TRACE(dependency_status_name(c.status));
    engine::World world;
    AnalyticsService& a = AnalyticsService::of(world);
    a.policy.dependencies = DependencyOutcome{.status = c.status, .delay = 0.5};
    std::optional<DependencyStatus> answer;
    a.check_and_fix_dependencies([&](DependencyStatus s) { answer = s; });
    EXPECT_FALSE(answer);
    // The two runs bracket the 0.5 delay: nothing at 0.4, the answer by 0.6.
    world.run_for(0.4);
    EXPECT_FALSE(answer) << "not before the policy's delay";
    world.run_for(0.2);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, c.status);

    // No initialize call has been made yet, so in the available case the check alone is enough for
    // events to count. In the missing case the event goes to dropped instead.
    a.log_event("LevelStart", {{"LevelType", "Classic"}, {"LevelNo", 4}, {"value", 0.25}});
    EXPECT_EQ(a.count("LevelStart"), c.events_count ? 1u : 0u);
    EXPECT_EQ(a.dropped(), c.events_count ? 0u : 1u);
    a.initialize();
    EXPECT_EQ(a.initialized(), c.events_count) << "a platform found missing cannot be started";
  }
}

TEST(Analytics, ParametersKeepTheirTypesAndOrder) {
  engine::World world;
  AnalyticsService& a = AnalyticsService::of(world);
  a.initialize();
  // LevelNo appears twice to show that parameters form an ordered list and not a map: four go in
  // and four come out.
  a.log_event("AdPaid", {{"Placeholder", "Menu"}, {"LevelNo", 3}, {"value", 0.001234}, {"LevelNo", 3}});
  a.log_event("SDKStartTime", "Seconds", std::int64_t{4});
  a.log_event("Plain");
  const AnalyticsEvent* paid = a.last("AdPaid");
  ASSERT_NE(paid, nullptr);
  ASSERT_EQ(paid->parameters.size(), 4u) << "a repeated name is kept";
  EXPECT_TRUE(paid->parameters[0].is_string());
  EXPECT_TRUE(paid->parameters[1].is_int());
  EXPECT_TRUE(paid->parameters[2].is_double());
  // std::get throws if the value is held as another type, so this checks the stored type as well
  // as the number.
  EXPECT_DOUBLE_EQ(std::get<double>(paid->parameter("value")->value), 0.001234);
  const AnalyticsEvent* start_time = a.last("SDKStartTime");
  ASSERT_NE(start_time, nullptr);
  ASSERT_NE(start_time->parameter("Seconds"), nullptr);
  EXPECT_EQ(std::get<std::int64_t>(start_time->parameter("Seconds")->value), 4);
  const AnalyticsEvent* plain = a.last("Plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(plain->parameters.empty());
  const JournalEntry* j = Journal::of(world).last("analytics", "event");
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(j->field("name"), "Plain");
  ASSERT_GE(Journal::of(world).entries().size(), 2u);
  // Index 1 is the AdPaid entry, since one entry comes before it. A further entry written ahead of
  // the first event would shift this index.
  EXPECT_EQ(Journal::of(world).entries()[1].field("value"), "0.001234");
}

TEST(Analytics, PushTokenReachesEveryListenerLater) {
  engine::World world;
  AnalyticsService& a = AnalyticsService::of(world);
  a.policy.push_token = PushTokenOutcome{.delivered = true, .token = "tok-abcdefghijkl", .delay = 0.2};
  std::vector<std::string> heard;
  // The prefixes show which listener was called, and their order in heard shows that listeners run
  // in the order they were added.
  a.add_token_listener([&](const std::string& t) { heard.push_back("1:" + t); });
  a.add_token_listener([&](const std::string& t) { heard.push_back("2:" + t); });
  a.request_push_token();
  EXPECT_TRUE(heard.empty());
  world.run_for(0.3);
  EXPECT_EQ(heard, (std::vector<std::string>{"1:tok-abcdefghijkl", "2:tok-abcdefghijkl"}));
  EXPECT_EQ(a.push_token(), "tok-abcdefghijkl");
  EXPECT_EQ(Journal::of(world).to_text().find("tok-abcdefghijkl"), std::string::npos);
}

// Messaging starts with the platform: a listener gets the token without asking for it, and a
// listener that comes later hears the same token.
TEST(Analytics, PushTokenArrivesByItselfOnceThePlatformIsUp) {
  engine::World world;
  AnalyticsService& a = AnalyticsService::of(world);
  a.policy.push_token = PushTokenOutcome{.delivered = true, .token = "tok-abcdefghijkl", .delay = 0.3};
  std::vector<std::string> heard;
  a.add_token_listener([&](const std::string& t) { heard.push_back("early:" + t); });
  // Longer than the 0.3 delay, which shows that the delay counts from initialisation and not from
  // adding a listener.
  world.run_for(1);
  EXPECT_TRUE(heard.empty()) << "no token before the platform is initialised";

  // An empty callback is accepted; the check is made for its effect of bringing the platform up.
  a.check_and_fix_dependencies({});
  world.run_for(0.2);
  EXPECT_TRUE(a.initialized());
  EXPECT_TRUE(heard.empty()) << "the token takes the policy's delay";
  world.run_for(0.3);
  EXPECT_EQ(heard, (std::vector<std::string>{"early:tok-abcdefghijkl"}));

  a.add_token_listener([&](const std::string& t) { heard.push_back("late:" + t); });
  EXPECT_EQ(heard.size(), 1u) << "not inside the call";
  // The late listener is served in the next frame, without waiting through the policy's delay
  // again.
  world.step();
  EXPECT_EQ(heard, (std::vector<std::string>{"early:tok-abcdefghijkl", "late:tok-abcdefghijkl"}));
  world.run_for(2);
  EXPECT_EQ(heard.size(), 2u) << "each listener hears a token once";
  // Handing the known token to a late listener is not a new receipt, so the journal still has one
  // entry.
  EXPECT_EQ(Journal::of(world).count("analytics", "token_received"), 1u);
}

TEST(Analytics, NoTokenWhenMessagingNeverDeliversOne) {
  engine::World world;
  AnalyticsService& a = AnalyticsService::of(world);
  a.policy.push_token = PushTokenOutcome{.delivered = false};
  a.initialize();
  int heard = 0;
  a.add_token_listener([&](const std::string&) { ++heard; });
  // Waits well past the start, so that silence means no delivery and not a late one.
  world.run_for(3);
  EXPECT_EQ(heard, 0);
  EXPECT_FALSE(a.push_token());
}

TEST(Telemetry, StartsWithKeysThenTakesEventsAndRemoteValues) {
  engine::World world;
  TelemetryService& t = TelemetryService::of(world);
  t.policy.remote_values = {{"Difficulty", "hard"}};
  t.initialize("game-key-123456", "secret-key-abcdef");
  t.new_custom_event("early");
  EXPECT_EQ(t.dropped(), 1u) << "nothing counts before the start has finished";

  bool ready = false;
  // This request is lost, not queued: ready stays false even after the start has finished, and the
  // request has to be made again below.
  t.remote_configs_update([&] { ready = true; });
  world.run_for(2);
  EXPECT_FALSE(ready) << "a request made while starting gets no answer";
  ASSERT_TRUE(t.is_initialized());

  t.new_custom_event("LevelFailed", {{"LevelNo", "4"}, {"FailReason", "Collided"}});
  t.new_progression_event(ProgressionKind::Failed, "Classic", "4");
  t.new_tracked_ad_event(TrackedAdKind::Reward, "Revive");
  ASSERT_EQ(t.custom_events("LevelFailed").size(), 1u);
  EXPECT_EQ(t.custom_events("LevelFailed")[0]->parameter("FailReason"), "Collided");
  const TelemetryRecord* p = t.last(TelemetryRecord::Kind::Progression);
  ASSERT_NE(p, nullptr);
  // The kind is stored as the text of name, and the two arguments go to environment and stage in
  // that order. For an ad, the argument after the kind goes to environment.
  EXPECT_EQ(p->name, "failed");
  EXPECT_EQ(p->environment, "Classic");
  EXPECT_EQ(p->stage, "4");
  EXPECT_EQ(t.last(TelemetryRecord::Kind::Ad)->environment, "Revive");

  // The policy already holds "hard", but until an update has been answered the caller's fallback
  // is returned.
  EXPECT_EQ(t.retrieve_remote_value("Difficulty", "easy"), "easy");
  // ready is still false from the unanswered request, so it can be used again here.
  t.remote_configs_update([&] { ready = true; });
  EXPECT_FALSE(ready);
  world.run_for(1);
  EXPECT_TRUE(ready);
  EXPECT_EQ(t.retrieve_remote_value("Difficulty", "easy"), "hard");

  const std::string text = Journal::of(world).to_text();
  EXPECT_EQ(text.find("secret-key-abcdef"), std::string::npos);
  EXPECT_EQ(text.find("game-key-123456"), std::string::npos);
}

TEST(Telemetry, AStalledStartIsRetriedByStartingAgain) {
  engine::World world;
  TelemetryService& t = TelemetryService::of(world);
  // Only the first start takes the queued failure; the second call to initialize falls back to the
  // policy's usual outcome.
  t.policy.start.then(TelemetryStartOutcome{.success = false});
  t.initialize("game-key-123456", "secret-key-abcdef");
  world.run_for(2);
  EXPECT_FALSE(t.is_initialized());
  t.initialize("game-key-123456", "secret-key-abcdef");
  world.run_for(1);
  EXPECT_TRUE(t.is_initialized());
  // The count includes the failed attempt: one that stalled and one that succeeded make 2.
  EXPECT_EQ(t.start_attempts(), 2);
}

}  // namespace
