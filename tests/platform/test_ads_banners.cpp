/*
 * Exercises the banner side of the simulated ad network: loading, showing, hiding, refreshing,
 * clicking and destroying. A test takes the SDK from its own world, sets the policy for the coming
 * loads, creates a banner and attaches a BannerTrace through watch(). Answers do not arrive inside
 * load() but while world time runs, so each load is followed by run_for() before its events are
 * checked. Besides the events, several tests read the journal and the world log, which belong to
 * the same world. The BannerSizes tests run once per size case; the others use the standard
 * banner.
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

// Events in the order they were raised, with the latest error and payment beside them. Both
// optionals are empty until their event comes, so the tests compare `names` first and read the
// values afterwards.
struct BannerTrace {
  std::vector<std::string> names;
  std::optional<AdError> failure;
  std::optional<AdValue> paid;
  bool has(const std::string& n) const { return std::find(names.begin(), names.end(), n) != names.end(); }
  std::size_t count(const std::string& n) const {
    return static_cast<std::size_t>(std::count(names.begin(), names.end(), n));
  }
};

// The handlers keep a reference to the trace, so it must live for as long as the banner can still
// raise events. They are not linked to a scene object, and so stay until the banner drops them.
void watch(BannerView& b, BannerTrace& t) {
  b.on_loaded.add([&] { t.names.push_back("loaded"); });
  b.on_failed_to_load.add([&](const AdError& e) {
    t.names.push_back("failed_to_load");
    t.failure = e;
  });
  b.on_impression_recorded.add([&] { t.names.push_back("impression"); });
  b.on_paid.add([&](const AdValue& v) {
    t.names.push_back("paid");
    t.paid = v;
  });
  b.on_clicked.add([&] { t.names.push_back("clicked"); });
  b.on_opened.add([&] { t.names.push_back("opened"); });
  b.on_closed.add([&] { t.names.push_back("closed"); });
}

// One way to size a banner and the format it must report. An adaptive banner still counts as
// AdFormat::Banner; only the medium rectangle has a format of its own, with its own policy.
struct SizeCase {
  const char* name;
  bool adaptive;
  bool medium_rectangle;
  AdFormat format;
};

class BannerSizes : public ::testing::TestWithParam<SizeCase> {
 protected:
  // Must be declared before `sdk`: members are initialised in order, and the SDK is looked up in
  // this world.
  engine::World world;
  AdNetworkSdk& sdk = AdNetworkSdk::of(world);

  // The medium rectangle is tested first and wins over `adaptive`. The size is worked out anew on
  // each call and gives the same answer while the orientation stays as it is.
  AdSize size() {
    const SizeCase& c = GetParam();
    if (c.medium_rectangle) return AdSize::medium_rectangle();
    return c.adaptive ? sdk.current_orientation_anchored_adaptive_size(AdSize::kFullWidth) : AdSize::banner();
  }
};

TEST_P(BannerSizes, LoadShowsPaysOncePerLoadAndHides) {
  auto banner = sdk.create_banner("banner-unit", size(), AdNetworkPosition::Bottom);
  EXPECT_EQ(banner->format(), GetParam().format);
  BannerTrace t;
  watch(*banner, t);
  banner->load(AdRequest{});
  EXPECT_TRUE(t.names.empty()) << "nothing inside the load call";
  world.run_for(1);
  EXPECT_EQ(t.names, (std::vector<std::string>{"loaded", "impression", "paid"}));
  // The payment must equal the standing value in the policy of this format, so the test holds
  // whatever amount is configured there.
  EXPECT_EQ(t.paid->value_micros, sdk.policy.format(GetParam().format).paid.standing->value_micros);
  EXPECT_TRUE(banner->visible());
  EXPECT_EQ(sdk.visible_banners().size(), 1u);

  banner->hide();
  EXPECT_FALSE(banner->visible());
  EXPECT_TRUE(sdk.visible_banners().empty());
  banner->show();
  world.run_for(1);
  EXPECT_EQ(t.count("paid"), 1u) << "showing the same load again is no new impression";

  banner->load(AdRequest{});  // a reload is a new impression
  world.run_for(1);
  EXPECT_EQ(t.count("paid"), 2u);

  // After destroy(), both load() and show() must do nothing: the count of "loaded" stays at the
  // two earlier loads and no live ad is left in the SDK.
  banner->destroy();
  banner->load(AdRequest{});
  banner->show();
  world.run_for(1);
  EXPECT_EQ(t.count("loaded"), 2u);
  EXPECT_TRUE(banner->destroyed());
  EXPECT_FALSE(banner->visible());
  EXPECT_EQ(sdk.live_ads(), 0u);
  auto& journal = Journal::of(world);
  for (const char* what : {"create_banner", "load", "loaded", "paid", "hide", "show", "destroy"})
    EXPECT_TRUE(journal.has("ads", what)) << what;
  const platform::JournalEntry* create_banner_entry = journal.last("ads", "create_banner");
  ASSERT_NE(create_banner_entry, nullptr);
  EXPECT_EQ(create_banner_entry->field("size"), size().text());
}

TEST_P(BannerSizes, NoFillFailsTheLoadWithTheError) {
  // Queues one refusal for the next load of this format. It is set through the case's own format,
  // since a refusal queued for another format would not reach this banner.
  sdk.policy.format(GetParam().format).no_fill.then(AdNetworkPolicy::no_fill_error());
  auto banner = sdk.create_banner("banner-unit", size(), AdNetworkPosition::Top);
  BannerTrace t;
  watch(*banner, t);
  banner->load(AdRequest{});
  world.run_for(1);
  EXPECT_EQ(t.names, std::vector<std::string>{"failed_to_load"});
  EXPECT_EQ(t.failure->code, AdError::kNoFill);
  EXPECT_EQ(t.failure->message, "No fill.");
  EXPECT_FALSE(banner->loaded());
}

TEST_P(BannerSizes, HiddenBeforeItLoadsPaysOnlyWhenShown) {
  auto banner = sdk.create_banner("banner-unit", size(), AdNetworkPosition::Top);
  BannerTrace t;
  watch(*banner, t);
  banner->load(AdRequest{});
  // Hiding does not cancel the load. The ad still arrives, but the impression and its payment wait
  // for show(), and then follow within a tenth of a second without a new load.
  banner->hide();
  world.run_for(1);
  EXPECT_EQ(t.names, std::vector<std::string>{"loaded"});
  banner->show();
  world.run_for(0.1);
  EXPECT_EQ(t.names, (std::vector<std::string>{"loaded", "impression", "paid"}));
}

// With refresh on, a shown banner reloads and pays again each interval; a hidden one waits; a
// refresh that finds nothing reports it and keeps the ad on screen.
TEST_P(BannerSizes, RefreshWhileShownKeepsTheAdThroughAFailedRefresh) {
  sdk.policy.format(GetParam().format).refresh_seconds = 10;
  auto banner = sdk.create_banner("b", size(), AdNetworkPosition::Top);
  BannerTrace t;
  watch(*banner, t);
  banner->load(AdRequest{});
  world.run_for(1);
  EXPECT_EQ(t.names, (std::vector<std::string>{"loaded", "impression", "paid"}));
  // The first load was answered within the first second, so 10.2 s more takes in one interval of
  // 10 s but not two: two loads and two payments in total.
  world.run_for(10.2);
  EXPECT_EQ(t.count("loaded"), 2u);
  EXPECT_EQ(t.count("paid"), 2u);

  banner->hide();
  // Three whole intervals pass while the banner is hidden, so a timer that kept going would show
  // up in the count.
  world.run_for(30);
  EXPECT_EQ(t.count("loaded"), 2u) << "no refresh while hidden";

  // Queued only now, so that the refusal meets the first refresh after show() and not one of the
  // earlier loads.
  sdk.policy.format(GetParam().format).no_fill.then(AdNetworkPolicy::no_fill_error());
  banner->show();
  world.run_for(12);
  EXPECT_EQ(t.names.back(), "failed_to_load");
  EXPECT_TRUE(banner->loaded()) << "the shown ad stays up";
  // The failed refresh does not end the cycle. The next interval fills again, which makes three
  // loads: the first one, the refresh before hiding and this one.
  world.run_for(10);
  EXPECT_EQ(t.count("loaded"), 3u);
  EXPECT_EQ(t.count("paid"), 3u);
  banner->destroy();
  world.run_for(30);
  EXPECT_EQ(t.count("loaded"), 3u) << "a destroyed banner stops refreshing";
}

// The last argument turns each case's name into the test's suffix. GoogleTest wants such names
// unique and made of letters, digits and underscores, so a new case has to keep to that.
INSTANTIATE_TEST_SUITE_P(AdNetwork, BannerSizes,
                         ::testing::Values(SizeCase{"standard", false, false, AdFormat::Banner},
                                           SizeCase{"adaptive", true, false, AdFormat::Banner},
                                           SizeCase{"medium_rectangle", false, true, AdFormat::MediumRectangle}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(AdNetworkBanners, OnlyTheLatestLoadAnswers) {
  engine::World world;
  auto& sdk = AdNetworkSdk::of(world);
  // Each load takes the next entry from both queues. The first gets a delay of 1.0 s and a fill
  // (nullopt means no error), the second 0.2 s and a refusal. Two seconds outlast both, so a late
  // "loaded" from the first would be seen.
  sdk.policy.format(AdFormat::Banner).load_delay.then(1.0).then(0.2);
  sdk.policy.format(AdFormat::Banner).no_fill.then(std::nullopt).then(AdNetworkPolicy::no_fill_error());
  auto banner = sdk.create_banner("b", AdSize::banner(), AdNetworkPosition::Top);
  BannerTrace t;
  watch(*banner, t);
  banner->load(AdRequest{});  // slow fill, overtaken
  banner->load(AdRequest{});  // quick no fill
  world.run_for(2);
  EXPECT_EQ(t.names, std::vector<std::string>{"failed_to_load"});
}

TEST(AdNetworkBanners, ClickOpensTheAdvertiserAndComesBack) {
  engine::World world;
  auto& sdk = AdNetworkSdk::of(world);
  // The click is scripted for one ad. It comes after the impression and payment, and the longer
  // run of three seconds leaves time for the advertiser's page to open and close again.
  sdk.policy.format(AdFormat::Banner).click.then(true);
  auto banner = sdk.create_banner("b", AdSize::banner(), AdNetworkPosition::Top);
  BannerTrace t;
  watch(*banner, t);
  banner->load(AdRequest{});
  world.run_for(3);
  EXPECT_EQ(t.names, (std::vector<std::string>{"loaded", "impression", "paid", "clicked", "opened", "closed"}));
}

TEST(AdNetworkBanners, CollapsibleExtraTravelsWithTheRequest) {
  engine::World world;
  auto& sdk = AdNetworkSdk::of(world);
  auto banner = sdk.create_banner("b", AdSize::banner(), AdNetworkPosition::Top);
  AdRequest request;
  // The same key is given twice on purpose: the later value replaces the earlier one, so a single
  // extra remains. In the journal it appears under its key with "extra." in front.
  request.add_extra("collapsible", "bottom").add_extra("collapsible", "top");
  banner->load(request);
  EXPECT_EQ(banner->request().extra("collapsible"), "top");
  EXPECT_EQ(banner->request().extras.size(), 1u);
  const platform::JournalEntry* load_entry = Journal::of(world).last("ads", "load");
  ASSERT_NE(load_entry, nullptr);
  EXPECT_EQ(load_entry->field("extra.collapsible"), "top");
}

TEST(AdNetworkBanners, CollapsibleOnlyForTopOrBottomOnceLoaded) {
  struct Case {
    const char* extra;  // null: no extra
    const char* anchor;
    bool warned;
  };
  // An unknown value such as "left" does not fail the load. The banner is simply not collapsible,
  // its anchor is empty and a warning is logged. A request without the extra ends the same way but
  // without the warning.
  const Case cases[] = {{"top", "top", false}, {"bottom", "bottom", false}, {nullptr, "", false}, {"left", "", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra ? c.extra : "(none)");
    // A new world for each case keeps a warning logged in one case out of the check in another.
    engine::World world;
    auto banner = AdNetworkSdk::of(world).create_banner("b", AdSize::banner(), AdNetworkPosition::Bottom);
    AdRequest request;
    if (c.extra) request.add_extra("collapsible", c.extra);
    banner->load(request);
    EXPECT_FALSE(banner->is_collapsible()) << "nothing is known before the load answers";
    world.run_for(1);
    ASSERT_TRUE(banner->loaded());
    EXPECT_EQ(banner->is_collapsible(), c.anchor[0] != '\0');
    EXPECT_EQ(banner->collapsible_anchor(), c.anchor);
    const platform::JournalEntry* loaded_entry = Journal::of(world).last("ads", "loaded");
    ASSERT_NE(loaded_entry, nullptr);
    EXPECT_EQ(loaded_entry->field("collapsible"), c.anchor);
    EXPECT_EQ(world.log().contains("is neither top nor bottom"), c.warned);
    // The earlier answer is dropped as soon as load() is called, before any time passes, so even
    // the "top" and "bottom" cases report false here.
    banner->load(AdRequest{});
    EXPECT_FALSE(banner->is_collapsible()) << "a plain reload is not collapsible";
  }
}

TEST(AdNetworkBanners, PositionCodesZeroToSixAreKeptOthersGoToTheTop) {
  engine::World world;
  auto& sdk = AdNetworkSdk::of(world);
  for (int code = 0; code <= 6; ++code) {
    auto b = sdk.create_banner("b", AdSize::banner(), static_cast<AdNetworkPosition>(code));
    EXPECT_EQ(static_cast<int>(b->position()), code);
    const platform::JournalEntry* create_banner_entry = Journal::of(world).last("ads", "create_banner");
    ASSERT_NE(create_banner_entry, nullptr);
    EXPECT_EQ(create_banner_entry->field("position"), std::to_string(code));
  }
  // Code 9 lies outside 0 to 6. The banner is still created, at the top, and the log names the
  // rejected code.
  auto odd = sdk.create_banner("b", AdSize::banner(), static_cast<AdNetworkPosition>(9));
  EXPECT_EQ(odd->position(), AdNetworkPosition::Top);
  EXPECT_TRUE(world.log().contains("banner position code 9"));
  EXPECT_EQ(std::string(position_name(AdNetworkPosition::BottomRight)), "bottom_right");
}

TEST(AdNetworkBanners, AdaptiveSizeFollowsOrientationAndWidth) {
  struct Case {
    engine::ScreenOrientation orientation;
    int width;
    int expect_width;
    int expect_height;
  };
  // kFullWidth takes the width of the screen as it is turned: 360 upright and 780 on its side. A
  // given width is kept as it is, while the height is held between 50 and 90, as the last two rows
  // show.
  const Case cases[] = {
      {engine::ScreenOrientation::Portrait, AdSize::kFullWidth, 360, 54},
      {engine::ScreenOrientation::LandscapeLeft, AdSize::kFullWidth, 780, 62},
      {engine::ScreenOrientation::Portrait, 200, 200, 50},   // never below the standard height
      {engine::ScreenOrientation::Portrait, 1000, 1000, 90},  // nor above the tallest
  };
  for (const Case& c : cases) {
    engine::World world;
    // Set before the size is asked for, because the answer depends on the orientation at that
    // moment.
    world.device().orientation = c.orientation;
    const AdSize s = AdNetworkSdk::of(world).current_orientation_anchored_adaptive_size(c.width);
    EXPECT_EQ(s.width, c.expect_width);
    EXPECT_EQ(s.height, c.expect_height);
    EXPECT_EQ(s.kind, AdSize::Kind::AnchoredAdaptive);
  }
}

TEST(AdNetworkBanners, HandlerLinkedToADestroyedObjectIsDropped) {
  engine::World world;
  auto& sdk = AdNetworkSdk::of(world);
  auto& listener = world.create("listener");
  int calls = 0;
  auto banner = sdk.create_banner("b", AdSize::banner(), AdNetworkPosition::Top);
  // The second argument ties the handler to the object. Once the object is gone the handler is
  // neither called nor kept, which is why the event is empty after the load.
  banner->on_loaded.add([&calls] { ++calls; }, &listener);
  world.destroy_immediate(listener);
  banner->load(AdRequest{});
  world.run_for(1);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(banner->on_loaded.empty());
}

TEST(AdNetworkBanners, HandlerMayDestroyTheBannerWhileItsEventIsRaised) {
  engine::World world;
  auto& sdk = AdNetworkSdk::of(world);
  auto banner = sdk.create_banner("b", AdSize::banner(), AdNetworkPosition::Top);
  int later_handler = 0;
  // Destroying the banner from its own event empties the handler list while it is being walked.
  // The second handler must be skipped, and the impression that normally follows "loaded" must not
  // be journaled.
  banner->on_loaded.add([&] { banner->destroy(); });
  banner->on_loaded.add([&] { ++later_handler; });
  banner->load(AdRequest{});
  world.run_for(1);
  EXPECT_EQ(later_handler, 0) << "handlers dropped by the destroy are not called";
  EXPECT_FALSE(Journal::of(world).has("ads", "impression_recorded"));
}

}  // namespace
