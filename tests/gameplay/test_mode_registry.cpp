// The mode controllers, the meeting point and the enemy are known to the registry by the names
// scenes and scripts use, with the argument kinds of their operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/MeshRenderer.h"
#include "engine/registry/ButtonBinding.h"
#include "engine/registry/Registry.h"
#include "engine/ui/Controls.h"
#include "gameplay/ChalangeModehandler.h"
#include "ModeScene.h"

namespace {

using engine::ArgKind;

// An operation name with the kind of argument a button or script has to supply for it.
struct Op {
  const char* name;
  ArgKind arg;
};
// What the registry must know about one type. The strings are lookup keys, so they follow the
// registered spelling even where it is odd: cutSceneInitilized in four of the types stands beside
// cutSceneInitialized in ShootModeHandler.
struct Class {
  const char* name;
  std::vector<Op> ops;
  std::vector<const char*> fields;
};

// The table is the contract with scenes and scripts, which refer to these members by text.
// Renaming a member in its registration compiles without complaint and would break such a
// reference at run time; here it fails with the name in the message.
TEST(ModeRegistry, EveryOperationAndFieldResolvesWithItsArgumentKind) {
  // The fields that level and transformation levels have in common. Each type gets a copy with its
  // own additions, so a field shared by both needs adding in one place.
  const std::vector<const char*> roster_fields = {
      "objectiveText", "secObjective", "containsCutScene", "isMainCutscene", "mainCutscene", "skipCutscene",
      "StartingCutScene", "startingCutSceneDuration", "cutsceneSkipped", "No_of_Parkings", "parking_counter",
      "VehicleNo", "Transformations", "spawnPos", "secondSpawnPos", "carCam", "dummyTruck", "checkpoints",
      "dummies", "LevelCompleteAnim", "LevelCompleteAnimDuration"};
  std::vector<const char*> level_fields = roster_fields;
  level_fields.insert(level_fields.end(), {"selectedLevel_Prefs", "planeTrigger"});
  std::vector<const char*> transformation_fields = roster_fields;
  // checkpoins is a separate field beside checkpoints from the shared list; the transformation
  // type must resolve both.
  transformation_fields.insert(transformation_fields.end(), {"transformationSelectedLevelPrefs", "checkpoins",
                                                             "dummyPlaneStart", "dummyPlane_Level10"});
  const Class classes[] = {
      {"LevelViewModel_Handler",
       {{"NextParking", ArgKind::None}, {"Transform", ArgKind::None}, {"NextVehicle", ArgKind::None},
        {"cutSceneInitilized", ArgKind::None}, {"SkipMainCutScene", ArgKind::None},
        {"EndStartingCutScene", ArgKind::None}, {"LevelCompleteAnimActive", ArgKind::None},
        {"ResetCar", ArgKind::None}, {"BikeActive", ArgKind::None}},
       level_fields},
      {"TransformationMode_Handler",
       {{"NextParking", ArgKind::None}, {"NextVehicle", ArgKind::None}, {"cutSceneInitilized", ArgKind::None},
        {"SkipMainCutScene", ArgKind::None}, {"EndStartingCutScene", ArgKind::None},
        {"EnableCamerasAndControls", ArgKind::None}, {"LevelCompleteAnimActive", ArgKind::None},
        {"ResetCar", ArgKind::None}, {"BikeActive", ArgKind::None}, {"ATVActive", ArgKind::None},
        {"TruckActive", ArgKind::None}, {"PlaneActive", ArgKind::None}},
       transformation_fields},
      {"FreeModeHandler",
       {{"CarActive", ArgKind::None}, {"RedcarActive", ArgKind::None}, {"WhitecarActive", ArgKind::None},
        {"PlaneActive", ArgKind::None}, {"ResetCar", ArgKind::None}},
       {"objectiveText", "secObjective", "VehicleNo", "carCam", "spawnPos", "secondSpawnPos", "dummyPlaneStart",
        "checkpoins", "cityMap", "Planedata", "CoinPos", "CoinPrefab", "Coinindex", "RingPos", "RingPrefab",
        "Ringindex"}},
      {"StuntModeHandler",
       {{"cutSceneInitilized", ArgKind::None}, {"ResetCar", ArgKind::None}},
       {"objectiveText", "secObjective", "containsCutScene", "stuntselectedLevel_Prefs", "VehicleNo", "carCam",
        "spawnPos", "dummyPlaneStart", "checkpoins", "levelcompletecam"}},
      {"ChalangeModehandler",
       {{"cutSceneInitilized", ArgKind::None}, {"ChangeMaterial", ArgKind::Int}, {"CarActive", ArgKind::None},
        {"BikeActive", ArgKind::None}, {"ResetCar", ArgKind::None}},
       {"objectiveText", "secObjective", "containsCutScene", "challengeselectedLevel_Prefs", "VehicleNo", "carCam",
        "spawnPos", "dummyPlaneStart", "checkpoins", "levelcompletecam", "carMaterials", "carMesh"}},
      {"ShootModeHandler",
       {{"cutSceneInitialized", ArgKind::None}, {"SkipMainCutScene", ArgKind::None}, {"ResetCar", ArgKind::None},
        {"GangstersKilled", ArgKind::None}, {"FireButton", ArgKind::None}, {"MeetingPointReached", ArgKind::Object}},
       {"objectiveText", "hasCutScenes", "containsCutScene", "cutScene", "cutSceneDuration", "containsMainCutScene",
        "mainCutScene", "mainCutSceneDuration", "skipCutScene", "cutSceneSkipped", "VehicleNo", "GunNo",
        "shootSelectedLevelPrefs", "totalEnemies", "enemiesKilled", "enemyCount", "healthFiller", "gangsters",
        "carCam", "carControls", "spawnPos", "playerSpawnPos", "fps", "fpsPlayerGO", "fpsControls", "fpsCanvas",
        "fireButton", "fireInterval", "shotRange", "shotCone"}},
      {"StartEnemy",
       {{"CalculateDistance", ArgKind::Object}, {"Hit", ArgKind::None}},
       {"Player", "starthunt", "hitPoints", "moveSpeed", "stoppingDistance", "damagePerSecond"}},
      {"ShootModeParkingHandler", {}, {"enabled"}},
  };
  for (const Class& c : classes) {
    SCOPED_TRACE(c.name);
    const engine::TypeInfo* type = engine::Registry::get().find(c.name);
    // An unknown type or operation stops the whole test, because the following lines dereference
    // the result. A missing field is merely recorded, so one run can report several.
    ASSERT_NE(type, nullptr);
    for (const Op& op : c.ops) {
      const engine::OperationInfo* info = type->operation(op.name);
      ASSERT_NE(info, nullptr) << op.name;
      EXPECT_EQ(info->arg, op.arg) << op.name;
    }
    for (const char* field : c.fields) EXPECT_NE(type->field(field), nullptr) << field;
  }
}

// Covers the whole path of a button with an argument: the text is split into operation and number,
// the number reaches the handler, and the mesh changes.
TEST(ModeRegistry, AButtonBoundWithAnArgumentChangesTheChallengeMaterial) {
  mode_test::ModeScene s;
  s.w().prefs().set_int(game::GameConstant::challenge_currentLevelPref, 13);
  // Set before start, as is the stored level 13, so that the scene comes up with both choices
  // already made.
  game::GameConstant::challengeVehicleNo = 1;
  s.start({{game::GameConstant::ModePref, game::ModeNumber::challenge}}, game::GameConstant::challengeModeYes);
  auto* level = s.g->challengeLevels[13]->get<game::ChalangeModehandler>();
  engine::Button& button = s.w().create("ColourButton").add<engine::Button>();
  // The operation name and its argument share one string, parted by a space. The 2 arrives as an
  // integer, which is why ChangeMaterial is listed with ArgKind::Int above.
  ASSERT_TRUE(engine::bind(button, *level, "ChangeMaterial 2"));
  ASSERT_TRUE(button.press());
  // Index 2 of the material list is expected, so the argument counts from zero. The pointers are
  // compared, which means the mesh must hold that very material and not an equal one.
  EXPECT_EQ(level->carMesh[0]->get<engine::MeshRenderer>()->shared_material(), level->carMaterials[2]);
}

}  // namespace

