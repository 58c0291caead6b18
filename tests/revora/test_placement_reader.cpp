/*
 * Checks the per-world reader that holds the placement document in force, answers lookups into it,
 * applies its settings to the facade and derives seven flags about which SDKs are needed. A
 * document comes from the "AdsConfig" text resource through `getfromFile`, or from a string
 * through `setRemoteJson`. Either way a traversal of the root switches flags on, and these add up
 * over the reader's life instead of following the current document. Tests register the resource
 * before loading, and build the facade before loading when they look at applied settings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/resources/TextResources.h"
#include "revora/PlaceholderReader.h"
#include "revora/Revora.h"
#include "revora/RevoraBuilder.h"

using namespace engine;
using revora::AdType;
using revora::Placeholder;
using revora::PlaceholderReader;
using Placeholders = revora::Placeholders;

namespace {

// Adjacent literals are joined at compile time, so `TB_CONTENT_DIR` has to expand to a string
// literal.
const char* const kBuiltIn = TB_CONTENT_DIR "/AdsConfig.json";

// The seven flags in one value, so that a table can say which are on.
struct Flags {
  // The order of these fields matters: the tables below fill them by position. For example
  // `{false, true, false, false, false, false, false}` means that full-screen ads use the ad
  // network and nothing else is on.
  bool double_ads = false, inter_network = false, inter_mediation = false, rewarded_network = false,
       rewarded_mediation = false, banner_network = false, banner_mediation = false;
  friend bool operator==(const Flags&, const Flags&) = default;
};

// The getters are listed in the field order of `Flags`. As all of them are bool, a swapped pair
// would still compile and would move a result to the wrong flag.
Flags flags_of(const PlaceholderReader& r) {
  return {r.DoubleAdsEnabled(),     r.areInterAdNetwork(),  r.areInterMediation(), r.areRewardedAdNetwork(),
          r.areRewardedMediation(), r.areBannerAdNetwork(), r.areBannerMediation()};
}

// Lets a failed comparison print the flags by name. It stands in the same namespace as `Flags` so
// that the test library finds it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const Flags& f) {
  return os << "double " << f.double_ads << ", inter " << f.inter_network << "/" << f.inter_mediation << ", rewarded "
            << f.rewarded_network << "/" << f.rewarded_mediation << ", banner " << f.banner_network << "/"
            << f.banner_mediation << " (ad network/mediation)";
}

// A remote text of exactly `length` characters: the document padded with spaces.
std::string padded(std::string doc, std::size_t length) {
  // A text already at or above `length` comes back unchanged, so a caller who needs the exact size
  // must pass a shorter one. Spaces after the closing brace do not alter the JSON.
  if (doc.size() < length) doc.append(length - doc.size(), ' ');
  return doc;
}

// Every test gets a new `World`, and with it a reader that has no document and no flags.
// Registering a resource does not load it: the test calls `getfromFile` itself.
class ReaderTest : public ::testing::Test {
 protected:
  void use_built_in() { TextResources::of(world).add_file("AdsConfig", kBuiltIn); }
  // Uses the same resource name as `use_built_in`. A later call replaces the text, which the next
  // `getfromFile` then reads.
  void use_text(std::string text) { TextResources::of(world).add_text("AdsConfig", std::move(text)); }
  // Looks the reader up on each call. The tests rely on getting the same object back, since its
  // document and flags have to last from one call to the next.
  PlaceholderReader& reader() { return PlaceholderReader::of(world); }

  World world;
};

// Pins the content of the shipped file, so an edit to its networks or enabled slots has to be
// matched here. No facade is built: loading and lookups work without one.
TEST_F(ReaderTest, TheBuiltInDocumentStartsBothSdksForFullScreenAdsAndTheMediationSdkForBanners) {
  use_built_in();
  reader().getfromFile();
  ASSERT_NE(reader().root(), nullptr);
  Flags expected;
  // Network 1 counts for the mediation SDK and 2 for the ad network. In the table below the Inter
  // slot of `LevelFailed` is on 2 while others are on 1, which gives both inter flags. `Revive`
  // and `Shop` do the same for rewarded ads. Both banner slots are on 1, so the banner ad-network
  // flag stays off.
  expected.inter_network = expected.inter_mediation = true;
  expected.rewarded_network = expected.rewarded_mediation = true;
  expected.banner_mediation = true;
  EXPECT_EQ(flags_of(reader()), expected);

  struct Slot {
    Placeholders placement;
    bool inter, rv;
    int inter_network, rv_network;
  };
  // Slots that are off still name a network, as in the row for `Default`, so the two columns are
  // checked independently of each other.
  const std::vector<Slot> slots = {
      {Placeholders::Default, false, false, 1, 1},   {Placeholders::Menu, true, true, 1, 1},
      {Placeholders::Selection, true, false, 1, 1},  {Placeholders::Selection1, false, false, 1, 1},
      {Placeholders::Selection2, false, false, 1, 1}, {Placeholders::LevelComplete, true, false, 1, 1},
      {Placeholders::LevelFailed, true, false, 2, 1}, {Placeholders::GamePlay, true, false, 1, 1},
      {Placeholders::GamePlay1, false, false, 1, 1}, {Placeholders::AdBreak, true, false, 1, 1},
      {Placeholders::Revive, false, true, 1, 2},     {Placeholders::Reward, false, true, 1, 1},
      {Placeholders::SkipLevel, false, true, 1, 1},  {Placeholders::Shop, false, true, 1, 2},
  };
  for (const Slot& s : slots) {
    SCOPED_TRACE(revora::to_string(s.placement));
    const Placeholder* entry = reader().getPlceHolderObj(s.placement);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Name, revora::to_string(s.placement));
    EXPECT_EQ(entry->Inter.Enabled, s.inter);
    EXPECT_EQ(entry->RV.Enabled, s.rv);
    EXPECT_EQ(entry->Inter.Network, s.inter_network);
    EXPECT_EQ(entry->RV.Network, s.rv_network);
    EXPECT_EQ(entry->Inter.StartFromSession, 0);
    EXPECT_FALSE(entry->Inter.DoubleAds);
  }
  const Placeholder& banners = *reader().getPlceHolderObj("BannerAds");
  EXPECT_TRUE(banners.SimpleBanner.Enabled && banners.MedRect.Enabled);
  EXPECT_EQ(banners.SimpleBanner.Network, 1);
  EXPECT_EQ(banners.MedRect.Network, 1);
  EXPECT_FALSE(banners.SimpleBanner.Adaptive || banners.SimpleBanner.Expandable);
  const AdType& open = reader().getPlceHolderObj("OpenAds")->OpenAd;
  EXPECT_EQ(open.Network, 1);
  EXPECT_TRUE(open.ShowOnLaunch && open.ShowOnResume);
  EXPECT_EQ(open.LaunchOpenAdSessionNumber, 0);
  EXPECT_EQ(open.ResumeOpenAdSessionNumber, 0);
  const AdType& rv_inter = reader().getPlceHolderObj("RVInters")->RVInter;
  EXPECT_TRUE(rv_inter.Enabled);
  EXPECT_EQ(rv_inter.Network, 2);
  // The shipped settings equal the defaults of `AdType`. Loading this file therefore puts default
  // values on the facade, such as the break timer of 90 expected further down.
  EXPECT_EQ(reader().getPlceHolderObj("Configs")->Config, AdType{}) << "every setting at its default";
}

// The facade is built before the load so that the settings have somewhere to go. `getfromFile`
// applies them itself; no separate `apply_config` call is needed.
TEST_F(ReaderTest, TheBuiltInSettingsGoToTheFacadeAndAreKeptAsTheLastApplied) {
  revora::Revora& facade = revora::build_revora(world);
  use_text(R"({"Configs": {"Config": {"SDKAdBreakTimer": 75, "UserReviewLevelNo": 4, "SDKEnableLogs": false,
                                      "SDKEnableInAppReview": true, "LogAdRequests": true}}})");
  // Null until a first document has been applied, so users of this pointer have to check it.
  EXPECT_EQ(reader().last_applied_config(), nullptr);
  reader().getfromFile();
  EXPECT_EQ(facade.AdBreakTimer, 75);
  EXPECT_EQ(facade.UserReviewLevelNo, 4);
  EXPECT_FALSE(facade.EnableLogs);
  EXPECT_EQ(facade.maxWaitToShowOpenAd, 7.0f) << "an absent member applies its document default";
  ASSERT_NE(reader().last_applied_config(), nullptr);
  EXPECT_TRUE(reader().last_applied_config()->SDKEnableInAppReview);
  EXPECT_TRUE(reader().last_applied_config()->LogAdRequests);
}

// The text differs from the shipped file in the network of "Menu" and in the flags, so falling
// back to the file would show in both checks.
TEST_F(ReaderTest, ReadsTheRegisteredResourceNotTheShippedFile) {
  use_text(R"({"Menu": {"Inter": {"Enabled": true, "Network": 2}}})");
  reader().getfromFile();
  EXPECT_EQ(reader().getPlceHolderObj(Placeholders::Menu)->Inter.Network, 2);
  EXPECT_EQ(flags_of(reader()), (Flags{false, true, false, false, false, false, false}));
}

TEST_F(ReaderTest, WithNoDocumentEveryLookupAnswersNone) {
  TextResources::of(world).hide("AdsConfig");
  reader().getfromFile();
  EXPECT_EQ(reader().root(), nullptr);
  EXPECT_EQ(reader().getPlceHolderObj(Placeholders::Menu), nullptr);
  // A value outside the placements normally falls back to the "Default" entry. Without a root
  // there is no such entry either, so the answer is null here too.
  EXPECT_EQ(reader().getPlceHolderObj(static_cast<Placeholders>(42)), nullptr);
  for (const char* name : {"BannerAds", "Mrect", "OpenAds", "RVInters", "Configs"})
    EXPECT_EQ(reader().getPlceHolderObj(name), nullptr) << name;
  // The return value tells the caller that there was no document to apply.
  EXPECT_FALSE(reader().apply_config());
  EXPECT_EQ(flags_of(reader()), Flags{});
}

TEST_F(ReaderTest, LooksUpSharedEntriesByNameAndPlacementsByValue) {
  // Most names are spelled differently from their keys, so each check below can tell which entry
  // was really returned.
  use_text(R"({"Menu": {"Name": "Menu"}, "BannerAds": {"Name": "banners"}, "OpenAds": {"Name": "open"},
               "RVInters": {"Name": "rv inters"}, "Configs": {"Name": "configs"}, "Default": {"Name": "fallback"}})");
  revora::build_revora(world);
  reader().getfromFile();
  const Placeholder* banners = reader().getPlceHolderObj("BannerAds");
  ASSERT_NE(banners, nullptr);
  EXPECT_EQ(banners->Name, "banners");
  EXPECT_EQ(reader().getPlceHolderObj("Mrect"), banners) << "the medium rectangle reads the banner entry";
  EXPECT_EQ(reader().getPlceHolderObj("OpenAds")->Name, "open");
  EXPECT_EQ(reader().getPlceHolderObj("RVInters")->Name, "rv inters");
  EXPECT_EQ(reader().getPlceHolderObj("Configs")->Name, "configs");
  // The text lookup matches exactly, including case, and knows the shared entries only. "Menu"
  // gives null although the document has that entry, because placements are looked up by enum
  // value.
  for (const char* other : {"MedRect", "Menu", "bannerads", ""}) EXPECT_EQ(reader().getPlceHolderObj(other), nullptr) << other;

  EXPECT_EQ(reader().getPlceHolderObj(Placeholders::Menu)->Name, "Menu");
  const Placeholder* shop = reader().getPlceHolderObj(Placeholders::Shop);
  ASSERT_NE(shop, nullptr) << "a placement the document leaves out reads as an entry of defaults";
  EXPECT_EQ(*shop, Placeholder{});
  EXPECT_FALSE(shop->RV.Enabled);

  // Emptied so that the message expected below can come only from the lookup of 42.
  world.log().clear();
  EXPECT_EQ(reader().getPlceHolderObj(static_cast<Placeholders>(42))->Name, "fallback");
  EXPECT_TRUE(world.log().has(
      "Revora: There is an issue with yout Ads JSON please verify it if it contains all the placeholders. Meanwhile "
      "returning Default Placeholder: Exception is the document has no entry named \"42\""));
}

// Entries are visited in root order. An entry counts as a double ad when its Inter slot has
// network 3 or `DoubleAds` set. That turns on the double flag and ends the walk.
TEST_F(ReaderTest, TheTraversalVisitsEntriesInOrderAndStopsAtTheFirstDoubleAd) {
  struct Case {
    const char* name;
    const char* doc;
    Flags flags;
  };
  // In the first case "Default" comes before "Menu" and its network 1 sets inter mediation. "Menu"
  // then has network 3, so double is set and the walk ends before its RV slot, "Selection" or
  // "BannerAds" is counted. In the second case the inter ad-network flag stays off although "Menu"
  // has network 2, so the double test must come before the entry's own networks.
  const std::vector<Case> cases = {
      // Entries after "Menu", the shared banner entry included, add nothing from this document.
      {"network 3 at Menu",
       R"({"Default": {"Inter": {"Network": 1}}, "Menu": {"Inter": {"Network": 3}, "RV": {"Network": 2}},
           "Selection": {"Inter": {"Network": 2}}, "BannerAds": {"SimpleBanner": {"Network": 1}}})",
       {true, false, true, false, false, false, false}},
      {"double ads at Menu",
       R"({"Menu": {"Inter": {"Network": 2, "DoubleAds": true}}, "Shop": {"RV": {"Network": 1}}})",
       {true, false, false, false, false, false, false}},
      {"double ads at the last entry",
       R"({"Shop": {"RV": {"Network": 1}}, "Configs": {"Inter": {"Network": 3}}})",
       {true, false, false, false, true, false, false}},
      // Either banner slot on the mediation SDK wins over the other on the ad network.
      {"banner on both SDKs", R"({"BannerAds": {"SimpleBanner": {"Network": 2}, "MedRect": {"Network": 1}}})",
       {false, false, false, false, false, false, true}},
      {"banner on the ad network", R"({"BannerAds": {"MedRect": {"Network": 2}}})",
       {false, false, false, false, false, true, false}},
      {"banner slots of a placement count too", R"({"GamePlay": {"SimpleBanner": {"Network": 2}}})",
       {false, false, false, false, false, true, false}},
      {"shared entries' ad slots count too", R"({"Configs": {"Inter": {"Network": 2}, "RV": {"Network": 2}}})",
       {false, true, false, true, false, false, false}},
      // Only 1 and 2 name an SDK for the flags; enabled or not does not matter.
      {"other networks", R"({"Menu": {"Inter": {"Network": 4, "Enabled": true}, "RV": {"Network": 0}}})", Flags{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own world. Flags are not cleared by a new document, so the fixture's
    // reader would carry them from one case into the next.
    World w;
    TextResources::of(w).add_text("AdsConfig", c.doc);
    PlaceholderReader::of(w).getfromFile();
    ASSERT_NE(PlaceholderReader::of(w).root(), nullptr);
    EXPECT_EQ(flags_of(PlaceholderReader::of(w)), c.flags);
  }
}

// A null root has to be reported in the log at error level and must not be dereferenced.
TEST_F(ReaderTest, ANullRootIsAnErrorAndChangesNothing) {
  reader().TraverseRoot(nullptr);
  ASSERT_FALSE(world.log().lines().empty());
  EXPECT_EQ(world.log().lines().back().text, "Root is null");
  EXPECT_EQ(world.log().lines().back().level, LogLevel::Error);
}

// The flags are the union of all documents seen. The first one gives inter and rewarded mediation,
// the second adds the inter and banner ad-network flags, and the third adds double. A flag that is
// on therefore does not prove that the document now in force asks for it.
TEST_F(ReaderTest, ALaterDocumentAddsFlagsAndClearsNone) {
  use_text(R"({"Menu": {"Inter": {"Network": 1}, "RV": {"Network": 1}}})");
  reader().getfromFile();
  reader().setRemoteJson(padded(R"({"Menu": {"Inter": {"Network": 2}}, "BannerAds": {"MedRect": {"Network": 2}}})", 60));
  EXPECT_EQ(reader().getPlceHolderObj(Placeholders::Menu)->Inter.Network, 2) << "the remote document is in force";
  EXPECT_EQ(flags_of(reader()), (Flags{false, true, true, false, true, true, false}));
  // This text is 35 characters long and would be ignored as too short, so padding carries it over
  // the limit.
  reader().setRemoteJson(padded(R"({"Menu": {"Inter": {"Network": 3}}})", 60));
  EXPECT_EQ(flags_of(reader()), (Flags{true, true, true, false, true, true, false}));
}

TEST_F(ReaderTest, ARemoteTextShorterThanFiftyCharactersIsIgnored) {
  use_text(R"({"Shop": {"RV": {"Enabled": true, "Network": 1}}})");
  reader().getfromFile();
  const std::string remote = R"({"Shop":{"RV":{"Enabled":true,"Network":2}}})";
  // The document has 44 characters, and `padded` can only lengthen. If it grew past 49, both calls
  // below would send the same text and the boundary would go untested.
  ASSERT_LT(remote.size(), 49u);

  reader().setRemoteJson(padded(remote, 49));
  EXPECT_EQ(reader().getPlceHolderObj(Placeholders::Shop)->RV.Network, 1) << "the built-in document stays";
  // The built-in text has the rewarded slot on network 1, so this flag can come only from the
  // remote text. That it stays off shows that an ignored text is not traversed either.
  EXPECT_FALSE(reader().areRewardedAdNetwork());

  // One more space is the sole difference from the call above: 50 characters are accepted where 49
  // are not.
  reader().setRemoteJson(padded(remote, 50));
  EXPECT_EQ(reader().getPlceHolderObj(Placeholders::Shop)->RV.Network, 2);
  EXPECT_TRUE(reader().areRewardedAdNetwork());
}

TEST_F(ReaderTest, AMalformedBuiltInDocumentKeepsWhatWasThere) {
  // First run of the reader: nothing to keep, so no document.
  use_text(R"({"Menu": {"Inter": {"Enabled": true})");
  revora::Revora& facade = revora::build_revora(world);
  // A marker value. Applying any document would overwrite it, because even a setting the document
  // leaves out is applied with its default.
  facade.AdBreakTimer = 5;
  reader().getfromFile();
  EXPECT_EQ(reader().root(), nullptr);
  EXPECT_EQ(facade.AdBreakTimer, 5) << "nothing applied";
  EXPECT_TRUE(world.log().contains("\"AdsConfig\" is not a JSON object"));

  // With a document in force, a broken one leaves it in force.
  use_text(R"({"Menu": {"Inter": {"Enabled": true, "Network": 2}}})");
  reader().getfromFile();
  // Sound JSON, but an array. It is refused like broken text, and the document loaded before stays
  // in force.
  use_text("[\"not\", \"a\", \"document\"]");
  reader().getfromFile();
  ASSERT_NE(reader().root(), nullptr);
  EXPECT_EQ(reader().getPlceHolderObj(Placeholders::Menu)->Inter.Network, 2);
}

// A failed remote text is treated differently from a failed built-in one. The reader does not keep
// the previous remote document but reads the resource again, which also applies the settings
// again.
TEST_F(ReaderTest, AMalformedRemoteDocumentBringsTheBuiltInOneBack) {
  revora::Revora& facade = revora::build_revora(world);
  use_built_in();
  reader().getfromFile();
  // A copy, not a reference, because the calls below replace the document that the reader holds.
  const revora::Root built_in = *reader().root();
  reader().setRemoteJson(padded(R"({"Menu": {"Inter": {"Enabled": false, "Network": 3}}})", 60));
  ASSERT_FALSE(reader().getPlceHolderObj(Placeholders::Menu)->Inter.Enabled);
  facade.AdBreakTimer = 5;

  // Cut off before its closing braces, yet padded past the length limit, so it is refused by the
  // parser and not for being short.
  reader().setRemoteJson(padded(R"({"Menu": {"Inter": {"Enabled": false)", 60));
  ASSERT_NE(reader().root(), nullptr);
  EXPECT_EQ(*reader().root(), built_in);
  EXPECT_EQ(facade.AdBreakTimer, 90) << "reading the built-in document applies its settings again";
  EXPECT_TRUE(world.log().contains("the remote placement document is not a JSON object"));
  EXPECT_TRUE(reader().DoubleAdsEnabled()) << "flags of the remote document stay on";
}

// Guards against state kept outside the world. The first world loads a document and is destroyed
// at the end of the inner block, and nothing of it may show in the second.
TEST(ReaderPerWorld, ANewWorldStartsWithoutADocumentOrFlags) {
  {
    World first;
    TextResources::of(first).add_file("AdsConfig", kBuiltIn);
    PlaceholderReader::of(first).getfromFile();
    ASSERT_NE(PlaceholderReader::of(first).root(), nullptr);
  }
  World second;
  EXPECT_EQ(PlaceholderReader::of(second).root(), nullptr);
  EXPECT_EQ(flags_of(PlaceholderReader::of(second)), Flags{});
  EXPECT_EQ(PlaceholderReader::of(second).last_applied_config(), nullptr);
}

}  // namespace
