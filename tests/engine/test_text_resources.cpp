/*
 * Checks lookup of named texts at two levels: registrations shared by the whole process, made
 * through static calls, and changes that belong to one World. Each test registers a text, file or
 * folder first, then reads it through TextResources::of(world), and looks in that world's log for
 * the error a failed read leaves. Since static registrations outlive a World, the fixture clears
 * them after each test so that no test depends on another.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/World.h"
#include "engine/resources/ContentFolder.h"
#include "engine/resources/TextResources.h"
#include "engine/settings/Settings.h"

using namespace engine;

namespace {

// Each test leaves the process-wide registrations as it found them: none.
struct TextResourcesTest : ::testing::Test {
  // GoogleTest calls this after a failed ASSERT too, so a test that stops halfway still leaves
  // nothing registered for the next one.
  void TearDown() override {
    TextResources::unregister_all();
    Settings::forget_file();
  }
};

// The application registers content/data at start; code below it reads by name only.
TEST_F(TextResourcesTest, AResourceTheApplicationRegisteredIsReadByName) {
  ASSERT_GE(register_content_folder(TB_CONTENT_DIR), 2u);
  World world;
  EXPECT_EQ(Settings::of(world).text("product_name"), "Torquebound");
  const auto text = TextResources::of(world).read("LTVjson");
  ASSERT_TRUE(text.has_value());
  // With exceptions turned off, bad JSON gives a discarded value instead of a throw, and the
  // is_object() check then fails the test cleanly.
  const auto doc = nlohmann::json::parse(*text, nullptr, false);
  ASSERT_TRUE(doc.is_object());
  EXPECT_FLOAT_EQ(doc["ltvjson"]["AdLTV_OneDay_Top10Percent"].get<float>(), 0.035132f);
  EXPECT_FLOAT_EQ(doc["ltvjson"]["AdLTV_OneDay_Top50Percent"].get<float>(), 0.002464f);
  EXPECT_TRUE(world.log().lines().empty());
}

TEST_F(TextResourcesTest, AMissingResourceReadsAbsentWithAnError) {
  World world;
  EXPECT_FALSE(TextResources::of(world).has("AdsConfig"));
  EXPECT_FALSE(TextResources::of(world).read("AdsConfig").has_value());
  EXPECT_TRUE(world.log().has("Text resource 'AdsConfig' is not registered"));

  // Registering does not open the file. has() therefore says yes for a path that does not exist,
  // and the failure shows only at read().
  TextResources::register_file("Level7", "/nonexistent/level7.json");
  EXPECT_TRUE(TextResources::of(world).has("Level7"));
  EXPECT_FALSE(TextResources::of(world).read("Level7").has_value());
  EXPECT_TRUE(world.log().has("Text resource 'Level7' cannot be read from /nonexistent/level7.json"));
}

TEST_F(TextResourcesTest, AWorldCanAddReplaceAndHideItsOwn) {
  TextResources::register_text("AdsConfig", "process");
  {
    World world;
    auto& res = TextResources::of(world);
    res.add_text("AdsConfig", "this world's");
    res.add_text("Extra", "x");
    EXPECT_EQ(res.read("AdsConfig"), "this world's");
    EXPECT_EQ(res.names(), (std::vector<std::string>{"AdsConfig", "Extra"}));
    // Hiding masks the name in this world even though the process-wide text is still registered;
    // the next world below reads that text again.
    res.hide("AdsConfig");
    EXPECT_FALSE(res.has("AdsConfig"));
    EXPECT_FALSE(res.read("AdsConfig").has_value());
  }
  World next;
  EXPECT_EQ(TextResources::of(next).read("AdsConfig"), "process") << "a world's changes end with it";
  EXPECT_FALSE(TextResources::of(next).has("Extra"));
}

TEST_F(TextResourcesTest, ADirectoryRegistersItsFilesByName) {
  // The process id in the folder name keeps test runs going on at the same time out of each
  // other's files.
  const auto dir = std::filesystem::temp_directory_path() / ("tb-resources-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "sub");
  std::ofstream(dir / "AdsConfig.json") << R"({"a": 1})";
  std::ofstream(dir / "Notes.json") << "first";
  std::ofstream(dir / "Notes.txt") << "second";
  std::ofstream(dir / ".hidden.json") << "no";
  std::ofstream(dir / "Empty.txt");
  std::ofstream(dir / "sub" / "Deep.json") << "no";

  // Three names come from six files: AdsConfig, Empty and Notes. The two Notes files share one
  // name and count once, while the dot file and the file in the subfolder are skipped.
  EXPECT_EQ(TextResources::register_directory(dir), 3u);
  World world;
  auto& res = TextResources::of(world);
  EXPECT_EQ(res.names(), (std::vector<std::string>{"AdsConfig", "Empty", "Notes"}));
  EXPECT_EQ(res.read("Notes"), "first") << "of two files with one name the first in order wins";
  EXPECT_EQ(res.read("Empty"), "") << "an empty file is an empty text, not a missing one";

  // Reads see the file as it is now.
  std::ofstream(dir / "AdsConfig.json") << R"({"a": 2})";
  EXPECT_EQ(res.read("AdsConfig"), R"({"a": 2})");

  EXPECT_EQ(TextResources::register_directory(dir / "missing"), 0u);
  EXPECT_TRUE(world.log().contains("Text resources: cannot list"));
  std::filesystem::remove_all(dir);
}

}  // namespace
