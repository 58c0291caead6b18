/*
 * Exercises three simulated services that answer through callbacks: user consent, the tracking
 * prompt and the store review sheet. A test scripts the outcome through the service's policy,
 * makes the request, advances the World until the answer is due, and compares callbacks, state and
 * counters. Consent and review are two-stage flows in which the second call is made from the
 * callback of the first, so a failure in the first stage must leave the second untouched. The
 * tables of cases build a new World for each row, so no stored status carries over.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "platform/services/ConsentService.h"
#include "platform/services/Journal.h"
#include "platform/services/StoreReview.h"
#include "platform/services/TrackingAuthorization.h"

using namespace platform;

namespace {

// Runs the sequence the package runs at start: update, then the form if required.
struct ConsentRun {
  bool update_failed = false;
  std::optional<FormError> form_error;
  // Set whenever the form call answers, including with an error or when no form was needed, so it
  // does not prove that a user closed a form.
  bool dismissed = false;
  bool can_request_ads = false;
};

// Chains the form call inside the update's callback, since whether a form is needed is known only
// after the update. There are two ways to finish: a failed update, which returns early and leaves
// dismissed false, or the form's answer, with or without an error.
ConsentRun run_consent(engine::World& world, ConsentService& consent) {
  ConsentRun run;
  bool finished = false;
  consent.request_consent_info_update({.tag_for_under_age_of_consent = true}, [&](const auto& error) {
    if (error) {
      run.update_failed = true;
      finished = true;
      return;
    }
    consent.load_and_show_consent_form_if_required([&](const auto& form_error) {
      run.dismissed = true;
      run.form_error = form_error;
      finished = true;
    });
  });
  // The lambdas refer to locals of this function, so it waits here for them to run. The limit of
  // 30 ends the wait if no answer comes, and the fields then keep their defaults.
  world.run_until([&] { return finished; }, 30);
  run.can_request_ads = consent.can_request_ads();
  return run;
}

TEST(Consent, OutcomesFollowThePolicy) {
  struct Case {
    const char* name;
    ConsentUpdateOutcome update;
    ConsentFormOutcome form;
    bool update_failed;
    bool form_error;
    bool can_request_ads;
    ConsentStatus status;
  };
  // Obtained means that the user has answered, not that the answer was yes. In "form, ads refused"
  // the update asks for a form, the form comes back with can_request_ads false, and the status is
  // Obtained although ads stay barred. When the form fails to load or to show, the status stays
  // Required.
  const std::vector<Case> cases = {
      {"not required", {}, {}, false, false, true, ConsentStatus::NotRequired},
      {"update error", {.success = false}, {}, true, false, false, ConsentStatus::Unknown},
      {"form, user allows", {.form_required = true}, {}, false, false, true, ConsentStatus::Obtained},
      {"form, ads refused", {.form_required = true}, {.can_request_ads = false}, false, false, false,
       ConsentStatus::Obtained},
      {"form fails to load", {.form_required = true}, {.load_fails = true}, false, true, false,
       ConsentStatus::Required},
      {"form fails on show", {.form_required = true}, {.show_fails = true}, false, true, false,
       ConsentStatus::Required},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World world;
    ConsentService& consent = ConsentService::of(world);
    consent.policy.update = c.update;
    consent.policy.form = c.form;
    const ConsentRun run = run_consent(world, consent);
    EXPECT_EQ(run.update_failed, c.update_failed);
    // The form callback must come in every row whose update succeeded, even where no form is
    // required or the form fails.
    EXPECT_EQ(run.dismissed, !c.update_failed);
    EXPECT_EQ(run.form_error.has_value(), c.form_error);
    EXPECT_EQ(run.can_request_ads, c.can_request_ads);
    EXPECT_EQ(consent.consent_status(), c.status);
    // The parameters are kept even when the update fails, so this holds for the error row too.
    ASSERT_TRUE(consent.last_parameters());
    EXPECT_TRUE(consent.last_parameters()->tag_for_under_age_of_consent);
    // The update request is the first thing journaled in a fresh world, which is why the front
    // entry is the one to look at.
    EXPECT_EQ(Journal::of(world).entries().front().field("under_age"), "true");
  }
}

TEST(Consent, TheFormShowsForItsAnswerTimeAndNotInsideTheCall) {
  engine::World world;
  ConsentService& consent = ConsentService::of(world);
  consent.policy.update = ConsentUpdateOutcome{.form_required = true, .delay = 0.1};
  consent.policy.form = ConsentFormOutcome{.load_delay = 0.1, .answer_delay = 2.0};
  bool updated = false;
  consent.request_consent_info_update({}, [&](const auto&) { updated = true; });
  EXPECT_FALSE(updated);
  // The update is due at 0.1, so by 0.2 it has answered and the form may be requested.
  world.run_for(0.2);
  ASSERT_TRUE(updated);
  bool dismissed = false;
  consent.load_and_show_consent_form_if_required([&](const auto&) { dismissed = true; });
  // Counted from the form call, loading takes 0.1 and the answer another 2.0, so dismissal is due
  // at about 2.1. At 1.0 the form is up; after a further 1.5, at 2.5, it is gone.
  world.run_for(1.0);
  EXPECT_TRUE(consent.form_showing());
  EXPECT_FALSE(dismissed);
  world.run_for(1.5);
  EXPECT_TRUE(dismissed);
  EXPECT_FALSE(consent.form_showing());
}

TEST(Consent, AnObtainedAnswerNeedsNoSecondForm) {
  engine::World world;
  ConsentService& consent = ConsentService::of(world);
  consent.policy.update = ConsentUpdateOutcome{.form_required = true};
  run_consent(world, consent);
  ASSERT_EQ(consent.consent_status(), ConsentStatus::Obtained);
  // The policy still says that a form is required, but the Obtained status from the first run
  // wins. The second run therefore ends in form_not_required, and the journal holds one entry of
  // each kind.
  run_consent(world, consent);
  EXPECT_EQ(Journal::of(world).count("consent", "form_shown"), 1u);
  EXPECT_EQ(Journal::of(world).count("consent", "form_not_required"), 1u);
}

TEST(Consent, AServiceThatNeverAnswersCallsNothingBack) {
  struct Case {
    const char* name;
    ConsentUpdateOutcome update;
    ConsentFormOutcome form;
    bool updated;      // the update's callback came
    bool form_showing; // the form stays up
  };
  const std::vector<Case> cases = {
      {"the update never answers", {.answers = false}, {}, false, false},
      {"the form is never dismissed", {.form_required = true}, {.answers = false}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World world;
    ConsentService& consent = ConsentService::of(world);
    consent.policy.update = c.update;
    consent.policy.form = c.form;
    bool updated = false;
    bool dismissed = false;
    consent.request_consent_info_update({}, [&](const auto&) {
      updated = true;
      // With an update that never answers this line is not reached, so no form comes up. With a
      // form that never answers it is reached, and the form stays on screen without its callback
      // being called.
      consent.load_and_show_consent_form_if_required([&](const auto&) { dismissed = true; });
    });
    // Far longer than the delays used elsewhere in these tests, so silence here means that no
    // answer is coming rather than that it is late.
    world.run_for(60);
    EXPECT_EQ(updated, c.updated);
    EXPECT_FALSE(dismissed);
    EXPECT_EQ(consent.form_showing(), c.form_showing);
    EXPECT_FALSE(consent.can_request_ads());
  }
}

TEST(Tracking, PromptOnceThenTheStoredStatus) {
  engine::World world;
  TrackingAuthorization& att = TrackingAuthorization::of(world);
  att.policy.answer = TrackingAnswer{.status = 100, .delay = 1.0};
  std::vector<int> answers;
  att.request_authorization([&](int s) { answers.push_back(s); });
  // Joins the prompt that is already up instead of opening another: both callbacks receive the
  // same 100 once it closes at 1.0.
  att.request_authorization([&](int s) { answers.push_back(s); });  // while the prompt is up
  world.run_for(0.5);
  EXPECT_TRUE(att.prompt_showing());
  EXPECT_TRUE(answers.empty());
  world.run_for(0.6);
  EXPECT_EQ(answers, (std::vector<int>{100, 100}));
  // The status is now stored, so this request is answered within one step, without the 1.0 delay
  // and without a prompt. Three requests thus leave prompts_shown at 1.
  att.request_authorization([&](int s) { answers.push_back(s); });
  world.step();
  EXPECT_EQ(answers.size(), 3u);
  EXPECT_EQ(att.prompts_shown(), 1);
  EXPECT_EQ(att.status(), 100);
}

TEST(Review, OutcomesFollowThePolicy) {
  struct Case {
    const char* name;
    ReviewRequestOutcome request;
    ReviewLaunchOutcome launch;
    ReviewErrorCode request_error;
    std::optional<ReviewErrorCode> launch_error;  // none: never launched
    int sheets;
  };
  // The quota row shows that NoError from a launch does not mean that a sheet appeared; only
  // sheets_shown tells the two apart.
  const std::vector<Case> cases = {
      {"shown", {}, {}, ReviewErrorCode::NoError, ReviewErrorCode::NoError, 1},
      {"request fails", {.error = ReviewErrorCode::ServiceUnavailable}, {}, ReviewErrorCode::ServiceUnavailable,
       std::nullopt, 0},
      {"launch fails", {}, {.error = ReviewErrorCode::InternalError}, ReviewErrorCode::NoError,
       ReviewErrorCode::InternalError, 0},
      {"quota: no sheet, no error", {}, {.sheet_shown = false}, ReviewErrorCode::NoError, ReviewErrorCode::NoError, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World world;
    StoreReview& review = StoreReview::of(world);
    review.policy.request = c.request;
    review.policy.launch = c.launch;
    // Left empty until a callback fires, so "never called" can be told from NoError. A failed
    // request must leave launch_error empty, because the launch is made only when info is present.
    std::optional<ReviewErrorCode> request_error, launch_error;
    review.request_review_flow([&](ReviewErrorCode e, std::optional<ReviewInfo> info) {
      request_error = e;
      // Info and error exclude each other: the caller gets a usable ReviewInfo exactly when the
      // code is NoError.
      EXPECT_EQ(info.has_value(), e == ReviewErrorCode::NoError);
      if (info) review.launch_review_flow(*info, [&](ReviewErrorCode le) { launch_error = le; });
    });
    // The request must not answer inside the call itself, so nothing is set before time runs.
    EXPECT_FALSE(request_error);
    world.run_for(5);
    EXPECT_EQ(request_error, c.request_error);
    EXPECT_EQ(launch_error, c.launch_error);
    EXPECT_EQ(review.sheets_shown(), c.sheets);
  }
}

TEST(Review, APreparedFlowLaunchesOnce) {
  engine::World world;
  StoreReview& review = StoreReview::of(world);
  review.policy.launch = ReviewLaunchOutcome{.delay = 1.0};
  std::optional<ReviewInfo> info;
  review.request_review_flow([&](ReviewErrorCode, std::optional<ReviewInfo> i) { info = i; });
  world.run_for(0.5);
  ASSERT_TRUE(info);
  std::vector<ReviewErrorCode> results;
  review.launch_review_flow(*info, [&](ReviewErrorCode e) { results.push_back(e); });
  // The sheet is up as soon as the launch call returns, while its result comes 1.0 later: nothing
  // at 0.5, one result at 1.1.
  EXPECT_TRUE(review.sheet_showing());
  world.run_for(0.5);
  EXPECT_TRUE(results.empty()) << "the launch completes after the sheet closes";
  world.run_for(0.6);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(review.sheet_showing());
  // A ReviewInfo is good for one launch. Using it again gives InvalidRequest on the next step, so
  // another launch needs a new request_review_flow.
  review.launch_review_flow(*info, [&](ReviewErrorCode e) { results.push_back(e); });
  world.step();
  EXPECT_EQ(results, (std::vector<ReviewErrorCode>{ReviewErrorCode::NoError, ReviewErrorCode::InvalidRequest}));
  EXPECT_STREQ(review_error_name(results[1]), "InvalidRequest");
}

}  // namespace
