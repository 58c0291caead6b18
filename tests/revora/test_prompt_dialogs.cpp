/*
 * Checks the dialog raised when the network is missing, and how two tracking prompt components
 * choose their layout and start analytics. The fixture raises the dialog through the facade's
 * connectivity query, then the cases call the dialog's own retry and quite and look at time scale,
 * toasts, events and log lines. Layouts are picked when an object becomes active, so a case has to
 * set the orientation before that moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/Toast.h"
#include "platform/services/TrackingAuthorization.h"
#include "revora/ATTDialog.h"
#include "revora/CustomATT.h"
#include "revora/NoInternetDialog.h"
#include "tests/revora/PromptsFixture.h"

using namespace engine;
using revora::NoInternetDialog;

namespace {

using Orientation = ScreenOrientation;

// Analytics is started for each case, since several of them count the events that the dialog
// reports.
class NoInternetDialogTest : public ::testing::Test, protected prompts_test::PackageWorld {
 protected:
  NoInternetDialog& dialog() { return *facade->NoInternetDialog->get<NoInternetDialog>(); }

  // An ad call finds no network with the check on: the facade raises the dialog.
  void SetUp() override { ASSERT_TRUE(start_analytics()); }

  // The connectivity query itself raises the dialog when it finds no network, but just with the
  // check on, so the setting has to come first. The final assertion ensures that a case does not
  // work on a hidden dialog.
  void lose_connection() {
    facade->EnableNoInternetCheck = true;
    w.device().reachability = NetworkReachability::NotReachable;
    ASSERT_FALSE(facade->isInternetAvailable());
    ASSERT_TRUE(facade->NoInternetDialog->active_self());
  }
};

TEST(NoInternetDialogLayout, FollowsTheOrientation) {
  struct Case {
    Orientation orientation;
    bool landscape;
  };
  // Only landscape-left has the landscape layout.
  const std::vector<Case> cases = {{Orientation::LandscapeLeft, true},
                                   {Orientation::Portrait, false},
                                   {Orientation::PortraitUpsideDown, false},
                                   {Orientation::LandscapeRight, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.orientation));
    // A fresh world for each orientation, so that a layout left active by the previous case cannot
    // decide the result.
    prompts_test::PackageWorld p;
    p.w.device().orientation = c.orientation;
    p.facade->NoInternetDialog->set_active(true);
    const NoInternetDialog& d = *p.facade->NoInternetDialog->get<NoInternetDialog>();
    EXPECT_EQ(d.landscape->active_in_hierarchy(), c.landscape);
    EXPECT_EQ(d.portrait->active_in_hierarchy(), !c.landscape);
  }
}

TEST_F(NoInternetDialogTest, ShowsOneLayoutAfterTheScreenTurnedBetweenTwoShows) {
  w.device().orientation = Orientation::LandscapeLeft;
  lose_connection();
  w.device().orientation = Orientation::Portrait;  // turned while the dialog is up
  w.device().reachability = NetworkReachability::ViaCarrierDataNetwork;
  dialog().retry();
  ASSERT_FALSE(facade->NoInternetDialog->active_self());

  // The landscape layout of the first show must have been switched off by now; if it were still
  // on, both layouts would appear together when the dialog opens in portrait.
  lose_connection();
  EXPECT_TRUE(dialog().portrait->active_in_hierarchy());
  EXPECT_FALSE(dialog().landscape->active_in_hierarchy());
}

TEST_F(NoInternetDialogTest, RetryWithoutAConnectionKeepsTheDialogAndTheSlowTime) {
  lose_connection();
  // Two attempts show that a failed retry leaves the dialog usable: the line, the event and the
  // toast come again, while slow time and the dialog stay.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    dialog().retry();
    w.step();
    EXPECT_EQ(lines("Revora: There is No Network Connection."), static_cast<std::size_t>(attempt));
    EXPECT_EQ(w.time().time_scale(), 0.1f);
    EXPECT_TRUE(facade->NoInternetDialog->active_self());
  }
  EXPECT_EQ(events("RetryInternetCheck"), 2u);
  const std::vector<platform::ToastRecord>& toasts = platform::Toast::of(w).shown();
  ASSERT_EQ(toasts.size(), 2u);
  EXPECT_EQ(toasts.back().message, "Please Check Your Internet Connection Before Retrying.");
  EXPECT_EQ(toasts.back().duration, platform::Toast::kLengthShort);
}

TEST_F(NoInternetDialogTest, RetryWithAConnectionHidesTheDialogAndRestoresTime) {
  lose_connection();
  // Held by reference so that the layout can still be checked after the dialog has closed.
  GameObject& layout = *dialog().landscape;
  ASSERT_TRUE(layout.active_self());
  w.device().reachability = NetworkReachability::ViaLocalAreaNetwork;
  dialog().retry();
  EXPECT_EQ(w.time().time_scale(), 1.0f);
  EXPECT_FALSE(facade->NoInternetDialog->active_self());
  // This asks for the layout's own flag. Being active in the hierarchy would be false anyway under
  // a hidden parent and would not show that the layout was switched off.
  EXPECT_FALSE(layout.active_self());
  EXPECT_FALSE(w.log().contains("There is No Network Connection."));
  EXPECT_TRUE(platform::Toast::of(w).shown().empty());
}

TEST_F(NoInternetDialogTest, QuitReportsAndQuits) {
  lose_connection();
  // The simulated device just records the quit, so the reported event can be counted afterwards.
  dialog().quite();
  EXPECT_TRUE(w.device().quit_requested());
  EXPECT_EQ(events("AppQuitNoInternet"), 1u);
}

// The two components fall back in opposite directions. Upside-down portrait and landscape-right
// give ATTDialog its landscape layout and CustomATT its portrait one, so these two rows tell the
// rules apart.
TEST(TrackingPrePrompts, LayoutsFollowTheOrientation) {
  struct Case {
    Orientation orientation;
    bool att_portrait;     // ATTDialog: portrait only in portrait
    bool custom_portrait;  // CustomATT: landscape only in landscape-left
  };
  const std::vector<Case> cases = {{Orientation::Portrait, true, true},
                                   {Orientation::PortraitUpsideDown, false, true},
                                   {Orientation::LandscapeLeft, false, false},
                                   {Orientation::LandscapeRight, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.orientation));
    World w;
    w.device().orientation = c.orientation;
    revora::ATTDialog* att = nullptr;
    revora::CustomATT* custom = nullptr;
    // All references are set inside build, before the components choose a layout. The four layouts
    // start inactive, so whichever is active afterwards was switched on by its component.
    w.build([&](World& b) {
      GameObject& a = b.create("ATTDialog");
      att = &a.add<revora::ATTDialog>();
      att->portrait = &b.create("portrait", &a);
      att->landscape = &b.create("landscape", &a);
      GameObject& k = b.create("CustomATT");
      custom = &k.add<revora::CustomATT>();
      custom->portait = &b.create("portait", &k);
      custom->landscape = &b.create("landscape", &k);
      for (GameObject* layout :
           {att->portrait.get(), att->landscape.get(), custom->portait.get(), custom->landscape.get()})
        layout->set_active(false);
    });
    EXPECT_EQ(att->portrait->active_self(), c.att_portrait);
    EXPECT_EQ(att->landscape->active_self(), !c.att_portrait);
    EXPECT_EQ(custom->portait->active_self(), c.custom_portrait);
    EXPECT_EQ(custom->landscape->active_self(), !c.custom_portrait);
  }
}

TEST(TrackingPrePrompts, TheAnswerStartsAnalyticsUnlessItIs100) {
  struct Case {
    int status;
    bool analytics;
  };
  // Just 100 holds analytics back; 3, 2 and 0 all start it, whatever else sets those answers
  // apart.
  const std::vector<Case> cases = {{100, false}, {3, true}, {2, true}, {0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    prompts_test::PackageWorld p;
    platform::TrackingAuthorization::of(p.w).policy.answer = platform::TrackingAnswer{c.status};
    revora::ATTDialog& att = p.w.create("ATTDialog").add<revora::ATTDialog>();
    att.OKClicked();
    EXPECT_TRUE(p.has_line("Revora: Showing ATT Dialog."));
    EXPECT_EQ(p.journal().count("tracking", "prompt_shown"), 1u);
    // Gives the answer time to arrive and the start that follows it time to reach the dependency
    // check.
    p.w.run_for(2.0);
    EXPECT_EQ(p.journal().has("analytics", "check_dependencies"), c.analytics);
    EXPECT_EQ(p.has_line("Revora: Telemetry Initiated..."), c.analytics);
  }
}

}  // namespace
