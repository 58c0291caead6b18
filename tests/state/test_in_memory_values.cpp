/*
 * Checks that the menu's choices kept in memory outlive a scene change but not the run, while the
 * mode written to the store outlives both. Two worlds are opened one after the other on the same
 * data directory, the second standing for the next run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "state/GameConstant.h"

using namespace engine;
using game::GameConstant;
using game::ModeNumber;

namespace {

void expect_initial() {
  EXPECT_EQ(GameConstant::challengeVehicleNo.get(), 0);
  EXPECT_EQ(GameConstant::vehicleNo.get(), 0);
  EXPECT_FALSE(GameConstant::isModeScreen.get());
  EXPECT_TRUE(GameConstant::isHomeScreen.get()) << "the first menu start shows the main screen";
}

// The store holds the one key the menu wrote, and nothing for the in-memory values.
void expect_only_the_chosen_mode(const PrefStore& prefs) {
  // Checking the full list of entries, not just single keys, catches an in-memory value stored
  // under any name.
  const auto entries = prefs.entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].key, GameConstant::ModePref);
  EXPECT_EQ(entries[0].value, PrefValue{std::int32_t{ModeNumber::shoot}});
}

TEST(InMemoryValues, SurviveSceneLoadsAreNeverStoredAndResetWithANewRun) {
  // Removes the directory even when an assertion leaves the test early. It is declared outside
  // both blocks, so each world is gone before its files are deleted.
  struct DataDir {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("tb_memvalues_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    DataDir() { std::filesystem::create_directories(path); }
    ~DataDir() { std::filesystem::remove_all(path); }
  } const data;
  const std::filesystem::path& dir = data.path;
  {
    World world(WorldOptions{.data_dir = dir});
    // With a store that is not persistent, the second run would prove nothing.
    ASSERT_TRUE(world.prefs().persistent());
    expect_initial();
    world.scenes().add("menu", [](World& w) { w.create("Menu"); });
    world.scenes().add("gameplay", [](World& w) { w.create("Gameplay"); });
    world.scenes().load("menu");
    world.step();

    // The menu's choice: a stored mode beside the in-memory values.
    world.prefs().set_int(GameConstant::ModePref, ModeNumber::shoot);
    // Each of the four values is moved away from its initial one, so a reset during the scene load
    // would show.
    GameConstant::challengeVehicleNo = 1;
    GameConstant::vehicleNo = 3;
    GameConstant::isModeScreen = true;
    GameConstant::isHomeScreen = false;
    world.scenes().load("gameplay");
    world.step();
    // Confirms that the scene change really happened before the values are checked.
    ASSERT_NE(world.find("Gameplay"), nullptr);

    EXPECT_EQ(GameConstant::challengeVehicleNo.get(), 1);
    EXPECT_EQ(GameConstant::vehicleNo.get(), 3);
    EXPECT_TRUE(GameConstant::isModeScreen.get());
    EXPECT_FALSE(GameConstant::isHomeScreen.get());
    expect_only_the_chosen_mode(world.prefs());
  }
  {
    // The stored mode comes back with the next run; the in-memory values do not.
    World next_run(WorldOptions{.data_dir = dir});
    // The values are static, so only a reset between the two worlds can bring them back within one
    // process.
    expect_initial();
    expect_only_the_chosen_mode(next_run.prefs());
  }
}

}  // namespace
