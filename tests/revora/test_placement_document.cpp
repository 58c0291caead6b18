/*
 * Feeds JSON texts to the function that turns a placement document into an optional `Root`, and
 * compares the result with expected values. The rules checked are layered: a text that is not one
 * complete JSON object gives no root, while inside an object a wrongly typed or unknown part is
 * skipped and its neighbours are still read. Whatever is skipped or absent keeps the default of
 * its member. Each test parses its own text, so they share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "revora/PlacementDocument.h"
#include "revora/Placeholders.h"

using revora::AdType;
using revora::Placeholder;
using revora::read_placement_document;
using revora::Root;

namespace {

TEST(PlacementDocument, TheRootOrderFollowsThePlacementValues) {
  // A placement's value indexes its entry, so the two lists must agree name for name.
  for (std::size_t i = 0; i < revora::kPlaceholderNames.size(); ++i)
    EXPECT_EQ(revora::kRootMembers[i].name, revora::kPlaceholderNames[i]);
  // The shared entries come after the placements and are pinned by number, so a placement inserted
  // into both lists fails here even though the loop above would still pass.
  EXPECT_EQ(revora::kRootMembers[14].name, "BannerAds");
  EXPECT_EQ(revora::kRootMembers[15].name, "OpenAds");
  EXPECT_EQ(revora::kRootMembers[16].name, "RVInters");
  EXPECT_EQ(revora::kRootMembers[17].name, "Configs");
}

// The text also carries a member and a root entry with unknown names. Both must be passed over
// without failing the read or disturbing the members around them.
TEST(PlacementDocument, ReadsEveryMemberByItsExactName) {
  // Every member away from its default: a member missing from the reader's tables stays put.
  const auto root = read_placement_document(R"({
    "Configs": {"Name": "Configs", "Config": {
      "Enabled": true, "Network": 2, "DoubleAds": true, "Adaptive": true, "Expandable": true,
      "StartFromSession": 4, "ShowOnLaunch": true, "ShowOnResume": true,
      "LaunchOpenAdSessionNumber": 5, "ResumeOpenAdSessionNumber": 6,
      "SDKEnableLogs": false, "SDKDoubleBannerAds": false, "SDKEnableQualityControl": true,
      "SDK_adTimerInter": 31, "SDKEnableAnalyticsLogs": false, "SDKmaxWaitToShowOpenAd": 8,
      "UserReviewLevelNo": 9, "SDKTestMode": true, "SDKEnableNoInternetCheck": true,
      "SDKEnableInAppReview": true, "LogAdRequests": true, "LogBannerAdData": true,
      "SDKEnableAdBreak": true, "SDKAdBreakTimer": 91, "byPassCutomRateUsDialog": false,
      "SDKEnableForceUpdate": false, "SDKAdsCounterForTracking": 4, "LogAttributionExtraEvents": true,
      "NotAMember": 12}},
    "Menu": {"Name": "Main menu", "Inter": {"Enabled": true}, "RV": {"Network": 2},
             "SimpleBanner": {"Network": 1}, "MedRect": {"Network": 2}, "OpenAd": {"ShowOnLaunch": true},
             "RVInter": {"Enabled": true}, "Config": {"SDKTestMode": true}},
    "Unknown": {"Inter": {"Enabled": true}}
  })");
  ASSERT_TRUE(root);
  const AdType c = root->Configs.Config;
  const AdType expected{.Enabled = true, .Network = 2, .DoubleAds = true, .Adaptive = true, .Expandable = true,
                        .StartFromSession = 4, .ShowOnLaunch = true, .ShowOnResume = true,
                        .LaunchOpenAdSessionNumber = 5, .ResumeOpenAdSessionNumber = 6,
                        .SDKEnableLogs = false, .SDKDoubleBannerAds = false, .SDKEnableQualityControl = true,
                        .SDK_adTimerInter = 31, .SDKEnableAnalyticsLogs = false, .SDKmaxWaitToShowOpenAd = 8,
                        .UserReviewLevelNo = 9, .SDKTestMode = true, .SDKEnableNoInternetCheck = true,
                        .SDKEnableInAppReview = true, .LogAdRequests = true, .LogBannerAdData = true,
                        .SDKEnableAdBreak = true, .SDKAdBreakTimer = 91, .byPassCutomRateUsDialog = false,
                        .SDKEnableForceUpdate = false, .SDKAdsCounterForTracking = 4,
                        .LogAttributionExtraEvents = true};
  EXPECT_EQ(c, expected);
  EXPECT_EQ(root->Configs.Name, "Configs");

  const Placeholder& menu = root->Menu;
  // An entry's `Name` is data of its own and may differ from its key: the key "Menu" holds "Main
  // menu" here.
  EXPECT_EQ(menu.Name, "Main menu");
  EXPECT_TRUE(menu.Inter.Enabled);
  EXPECT_EQ(menu.RV.Network, 2);
  EXPECT_EQ(menu.SimpleBanner.Network, 1);
  EXPECT_EQ(menu.MedRect.Network, 2);
  EXPECT_TRUE(menu.OpenAd.ShowOnLaunch);
  EXPECT_TRUE(menu.RVInter.Enabled);
  EXPECT_TRUE(menu.Config.SDKTestMode);
  // Absent entries read as entries of defaults.
  EXPECT_EQ(root->Shop, Placeholder{});
  EXPECT_EQ(root->Default, Placeholder{});
}

TEST(PlacementDocument, MembersOfTheWrongTypeKeepTheirDefaults) {
  struct Case {
    const char* name;
    const char* menu;  // the "Menu" entry
  };
  // The two out-of-range numbers are picked to expose truncation. 4294967298 is 2^32 + 2 and
  // -4294967294 is -2^32 + 2, so cutting either to 32 bits would give a plausible 2 where the
  // default 0 is expected.
  const std::vector<Case> cases = {
      {"network as text", R"({"Inter": {"Enabled": true, "Network": "2"}})"},
      {"network as a fraction", R"({"Inter": {"Enabled": true, "Network": 2.5}})"},
      {"network as a boolean", R"({"Inter": {"Enabled": true, "Network": true}})"},
      {"network beyond 32 bits", R"({"Inter": {"Enabled": true, "Network": 4294967298}})"},
      {"network below 32 bits", R"({"Inter": {"Enabled": true, "Network": -4294967294}})"},
      {"network as null", R"({"Inter": {"Enabled": true, "Network": null}})"},
      {"network as an object", R"({"Inter": {"Enabled": true, "Network": {"v": 2}}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto root = read_placement_document(std::string(R"({"Menu": )") + c.menu + "}");
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->Menu.Inter.Enabled) << "the well-typed member beside it is still read";
    EXPECT_EQ(root->Menu.Inter.Network, 0);
  }

  // Nothing inside "Menu" is usable in these cases, so the whole entry must equal a default one.
  // In the last case the value of "Menu" is itself a string.
  const std::vector<Case> whole = {
      {"flag as a number", R"({"Inter": {"Enabled": 1}, "RV": {"Enabled": "true"}})"},
      {"slot not an object", R"({"Inter": 5, "RV": [1], "Name": 3})"},
      {"entry not an object", R"("Menu")"},
  };
  for (const Case& c : whole) {
    SCOPED_TRACE(c.name);
    // "Shop" is written after the damaged entry, so its value 2 shows that reading went on past
    // the damage.
    const auto root = read_placement_document(std::string(R"({"Menu": )") + c.menu + R"(, "Shop": {"RV": {"Network": 2}}})");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Menu, Placeholder{});
    EXPECT_EQ(root->Shop.RV.Network, 2) << "the rest of the document is read";
  }
  // Whole numbers written as such at the edges of 32 bits are kept.
  const auto edges = read_placement_document(R"({"Menu": {"Inter": {"StartFromSession": 2147483647},
                                                         "RV": {"StartFromSession": -2147483648}}})");
  ASSERT_TRUE(edges);
  EXPECT_EQ(edges->Menu.Inter.StartFromSession, 2147483647);
  // Written as a subtraction because the minus sign is applied after the literal, and 2147483648
  // alone does not fit a 32-bit int.
  EXPECT_EQ(edges->Menu.RV.StartFromSession, -2147483647 - 1);
}

// Broken JSON and sound JSON with another kind of top-level value must give the same answer, an
// empty optional. An object followed by more text also counts as broken: the "trailing" case has a
// complete document in front.
TEST(PlacementDocument, TextThatIsNotADocumentReadsAsNone) {
  const std::vector<std::string> texts = {
      "",
      "{",
      "not json",
      R"({"Menu": })",
      R"({"Menu": {"Inter": {"Enabled": true}}} trailing)",
      "[1, 2]",
      "null",
      R"("a string")",
      "42",
      std::string("{\"Menu\": \"\xff\xfe\"}"),   // not UTF-8
      std::string(200000, '[') + std::string(200000, ']'),  // deep, but not an object
  };
  for (const std::string& t : texts) {
    // The trace is cut to 40 characters because the last text is 400000 characters long.
    SCOPED_TRACE(t.substr(0, 40));
    EXPECT_FALSE(read_placement_document(t).has_value());
  }
  // Deep nesting inside an object is read (and freed) without exhausting the stack.
  const std::string deep = R"({"Menu": {"Inter": {"Enabled": true}}, "Extra": )" + std::string(200000, '[') +
                           std::string(200000, ']') + "}";
  // The nested arrays sit under "Extra", a name the root lacks, so they must be parsed and dropped
  // while "Menu" survives.
  const auto root = read_placement_document(deep);
  ASSERT_TRUE(root);
  EXPECT_TRUE(root->Menu.Inter.Enabled);
}

}  // namespace
