#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <variant>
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
  void SetUp() override {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    dir_ = std::filesystem::temp_directory_path() / ("tb_state_" + std::to_string(stamp));
    std::filesystem::create_directories(dir_);
    world_ = std::make_unique<World>(WorldOptions{.data_dir = dir_});
  }
  void TearDown() override {
    world_.reset();
    std::filesystem::remove_all(dir_);
  }
  PrefStore& prefs() { return world_->prefs(); }

  std::filesystem::path dir_;
  std::unique_ptr<World> world_;
};

struct KeyCase {
  std::string_view constant;
  std::string_view literal;
  PrefValue fallback;  // the default a gameplay-scene read supplies
};

// Reads `key` as the type of `fallback`, with that default.
PrefValue read(const PrefStore& prefs, std::string_view key, const PrefValue& fallback) {
  return std::visit(
      [&](const auto& f) -> PrefValue {
        using T = std::decay_t<decltype(f)>;
        if constexpr (std::is_same_v<T, std::int32_t>) {
          return prefs.get_int(key, f);
        } else if constexpr (std::is_same_v<T, float>) {
          return prefs.get_float(key, f);
        } else {
          return prefs.get_string(key, f);
        }
      },
      fallback);
}

TEST_F(FreshInstall, EveryKeyIsAbsentAndReadsItsDefault) {
  using namespace std::string_literals;
  const std::vector<KeyCase> cases = {
      {GameConstant::ModePref, "Mode", 0},
      {GameConstant::challengeModePref, "show_challange_mode", "no"s},
      {GameConstant::VehicleModePref, "VehicleMode", 0},
      {GameConstant::currentLevelpref, "Selected Level", 1},
      {GameConstant::unlockLevelsPref, "Levels Unlocked", 1},
      {GameConstant::challenge_currentLevelPref, "Selected Challenge", 1},
      {GameConstant::unlockLevel_challengPrefs, "Challenges Unlocked", 1},
      {GameConstant::currentStuntLevelpref, "Selected Stunt Level", 1},
      {GameConstant::unlockStuntLevelsPref, "Stunt Levels Unlocked", 1},
      {GameConstant::currentShootLevelPref, "Selected Shoot Level", 1},
      {GameConstant::unlockShootLevelsPref, "Shoot Levels Unlocked", 1},
      {GameConstant::currentTransformationLevelPref, "Selected Transformation Level", 1},
      {GameConstant::unlockTransformationLevelsPref, "Transformation Levels Unlocked", 1},
      {GameConstant::Score, "Score", 0},
      {GameConstant::Going_MainMenuPrefs, "Coming_From_GP", ""s},
      {keys::CurrentVehicle, "CurrentVehicle", 0},
      {keys::totalCoins_Earned, "totalCoins_Earned", 0},
      {keys::isfps, "isfps", 0},
      {keys::IsFirst, "IsFirst", 0},
      {keys::FirstTimeShoot, "FirstTimeShoot", 0},
      {keys::ParkF, "ParkF", 0},
      {keys::CarF, "CarF", 0},
      {keys::savedVolume, "savedVolume", 1.0f},
      {keys::savedMusicVolume, "savedMusicVolume", 1.0f},
      {keys::UNLOCK_STATUS_, "UNLOCK_STATUS_", 0},
      {keys::EnableNoInternetCheck, "EnableNoInternetCheck", 0},
      {keys::userLevelLTV, "userLevelLTV", 0.0f},
      {keys::userhasreviewed, "userhasreviewed", 0},
      // Written but never read back, or read with a default chosen elsewhere.
      {keys::selectedCar, "selectedCar", 0},
      {keys::currentGun, "currentGun", 0},
      {keys::UserRated, "UserRated", 0},
      {keys::TIMED_UNLOCK_, "TIMED_UNLOCK_", ""s},
      {keys::SDKsessionNumber, "SDKsessionNumber", 0},
  };
  EXPECT_TRUE(prefs().entries().empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.literal));
    EXPECT_EQ(c.constant, c.literal);
    EXPECT_FALSE(prefs().has_key(c.constant));
    EXPECT_EQ(read(prefs(), c.constant, c.fallback), c.fallback);
  }
}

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
    ASSERT_TRUE(pair.has_value());
    EXPECT_EQ(pair->selected, c.selected);
    EXPECT_EQ(pair->unlocked, c.unlocked);
  }
  EXPECT_FALSE(GameConstant::level_keys(ModeNumber::free).has_value()) << "free mode has no numbered levels";
  EXPECT_FALSE(GameConstant::level_keys(7).has_value());
}

TEST(PerItemKeys, BaseWordThenDecimalIndex) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {keys::Vehicle(3), "Vehicle3"}, {keys::Vehicle(12), "Vehicle12"}, {keys::Gun(0), "Gun0"},
      {keys::Gun(2), "Gun2"},         {keys::Car(1), "Car1"},           {keys::CarColor(2), "Car2 Color"},
  };
  for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

TEST(RaiseCounter, ReadsWithTheCallersDefaultAddsOneAndWrites) {
  World world;
  PrefStore& prefs = world.prefs();

  // Absent "Challenges Unlocked" counts as 1 in the gameplay scene, so completing level 1 opens 2.
  EXPECT_EQ(game::raise_counter(prefs, GameConstant::unlockLevel_challengPrefs, 1), 2);
  EXPECT_EQ(prefs.get_int(GameConstant::unlockLevel_challengPrefs, 0), 2);

  prefs.set_int(GameConstant::unlockStuntLevelsPref, 5);
  EXPECT_EQ(game::raise_counter(prefs, GameConstant::unlockStuntLevelsPref, 1), 6);
  EXPECT_EQ(prefs.get_int(GameConstant::unlockStuntLevelsPref, 1), 6);

  prefs.set_string(keys::SDKsessionNumber, "broken");  // a value of another type counts as absent
  EXPECT_EQ(game::raise_counter(prefs, keys::SDKsessionNumber, 0), 1);
  EXPECT_EQ(prefs.get_int(keys::SDKsessionNumber, 0), 1);

  constexpr auto top = std::numeric_limits<std::int32_t>::max();
  prefs.set_int(GameConstant::unlockLevelsPref, top);
  EXPECT_EQ(game::raise_counter(prefs, GameConstant::unlockLevelsPref, 1), top);
  EXPECT_EQ(prefs.get_int(GameConstant::unlockLevelsPref, 1), top);
}

}  // namespace
