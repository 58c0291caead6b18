/*
 * Pins down the names under which progress is stored and the way counters are raised. The names
 * are compared with literals typed out a second time, because a changed key would leave existing
 * saves unread without any error. The counter test then covers absent, present, wrongly typed and
 * maximum values.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "state/Counter.h"
#include "state/GameConstant.h"
#include "state/PrefKeys.h"

using namespace engine;
using game::GameConstant;
using game::ModeNumber;
namespace keys = game::keys;

namespace {

// A world on an empty data directory: a fresh installation with the real store file.
class FreshInstall : public ::testing::Test {
 protected:
  // Runs before each test, so a test starts with a directory and store of its own.
  void SetUp() override {
    // The clock reading makes the directory name differ between tests and runs, so no old store
    // file is picked up.
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    dir_ = std::filesystem::temp_directory_path() / ("tb_state_" + std::to_string(stamp));
    std::filesystem::create_directories(dir_);
    world_ = std::make_unique<World>(WorldOptions{.data_dir = dir_});
  }
  void TearDown() override {
    // The world goes first, so that it no longer uses the store file when the directory is
    // deleted.
    world_.reset();
    std::filesystem::remove_all(dir_);
  }
  PrefStore& prefs() { return world_->prefs(); }

  std::filesystem::path dir_;
  std::unique_ptr<World> world_;
};

struct KeyCase {
  std::string_view constant;
  // Repeated by hand, not derived from the constant; otherwise a renamed key would go unnoticed.
  std::string_view literal;
  // What the readers supply when the key is absent. Documentation only: the readers are not
  // built yet, and an empty store read with a default made up here would only give it back.
  std::string_view type_and_default;
};

TEST_F(FreshInstall, EveryKeyHasItsLiteralNameAndIsAbsent) {
  const std::vector<KeyCase> cases = {
      {GameConstant::ModePref, "Mode", "int 0"},
      {GameConstant::challengeModePref, "show_challange_mode", "string \"no\""},
      {GameConstant::VehicleModePref, "VehicleMode", "int 0"},
      {GameConstant::currentLevelpref, "Selected Level", "int 1"},
      {GameConstant::unlockLevelsPref, "Levels Unlocked", "int 1"},
      {GameConstant::challenge_currentLevelPref, "Selected Challenge", "int 1"},
      {GameConstant::unlockLevel_challengPrefs, "Challenges Unlocked",
       "int 1 in the gameplay scene, 0 in the challenge level-selection screen"},
      {GameConstant::currentStuntLevelpref, "Selected Stunt Level", "int 1"},
      {GameConstant::unlockStuntLevelsPref, "Stunt Levels Unlocked", "int 1"},
      {GameConstant::currentShootLevelPref, "Selected Shoot Level", "int 1"},
      {GameConstant::unlockShootLevelsPref, "Shoot Levels Unlocked", "int 1"},
      {GameConstant::currentTransformationLevelPref, "Selected Transformation Level", "int 1"},
      {GameConstant::unlockTransformationLevelsPref, "Transformation Levels Unlocked", "int 1"},
      {GameConstant::Score, "Score", "int 0"},
      {GameConstant::Going_MainMenuPrefs, "Coming_From_GP", "string, empty"},
      {keys::CurrentVehicle, "CurrentVehicle", "int 0"},
      {keys::totalCoins_Earned, "totalCoins_Earned", "int 0"},
      {keys::isfps, "isfps", "int 0"},
      {keys::IsFirst, "IsFirst", "int 0"},
      {keys::FirstTimeShoot, "FirstTimeShoot", "int 0"},
      {keys::ParkF, "ParkF", "int 0"},
      {keys::CarF, "CarF", "int 0"},
      {keys::savedVolume, "savedVolume", "float 1"},
      {keys::savedMusicVolume, "savedMusicVolume", "float 1"},
      {keys::UNLOCK_STATUS_, "UNLOCK_STATUS_", "int 0"},
      {keys::EnableNoInternetCheck, "EnableNoInternetCheck", "int 0"},
      {keys::userLevelLTV, "userLevelLTV", "float 0"},
      {keys::userhasreviewed, "userhasreviewed", "int 0"},
      {keys::SDKsessionNumber, "SDKsessionNumber", "int, the package's configured start value"},
      {keys::TIMED_UNLOCK_, "TIMED_UNLOCK_", "string; absent, a countdown not yet started"},
      // Written but never read back.
      {keys::selectedCar, "selectedCar", "int, never read"},
      {keys::currentGun, "currentGun", "int, never read"},
      {keys::UserRated, "UserRated", "int, never read"},
  };
  // Creating the world must not write anything by itself, or the absence checks below would lose
  // their meaning.
  EXPECT_TRUE(prefs().entries().empty());
  for (const auto& c : cases) {
    // Names the key in a failure message, since the loop runs the same two checks for each entry.
    SCOPED_TRACE(std::string(c.literal) + " (" + std::string(c.type_and_default) + ")");
    EXPECT_EQ(c.constant, c.literal);
    EXPECT_FALSE(prefs().has_key(c.constant));
  }
}

// A mode number selects two keys, the level last chosen and the highest one unlocked. The numbers
// are not continuous: -1 stands for the challenges, and the free mode has no pair.
TEST(LevelKeys, EachModeWithLevelsHasItsDocumentedPair) {
  struct Case {
    int mode;
    std::string_view selected;
    std::string_view unlocked;
  };
  const std::vector<Case> cases = {
      {0, "Selected Level", "Levels Unlocked"},
      {2, "Selected Stunt Level", "Stunt Levels Unlocked"},
      {3, "Selected Shoot Level", "Shoot Levels Unlocked"},
      {4, "Selected Transformation Level", "Transformation Levels Unlocked"},
      {-1, "Selected Challenge", "Challenges Unlocked"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    const auto pair = GameConstant::level_keys(c.mode);
    // Fatal, because the pair is dereferenced next.
    ASSERT_TRUE(pair.has_value());
    EXPECT_EQ(pair->selected, c.selected);
    EXPECT_EQ(pair->unlocked, c.unlocked);
  }
  EXPECT_FALSE(GameConstant::level_keys(ModeNumber::free).has_value()) << "free mode has no numbered levels";
  // A number outside the known modes gives an empty result too, not the pair of some default mode.
  EXPECT_FALSE(GameConstant::level_keys(7).has_value());
}

// These keys are put together at run time, so the spelling depends on the builder functions. The
// index is not padded (3 gives "Vehicle3", 12 gives "Vehicle12"), and the colour key has its index
// in the middle: 2 gives "Car2 Color".
TEST(PerItemKeys, BaseWordThenDecimalIndex) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {keys::Vehicle(3), "Vehicle3"}, {keys::Vehicle(12), "Vehicle12"}, {keys::Gun(0), "Gun0"},
      {keys::Gun(2), "Gun2"},         {keys::Car(1), "Car1"},           {keys::CarColor(2), "Car2 Color"},
  };
  for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

// raise_counter returns the value it has written, so each step checks the result and then reads
// the store again.
TEST(RaiseCounter, ReadsWithTheCallersDefaultAddsOneAndWrites) {
  World world;
  PrefStore& prefs = world.prefs();

  // Absent "Challenges Unlocked" counts as 1 in the gameplay scene, so completing level 1 opens 2.
  EXPECT_EQ(game::raise_counter(prefs, GameConstant::unlockLevel_challengPrefs, 1), 2);
  // Read with a default of 0, so the 2 can only come from the store.
  EXPECT_EQ(prefs.get_int(GameConstant::unlockLevel_challengPrefs, 0), 2);

  // With a value present, the caller's default of 1 plays no part: 5 becomes 6, not 2.
  prefs.set_int(GameConstant::unlockStuntLevelsPref, 5);
  EXPECT_EQ(game::raise_counter(prefs, GameConstant::unlockStuntLevelsPref, 1), 6);
  EXPECT_EQ(prefs.get_int(GameConstant::unlockStuntLevelsPref, 1), 6);

  prefs.set_string(keys::SDKsessionNumber, "broken");  // a value of another type counts as absent
  // The text is ignored, the default 0 is raised to 1, and the new number replaces the string
  // under the same key.
  EXPECT_EQ(game::raise_counter(prefs, keys::SDKsessionNumber, 0), 1);
  EXPECT_EQ(prefs.get_int(keys::SDKsessionNumber, 0), 1);

  // At 2147483647 another addition would overflow a signed 32-bit integer, so the counter has to
  // stay at its maximum and not wrap to a negative level.
  constexpr auto top = std::numeric_limits<std::int32_t>::max();
  prefs.set_int(GameConstant::unlockLevelsPref, top);
  EXPECT_EQ(game::raise_counter(prefs, GameConstant::unlockLevelsPref, 1), top);
  EXPECT_EQ(prefs.get_int(GameConstant::unlockLevelsPref, 1), top);
}

}  // namespace
