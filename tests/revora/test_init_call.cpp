// The game's init call: the once-per-run services, the banner asked for before it, and the
// stored no-connection setting.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/services/QualityControl.h"
#include "platform/services/mediation/MediationSdk.h"
#include "revora/StoreReviewManager.h"
#include "state/PrefKeys.h"
#include "tests/revora/AdsRunFixture.h"
#include "tests/revora/PackageRunFixture.h"

namespace {

using revora_test::PackageRun;
using revora::Revora;
using Placeholders = revora::Placeholders;
using platform::AdNetworkPosition;
using platform::MediationPosition;

std::size_t journal_count(engine::World& world, const std::string& service, const std::string& what) {
  std::size_t n = 0;
  for (const platform::JournalEntry* e : platform::Journal::of(world).of_service(service))
    if (e->what == what) ++n;
  return n;
}

// Top and TopCenter differ from the bottom positions that the banner test asks for, which is how
// that test can tell whose layout was used.
void init(Revora& facade) { facade.initRevora(AdNetworkPosition::Top, MediationPosition::TopCenter, false); }

// Both init calls are made before any frame runs, so the guard against a second one has to take
// effect within the first call and not in a later frame.
TEST(InitCall, RunsItsServicesOnceAndASecondCallDoesNothing) {
  PackageRun r;
  r.make_ready();
  // Quality control and the in-app review are switched on before the init call, which decides from
  // these flags what to start.
  r.facade->EnableQualityControl = true;
  revora::StoreReviewManager::Instance()->EnableInAppReview = true;
  init(*r.facade);
  init(*r.facade);
  r.run_seconds(1);

  EXPECT_EQ(r.world.log().count("SDK VERSION: Revoras_4.3"), 1u);
  // Events are counted rather than just looked up, so that a second SDKInfo from the repeated call
  // would be noticed.
  std::size_t sdk_info = 0;
  for (const platform::AnalyticsEvent& e : r.service().events())
    if (e.name == "SDKInfo") {
      ++sdk_info;
      // Checked with ASSERT because the next line dereferences the parameter.
      ASSERT_NE(e.parameter("Version"), nullptr);
      EXPECT_EQ(e.parameter("Version")->text(), "Revoras_4.3");
    }
  EXPECT_EQ(sdk_info, 1u);
  const platform::QualityControl& qc = platform::QualityControl::of(r.world);
  // Creating and starting are counted separately, since a repeated call could duplicate either
  // one.
  EXPECT_EQ(qc.create_calls(), 1);
  EXPECT_EQ(qc.start_calls(), 1);
  EXPECT_TRUE(qc.started());
  EXPECT_EQ(r.world.log().count("Revora: QC Started"), 1u);
  EXPECT_EQ(journal_count(r.world, "review", "request_flow"), 1u) << "the store review is prepared";
  EXPECT_EQ(journal_count(r.world, "update", "check"), 1u) << "the update check runs";
  EXPECT_TRUE(r.facade->getAdsSDKInitialized());
  EXPECT_TRUE(r.facade->getSDKInitCallSent());
  EXPECT_TRUE(r.facade->init_call_done());
}

TEST(InitCall, ReviewAndUpdateFollowThePlatformAndTheSettings) {
  struct Case {
    const char* name;
    const char* platform;
    bool force_update;
    bool quality_control_present;
    std::size_t review_prepared;
    std::size_t update_checks;
    const char* line;  // must be logged
  };
  // On iOS the review and the update check are both skipped while quality control still starts, so
  // the platform condition covers only those two. Switching the update off leaves the review
  // alone.
  const std::vector<Case> cases = {
      {"android", "Android", true, true, 1, 1, "Revora: QC Started"},
      {"another platform", "iOS", true, true, 0, 0, "Revora: QC Started"},
      {"update off", "Android", false, true, 1, 0, "Revora: App Update is Disabled."},
      {"no native quality-control class", "Android", true, false, 1, 1,
       "Revora: QualityControl could not be started; quality control stays off."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PackageRun r;
    r.world.device().platform = c.platform;
    r.facade->EnableForceUpdate = c.force_update;
    r.facade->EnableQualityControl = true;
    // Without the native class quality control cannot start. The counts for this case stay at 1
    // and 1, so its failure must not keep the review or the update check from running.
    platform::QualityControl::of(r.world).class_present = c.quality_control_present;
    revora::StoreReviewManager::Instance()->EnableInAppReview = true;
    init(*r.facade);
    r.run_seconds(1);
    EXPECT_EQ(journal_count(r.world, "review", "request_flow"), c.review_prepared);
    EXPECT_EQ(journal_count(r.world, "update", "check"), c.update_checks);
    EXPECT_TRUE(r.world.log().has(c.line));
    // Also checks absence: the success line must not appear beside the message that quality
    // control stays off.
    EXPECT_EQ(r.world.log().has("Revora: QC Started"), c.quality_control_present);
  }
}

// A banner can be due at the init call for two reasons, an earlier ShowBanner or
// EnableBannerOnInit, and both must end in the same visible banner.
TEST(InitCall, ShowsTheBannerAskedForBeforeItAndRunsTheCallbackThen) {
  struct Case {
    const char* name;
    bool banner_before;
    bool banner_on_init;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"banner asked before the init call", true, false, true},
      {"banner on init", false, true, true},
      {"neither", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PackageRun r;
    ads_test::Document doc;
    // Enables the simple banner and routes it to the mediation SDK, which is where this test looks
    // for its view.
    doc.set("BannerAds", "SimpleBanner", ads_test::slot(true, 1));
    engine::TextResources::of(r.world).add_text("AdsConfig", doc.text());
    // The text must be added first, because this call reads the document from the world's
    // resources.
    revora::PlaceholderReader::of(r.world).getfromFile();
    r.facade->EnableBannerOnInit = c.banner_on_init;
    int callbacks = 0;
    // Registered before the init call so that it can be run from there.
    r.facade->setSDKInitCallback([&] { ++callbacks; });
    platform::MediationSdk& mediation = platform::MediationSdk::of(r.world);
    const std::string& unit = r.facade->MediationBannerUnitID;
    if (c.banner_before) {
      // Asks for the bottom, yet the view is expected at TopCenter below: the request is
      // remembered, but its position gives way to that of the init call.
      r.facade->ShowBanner(Placeholders::Menu, platform::AdSize::banner(), AdNetworkPosition::Bottom,
                           MediationPosition::BottomCenter);
      EXPECT_TRUE(r.facade->getbannerCalledBeforeInit());
      EXPECT_FALSE(mediation.view(platform::MediationFormat::Banner, unit)) << "only remembered";
    }
    init(*r.facade);
    r.run_seconds(1);
    const auto view = mediation.view(platform::MediationFormat::Banner, unit);
    // has_value is tested first because no view exists when no banner was asked for, and
    // dereferencing it would then be invalid.
    EXPECT_EQ(view.has_value() && view->visible, c.shown);
    if (c.shown) {
      EXPECT_EQ(view->position, MediationPosition::TopCenter) << "the init call's layout";
    }
    // The callback is tied to the banner: with neither source of a banner it does not run,
    // although the init call was made.
    EXPECT_EQ(callbacks, c.shown ? 1 : 0);
    EXPECT_EQ(r.world.log().has("Revora: Show Banner Called Before Init."), c.shown);
    // The reminder must be used up by the init call, so that the same request is not served again
    // later.
    EXPECT_FALSE(r.facade->getbannerCalledBeforeInit());
  }
}

TEST(InitCall, ReadsTheNoConnectionCheckFromTheStore) {
  struct Case {
    std::optional<int> stored;
    bool check;
  };
  // Of the stored values tried here only 1 turns the check on. A missing key, 0 and 2 all give
  // false, so the setting is not read as "any nonzero value".
  for (const Case& c : {Case{std::nullopt, false}, Case{1, true}, Case{0, false}, Case{2, false}}) {
    // A missing key appears as -1 in the trace, which keeps it apart from a stored 0.
    SCOPED_TRACE(c.stored.value_or(-1));
    PackageRun r;
    if (c.stored) r.world.prefs().set_int(game::keys::EnableNoInternetCheck, *c.stored);
    // Starts from the opposite of the expected value, so the test passes only if the init call
    // really writes the field. With 1 stored, it begins as false and must become true.
    r.facade->EnableNoInternetCheck = !c.check;
    init(*r.facade);
    EXPECT_EQ(r.facade->getEnableNoInternetCheck(), c.check);
    EXPECT_TRUE(r.world.log().has(std::string("Revora: Internet Check Value is ") + (c.check ? "True" : "False")));
  }
}

}  // namespace