namespace {

// From the fixture, a level of every mode starts its vehicle and reaches the level-complete
// dialog through the operation its goal calls.
TEST(ModeLevels, ALevelOfEveryModeStartsAndCompletes) {
  struct Case {
    const char* what;
    int mode;
    const char* selected_key;
    const char* challenge;
  };
  const Case cases[] = {
      {"level", game::ModeNumber::level, "Selected Level", "no"},
      {"transformation", game::ModeNumber::transformation, "Selected Transformation Level", "no"},
      {"free", game::ModeNumber::free, nullptr, "no"},
      {"stunt", game::ModeNumber::stunt, "Selected Stunt Level", "no"},
      {"challenge", game::ModeNumber::challenge, "Selected Challenge", "yes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mode_test::ModeScene s;
    // The pairs hold string views, which own nothing; the key texts must outlive the call to
    // start, as the literals in the table do.
    std::vector<std::pair<std::string_view, int>> keys = {{game::GameConstant::ModePref, c.mode}};
    // The free mode has no level to select and leaves its key null, so no pair is added for it.
    // The others start at level 4.
    if (c.selected_key) keys.emplace_back(c.selected_key, 4);
    // Given to each mode for simplicity of the loop; it is static and keeps its value from one
    // scene to the next.
    game::GameConstant::challengeVehicleNo = 1;
    s.start(keys, c.challenge);
    s.play();
    EXPECT_FALSE(s.w().find_all_with_tag("Player").empty()) << "a vehicle is out";
    // A stunt ends in two calls, the completion and then its timed part, and the dialog is looked
    // for 16.5 seconds later.
    if (c.mode == game::ModeNumber::stunt) {
      s.g->levelcompleteStunt();
      s.g->stunttime();
      s.w().run_for(16.5);
    } else if (c.mode == game::ModeNumber::free) {
      // The dialog operation is called directly and is expected to show its result without any
      // wait.
      s.g->level_complete_dailoug();
    } else {
      // Level, transformation and challenge end at the last parking point; the 9 seconds leave
      // time for what plays before the dialog.
      s.g->VehicleParked(true);
      s.w().run_for(9.0);
    }
    EXPECT_TRUE(mode_test::shown(s.g->level_complete));
  }
}

}  // namespace
