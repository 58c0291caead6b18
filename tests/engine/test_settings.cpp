/*
 * Checks how settings are read from JSON text, a file, the environment and code, and how secret
 * values stay hidden. Each World has its own Settings, reached with Settings::of, and each test
 * builds fresh worlds so that entries and log lines don't mix. Most tests load a document, read
 * values back through the plain, secret and masked views, and then inspect the world's log. Two
 * things outlive a World and have to be undone by the test: environment variables and the file
 * named with use_file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/World.h"
#include "engine/settings/Settings.h"

using namespace engine;

namespace {

// Sets an environment variable for one test and takes it away again.
struct ScopedEnv {
  // A copy of its own, because the destructor needs the name after the constructor's argument is
  // gone.
  std::string name;
  // The body reads the member, as the argument has been moved from by then. The last argument of
  // setenv makes it replace a value that is already set.
  ScopedEnv(std::string n, const char* value) : name(std::move(n)) { ::setenv(name.c_str(), value, 1); }
  ~ScopedEnv() { ::unsetenv(name.c_str()); }
};

// Shows both accepted forms of an entry: a bare text, or an object with a value and a secret flag.
// The flag may be false, which leaves the entry readable as plain text.
constexpr const char* kDocument = R"({
  "product_name": "Torquebound",
  "privacy_policy_url": "https://example.com/privacy",
  "mediation_sdk_key": { "value": "Zq8-account-SECRET-7f3d9c", "secret": true },
  "store_app_id": { "value": "123456", "secret": false }
})";

TEST(Settings, PlainAndSecretValues) {
  World world;
  auto& s = Settings::of(world);
  ASSERT_TRUE(s.load(kDocument));
  EXPECT_EQ(s.text("product_name"), "Torquebound");
  EXPECT_EQ(s.text("store_app_id"), "123456");
  EXPECT_EQ(s.secret("mediation_sdk_key").reveal(), "Zq8-account-SECRET-7f3d9c");
  EXPECT_EQ(s.shown("mediation_sdk_key"), mask_secret("Zq8-account-SECRET-7f3d9c"));
  EXPECT_EQ(s.shown("privacy_policy_url"), "https://example.com/privacy");
  ASSERT_EQ(s.all().size(), 4u);
  EXPECT_EQ(s.all().front().key, "mediation_sdk_key") << "listed in key order";
  // Has to come before the read of the missing key below, since that read writes to the log.
  EXPECT_TRUE(world.log().lines().empty());

  EXPECT_EQ(s.text("no_such_key"), "");
  EXPECT_TRUE(world.log().has("Setting 'no_such_key' is not defined"));
  EXPECT_TRUE(s.secret("no_such_key").empty());
}

TEST(Settings, TheEnvironmentOverridesTheFile) {
  // The variable name is the key in upper case behind a TORQUEBOUND_ prefix. It is set before load
  // and, being declared first, is removed after the world has ended.
  const ScopedEnv env("TORQUEBOUND_PRIVACY_POLICY_URL", "https://example.org/other-privacy");
  World world;
  auto& s = Settings::of(world);
  ASSERT_TRUE(s.load(kDocument));
  EXPECT_EQ(s.text("privacy_policy_url"), "https://example.org/other-privacy");
  // Entries are in key order: mediation_sdk_key, privacy_policy_url, product_name, store_app_id.
  // Index 1 is therefore the overridden one, and a key added to the document that sorts earlier
  // would shift it.
  EXPECT_EQ(s.all()[1].source, SettingSource::Environment);
  EXPECT_TRUE(world.log().has("Setting 'privacy_policy_url' taken from TORQUEBOUND_PRIVACY_POLICY_URL"));
  EXPECT_EQ(s.text("product_name"), "Torquebound") << "other keys keep the file's value";
}

TEST(Settings, ASecretNeverReachesTheLog) {
  const std::string secret = "env-SECRET-key-0a1b2c3d4e";
  const ScopedEnv env("TORQUEBOUND_MEDIATION_SDK_KEY", secret.c_str());
  World world;
  auto& s = Settings::of(world);
  ASSERT_TRUE(s.load(kDocument));
  // The override replaces the value but not the secret flag that came from the document, so the
  // plain read that follows still gives nothing.
  ASSERT_EQ(s.secret("mediation_sdk_key").reveal(), secret);

  // Every way of reaching the value other than secret() leaves it out.
  EXPECT_EQ(s.text("mediation_sdk_key"), "") << "a secret is not read as plain text";
  EXPECT_TRUE(world.log().has("Setting 'mediation_sdk_key' is secret: read it with Settings::secret"));
  EXPECT_EQ(s.shown("mediation_sdk_key"), mask_secret(secret));
  EXPECT_EQ(s.secret("mediation_sdk_key").masked(), mask_secret(secret));
  // The last argument marks a value set from code as secret.
  s.set("telemetry_secret_key", "code-SECRET-value-99", true);
  EXPECT_EQ(s.text("telemetry_secret_key"), "");

  // Works because the secret values here contain "SECRET" in capitals. The search is
  // case-sensitive, so messages with the word "secret" or a key such as telemetry_secret_key don't
  // trip it.
  for (const auto& line : world.log().lines()) {
    EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;
  }
  EXPECT_EQ(s.shown("mediation_sdk_key").find("SECRET"), std::string::npos);
}

TEST(Settings, BadEntriesAreLoggedAndTheRestKept) {
  const struct {
    const char* document;
    const char* logged;
    // Entries left after the load. Where it is 1, the bad entry was dropped and "ok" stayed, yet
    // load still returns false.
    std::size_t kept;
  } cases[] = {
      {"not json", "Settings: settings is not a JSON object of settings", 0},
      {R"(["a", "b"])", "Settings: settings is not a JSON object of settings", 0},
      {R"({"Product Name": "x", "ok": "y"})", "Settings: 'Product Name' in settings is not a valid key", 1},
      {R"({"retries": 3, "ok": "y"})", "Settings: 'retries' in settings must be a text", 1},
      {R"({"key": {"value": "v", "secret": "yes"}, "ok": "y"})", "Settings: 'key' in settings must be a text", 1},
      {R"({"key": {"secret": true}, "ok": "y"})", "Settings: 'key' in settings must be a text", 1},
  };
  for (const auto& c : cases) {
    // A new world for each case, so neither the log nor the entries of the case before can satisfy
    // the checks.
    World world;
    auto& s = Settings::of(world);
    EXPECT_FALSE(s.load(c.document)) << c.document;
    EXPECT_TRUE(world.log().contains(c.logged)) << c.document;
    EXPECT_EQ(s.all().size(), c.kept) << c.document;
  }
}

TEST(Settings, EachWorldReadsTheApplicationsFileAfresh) {
  const auto dir = std::filesystem::temp_directory_path() / ("tb-settings-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "settings.json";
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before a world reads it.
  std::ofstream(file) << R"({"product_name": "First"})";
  Settings::use_file(file);
  {
    World world;
    EXPECT_EQ(Settings::of(world).text("product_name"), "First");
    Settings::of(world).set("product_name", "Changed in this world");
  }
  std::ofstream(file) << R"({"product_name": "Second"})";
  {
    World world;
    EXPECT_EQ(Settings::of(world).text("product_name"), "Second") << "nothing carried over from the last world";
  }
  std::filesystem::remove(file);
  {
    World world;
    EXPECT_FALSE(Settings::of(world).has("product_name"));
    EXPECT_TRUE(world.log().has("Settings: cannot read " + file.string()));
  }
  // The file name is kept for the whole process, so without this call later tests would start from
  // it too. Only EXPECT checks stand between use_file and here, so a failed one doesn't skip the
  // call.
  Settings::forget_file();
  {
    World world;
    EXPECT_TRUE(Settings::of(world).all().empty());
    EXPECT_TRUE(world.log().lines().empty()) << "no file named, nothing to complain about";
  }
  std::filesystem::remove_all(dir);
}

// The shipped file: every setting the game and its package read, placeholders only, the keys and
// tokens of accounts marked secret.
TEST(Settings, TheShippedFileHasEverySettingWithSecretsMarked) {
  World world;
  auto& s = Settings::of(world);
  ASSERT_TRUE(s.load_file(std::filesystem::path(TB_CONTENT_DIR) / "settings.json"));
  const struct {
    const char* key;
    bool secret;
  } expected[] = {
      {"product_name", false},
      {"store_page_url", false},
      {"privacy_policy_url", false},
      {"developer_page_url", false},
      {"facebook_url", false},
      {"youtube_url", false},
      {"twitter_url", false},
      {"google_plus_url", false},
      {"ad_network_app_open_unit", false},
      {"ad_network_banner_unit", false},
      {"ad_network_big_banner_unit", false},
      {"ad_network_interstitial_unit", false},
      {"ad_network_rewarded_unit", false},
      {"ad_network_rewarded_interstitial_unit", false},
      {"mediation_sdk_key", true},
      {"mediation_app_open_unit", false},
      {"mediation_banner_unit", false},
      {"mediation_big_banner_unit", false},
      {"mediation_interstitial_unit", false},
      {"mediation_double_interstitial_unit", false},
      {"mediation_rewarded_unit", false},
      {"telemetry_game_key", true},
      {"telemetry_secret_key", true},
      {"attribution_dev_key", true},
      {"store_app_id", false},
  };
  for (const auto& e : expected) {
    ASSERT_TRUE(s.has(e.key)) << e.key;
    // For a plain entry the shown text equals the revealed value; for a secret one they must
    // differ. One comparison thus checks the flag in both directions.
    EXPECT_EQ(s.shown(e.key) != s.secret(e.key).reveal(), e.secret) << e.key;
    EXPECT_FALSE(s.secret(e.key).empty()) << e.key;
  }
  // All the listed keys were found above, so equal sizes mean the file has no key missing from the
  // list.
  EXPECT_EQ(s.all().size(), std::size(expected)) << "a new setting belongs in this list";
  EXPECT_TRUE(world.log().lines().empty());
}

}  // namespace
