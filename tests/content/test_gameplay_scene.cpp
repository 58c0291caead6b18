// The gameplay scene as the level files build it: every level of every mode under the lists the
// controller reads, named as the gameplay fixture names them, every object that fills a field
// named after it, and level files with a fault refused level by level, naming file and entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include <string>
#include <vector>

#include "content/GameScenes.h"
#include "content/LevelBuilder.h"
#include "content/LevelData.h"
#include "content/LevelRoutes.h"
#include "engine/core/World.h"
#include "engine/registry/ObjectPath.h"
#include "engine/registry/Registry.h"
#include "engine/registry/Target.h"
#include "engine/resources/ContentFolder.h"
#include "engine/resources/TextResources.h"
#include "frontend/Menus_Script_Handler.h"
#include "gameplay/Gameplay_Script_Handler.h"
#include "gameplay/LevelViewModel_Handler.h"
#include "gameplay/StuntModeHandler.h"
#include "level/TrafficAI.h"

namespace {

using engine::GameObject;
using engine::World;
using game::Gameplay_Script_Handler;

class GameplayScene : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { engine::register_content_folder(TB_CONTENT_DIR); }

  void SetUp() override { content::add_game_scenes(world); }

  // The menu first (the package and the sound manager live from there), then the gameplay scene.
  Gameplay_Script_Handler& open() {
    world.scenes().load(0);
    world.step();
    world.scenes().load(2);
    world.step();
    world.step();
    world.scenes().load(3);
    world.step();
    return *Gameplay_Script_Handler::gsh.get();
  }

  std::vector<GameObject*> every_object(GameObject& root) {
    std::vector<GameObject*> out;
    std::vector<GameObject*> todo{&root};
    while (!todo.empty()) {
      GameObject* o = todo.back();
      todo.pop_back();
      out.push_back(o);
      for (GameObject* c : o->children()) todo.push_back(c);
    }
    return out;
  }

  World world;
};

TEST_F(GameplayScene, HoldsEveryLevelOfEveryModeInactiveUnderItsList) {
  Gameplay_Script_Handler& g = open();
  struct List {
    const game::ObjectList* list;
    const char* name;
    std::size_t size;
  };
  const List lists[] = {{&g.totalLevels, "Level ", 22},         {&g.totalLevelsTransformation, "Transformation ", 10},
                        {&g.StuntLevels, "Stunt ", 22},        {&g.challengeLevels, "Challenge ", 22},
                        {&g.totalLevelsShoot, "Shoot ", 9}};
  for (const List& l : lists) {
    ASSERT_EQ(l.list->size(), l.size) << l.name;
    for (std::size_t i = 0; i < l.size; ++i) {
      ASSERT_TRUE((*l.list)[i]) << l.name << i;
      EXPECT_EQ((*l.list)[i]->name(), l.name + std::to_string(i));
      // Start-up shows only the level played (level 1 of level mode, the keys being absent).
      if (std::string(l.name) != "Level " || i != 1) {
        EXPECT_FALSE((*l.list)[i]->active_in_hierarchy()) << l.name << i;
      }
    }
  }
  ASSERT_TRUE(g.FreeModeData);
  EXPECT_EQ(g.FreeModeData->name(), "FreeModeData");
  // A route for every goal, each leading to an object of its level.
  std::size_t routes = content::LevelRoutes::of(world).size();
  EXPECT_GE(routes, 21u + 9u * 2u + 21u + 21u + 8u + 1u);
  for (const auto& l : lists)
    for (std::size_t i = 1; i < l.size; ++i)
      EXPECT_FALSE(content::LevelRoutes::of(world).of_level(*(*l.list)[i]).empty()) << l.name << i;
}

TEST_F(GameplayScene, BuildsWithoutAnErrorAndTheMenuOffersEveryLevel) {
  open();
  for (const engine::LogLine& line : world.log().lines())
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  world.scenes().load(2);
  world.step();
  world.step();
  const game::Menus_Script_Handler& m = *game::Menus_Script_Handler::msh.get();
  EXPECT_EQ(m.level.size(), static_cast<std::size_t>(content::kLevelCount - 1));
  EXPECT_EQ(m.transformationLevels.size(), static_cast<std::size_t>(content::kTransformationCount - 1));
  EXPECT_EQ(m.levelsStunt.size(), static_cast<std::size_t>(content::kStuntCount - 1));
  EXPECT_EQ(m.level_challenge.size(), static_cast<std::size_t>(content::kChallengeCount - 1));
  EXPECT_EQ(m.shootingLevels.size(), static_cast<std::size_t>(content::kShootCount - 1));
}

// Fields whose object is named otherwise on purpose: a level's camera rig fields filled by
// the platform rig builders, components that point at their own vehicle.
bool shared_object(const std::string& id) {
  return id == "FinishPointHandler.car" || id == "Rings_Calculator_AQ.parking_spot" ||
         id == "LevelCompleteHandler.greenPark" || id == "RingCollisionEnabler.parking" || id == "CheckPointDestroy.ding" || id == "AddHealth.pickupSound" ||
         id.rfind("truckAnimScript.", 0) == 0 || id == "dummyPlaneActive.realPlane" || id.rfind("CarController.", 0) == 0 ||
         id.rfind("CharacterRig.", 0) == 0 || id.rfind("CarCamera.", 0) == 0 || id.rfind("MotorbikeCamera.", 0) == 0 ||
         id.rfind("AeroplaneFollowCamera.", 0) == 0 || id.rfind("AeroplaneController.", 0) == 0 ||
         id.rfind("CarTouchPanel.", 0) == 0 || id.rfind("TimeScript.", 0) == 0 || id.rfind("ForkLift", 0) == 0 ||
         id.rfind("Forklifter", 0) == 0 || id.rfind("TriggerCall.", 0) == 0 || id.rfind("TrafficAI.", 0) == 0 ||
         id == "CarCamTriger.carcam" || id == "FollowCamera.target" || id == "TyreOpenTriger.Tyre" ||
         id == "WaterHitTriger.camPlane";
}

TEST_F(GameplayScene, ObjectsAreNamedAfterTheFieldsTheyFill) {
  Gameplay_Script_Handler& g = open();
  std::size_t checked = 0;
  for (const char* name : {"GameplayCanvas", "Cameras", "Scenery", "Levels", "Gameplay"})
    for (GameObject* o : every_object(*world.find_path(name)))
      for (const engine::Target& part : engine::Target::all(*o)) {
        if (!part.component()) continue;
        for (const engine::FieldInfo& f : part.type().fields()) {
          if (f.kind != engine::ValueKind::Object) continue;
          const std::string id = part.type().name() + "." + f.name;
          const std::string path = part.get(f.name).value_or("");
          if (path.empty() || shared_object(id) || path == engine::object_path(*o)) continue;
          ++checked;
          EXPECT_EQ(path.substr(path.rfind('/') + 1), f.name) << id << " of " << engine::object_path(*o);
        }
      }
  EXPECT_GT(checked, 500u);
  // List entries by list and position.
  auto* level4 = g.totalLevels[4]->get<game::LevelViewModel_Handler>();
  ASSERT_EQ(level4->VehicleNo.size(), 2u);
  ASSERT_EQ(level4->No_of_Parkings.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(level4->VehicleNo[i]->name(), "VehicleNo[" + std::to_string(i) + "]");
    EXPECT_EQ(level4->No_of_Parkings[i]->name(), "No_of_Parkings[" + std::to_string(i) + "]");
  }
}

// A stunt file of three levels: one whole, one without its spawn point, one naming a component
// nobody registered.
constexpr const char* kFaultyStunts = R"({
  "mode": "stunt",
  "levels": [
    { "number": 1, "objects": [ { "name": "spawnPos" }, { "name": "carCam", "special": "car_camera" },
                                { "name": "VehicleNo[0]", "vehicle": "car", "active": false } ] },
    { "number": 2, "objects": [ { "name": "carCam", "special": "car_camera" },
                                { "name": "VehicleNo[0]", "vehicle": "car", "active": false } ] },
    { "number": 3, "objects": [ { "name": "spawnPos", "components": { "NoSuchThing": {} } },
                                { "name": "carCam", "special": "car_camera" },
                                { "name": "VehicleNo[0]", "vehicle": "car", "active": false } ] }
  ] })";

TEST_F(GameplayScene, AFaultyLevelIsLeftOutNamingFileAndEntryAndTheRestBuilds) {
  engine::TextResources::of(world).add_text("Levels_Stunt", kFaultyStunts);
  Gameplay_Script_Handler& g = open();
  EXPECT_TRUE(world.log().contains("level file 'Levels_Stunt' entry 'levels[1]' (number 2) is left out: it has no object 'spawnPos'"));
  EXPECT_TRUE(world.log().contains(
      "level file 'Levels_Stunt' entry 'levels[2]' (number 3) is left out: object 'spawnPos' names an unknown component 'NoSuchThing'"));
  ASSERT_EQ(g.StuntLevels.size(), 22u);
  ASSERT_TRUE(g.StuntLevels[1]);
  EXPECT_NE(g.StuntLevels[1]->get<game::StuntModeHandler>()->spawnPos.get(), nullptr);
  EXPECT_FALSE(g.StuntLevels[2]) << "a refused level stays out of its list";
  EXPECT_FALSE(g.StuntLevels[3]);
  // The other modes built as shipped.
  EXPECT_EQ(g.totalLevels[5]->name(), "Level 5");
  EXPECT_TRUE(g.challengeLevels[21]);
}

TEST(LevelFiles, RefuseWhatTheyCannotBuild) {
  struct Case {
    const char* text;
    const char* error;  // part of the one error line
  };
  const Case cases[] = {
      {"[1, 2]", "is not a JSON object"},
      {R"({"mode": "racing", "levels": []})", "names an unknown mode 'racing'"},
      {R"({"mode": false, "levels": []})", "names an unknown mode ''"},
      {R"({"mode": "stunt"})", "has no list 'levels'"},
      {R"({"mode": "stunt", "levels": [{"objects": []}]})", "entry 'levels[0]' is left out: it has no level number"},
      {R"({"mode": "stunt", "levels": [{"number": 1, "objects": [{"name": "a", "parent": "b"}]}]})",
       "object 'a' names a parent 'b' not made before it"},
      {R"({"mode": "stunt", "levels": [{"number": 1, "objects": [{"name": "a", "shape": "torus"}]}]})",
       "object 'a' has an unknown shape 'torus'"},
      {R"({"mode": "stunt", "levels": [{"number": 1, "objects": [{"name": "a", "vehicle": "boat"}]}]})",
       "object 'a' has an unknown vehicle 'boat'"},
      {R"({"mode": "shoot", "levels": [{"number": 1, "objects": [{"name": "spawnPos"}]}]})",
       "it has no object 'VehicleNo[0]'"},
      {R"({"mode": "stunt", "levels": [{"number": 1, "objects": [{"name": "spawnPos"}, {"name": "carCam"},
          {"name": "VehicleNo[0]"}], "routes": [{"goal": "Finish", "points": [[0, 0, 1]]}]}]})",
       "a route leads to 'Finish', which it has no object of"},
      // Wherever a key stands, and whichever fault comes first in the text: the level's number,
      // then its controller, objects, required objects and routes.
      {R"({"levels": [{"objects": []}], "mode": "stunt"})", "entry 'levels[0]' is left out: it has no level number"},
      {R"({"mode": "stunt", "levels": [{"routes": 3, "objects": [{"name": "a", "shape": "torus"}], "number": 1}]})",
       "entry 'levels[0]' (number 1) is left out: object 'a' has an unknown shape 'torus'"},
      {R"({"mode": "stunt", "levels": [{"number": "two", "controller": 4}]})",
       R"(entry 'levels[0]' (number "two") is left out: it has no level number)"},
      {R"({"mode": "stunt", "levels": [{"number": 1, "objects": "none"}]})", "'objects' is not a list"},
      {R"({"mode": "stunt", "levels": [{"number": 1, "objects": [{"name": "a", "at": [1, 2]}]}]})",
       "object 'a' 'at' is not three numbers"},
      {R"({"mode": "stunt", "levels": [{"number": 1, "objects": [{"name": "a", "at_each": [1, 2, 3]}]}]})",
       "object 'a' 'at_each' is not three numbers"},
      {R"({"mode": "stunt", "levels": [{"number": 1, "objects": [{"name": "a", "at_each": {}}]}]})",
       "object 'a' 'at_each' is not a list of points"},
      {R"({"mode": "stunt", "levels": [{"number": 1, "controller": {"objectiveText": {"a": 1}}}]})",
       "controller field 'objectiveText' is neither a text, a number, a flag nor a list of numbers"},
      // Components are taken in the order of their names: the unknown one before the other's fault.
      {R"({"mode": "stunt", "levels": [{"number": 1, "objects": [{"name": "a", "components": {"Rotate": 1, "NoSuchThing": {}}}]}]})",
       "object 'a' names an unknown component 'NoSuchThing'"},
      // The last of two equal keys counts.
      {R"({"mode": "stunt", "mode": "racing", "levels": []})", "names an unknown mode 'racing'"},
      {R"({"mode": "stunt", "levels": [{"number": 1, "objects": [{"name": "spawnPos"}, {"name": "carCam"},
          {"name": "VehicleNo[0]"}]}], "levels": 5})",
       "has no list 'levels'"},
      {R"({"mode": "stunt", "levels": [{"number": 1, "objects": [{"name": "spawnPos"}, {"name": "carCam"},
          {"name": "VehicleNo[0]"}], "objects": [{"name": "spawnPos"}]}]})",
       "it has no object 'VehicleNo[0]'"},
      // A syntax fault anywhere, even after every level, refuses the whole file.
      {R"({"mode": "stunt", "levels": [{"number": 1, "objects": [{"name": "spawnPos"}, {"name": "carCam"},
          {"name": "VehicleNo[0]"}]}]} x)",
       "is not a JSON object"},
  };
  for (const Case& c : cases) {
    const content::LevelFile f = content::read_level_file("Levels_Test", c.text);
    EXPECT_TRUE(f.levels.empty()) << c.text;
    ASSERT_EQ(f.errors.size(), 1u) << c.text;
    EXPECT_NE(f.errors[0].find("level file 'Levels_Test'"), std::string::npos) << f.errors[0];
    EXPECT_NE(f.errors[0].find(c.error), std::string::npos) << f.errors[0];
  }
}

// What a level file holds, read in the order the game needs it whatever the order of its keys:
// the last of equal keys counts, components and their fields in the order of their names.
TEST(LevelFiles, ReadWhatTheyHoldWhateverTheOrderOfTheirKeys) {
  const content::LevelFile f = content::read_level_file("Levels_Test", R"({
    "levels": [
      { "routes": [ { "points": [[0, 0, 5], [0, 0, 9]], "goal": "carCam", "flight": true } ],
        "objects": [ { "at": [1, 2, 3], "name": "spawnPos", "at": [4, 5, 6], "active": false },
                     { "name": "carCam", "parent": "spawnPos", "path": [[1, 1, 1]], "speed": 3 },
                     { "name": "Line", "at_each": [[0, 0, 1], [0, 0, 2], [0, 0, 3]], "shape": "box",
                       "components": { "Rotate": { "rot_y": 9 } } },
                     { "name": "None", "at_each": [] },
                     { "name": "VehicleNo[0]", "vehicle": "car", "trigger": [1, 2, 3], "solid": 1,
                       "components": { "Rotate": { "rot_y": 90, "enabled": true, "rot_y": 180 },
                                       "AddCoins": { "isCoin": false } } } ],
        "controller": { "secObjective": "b", "objectiveText": "a", "durations": [1.5, 2] },
        "number": 7, "number": 4 } ],
    "mode": "stunt" })");
  ASSERT_TRUE(f.errors.empty()) << f.errors[0];
  EXPECT_FALSE(f.refused);
  EXPECT_EQ(f.mode, game::PlayedMode::Stunt);
  ASSERT_EQ(f.levels.size(), 1u);
  const content::LevelSpec& l = f.levels[0];
  EXPECT_EQ(l.number, 4);
  EXPECT_EQ(l.entry, "levels[0]");
  using Fields = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(l.controller, (Fields{{"durations", "1.5 2"}, {"objectiveText", "a"}, {"secObjective", "b"}}));
  // "at_each": the object once at each point, in order; none for no point.
  ASSERT_EQ(l.objects.size(), 6u);
  for (std::size_t i = 2; i < 5; ++i) {
    EXPECT_EQ(l.objects[i].name, "Line");
    EXPECT_EQ(l.objects[i].at, engine::Vector3(0, 0, static_cast<float>(i - 1)));
    EXPECT_EQ(l.objects[i].shape, "box");
    ASSERT_EQ(l.objects[i].components.size(), 1u);
  }
  EXPECT_EQ(l.objects[0].at, engine::Vector3(4, 5, 6));
  EXPECT_FALSE(l.objects[0].active);
  EXPECT_EQ(l.objects[1].parent, "spawnPos");
  ASSERT_EQ(l.objects[1].path.size(), 1u);
  EXPECT_EQ(l.objects[1].speed, 3.0f);
  const content::ObjectSpec& car = l.objects[5];
  EXPECT_FALSE(car.solid) << "a flag that is not true or false reads false";
  ASSERT_TRUE(car.trigger);
  EXPECT_EQ(*car.trigger, engine::Vector3(1, 2, 3));
  ASSERT_EQ(car.components.size(), 2u);
  EXPECT_EQ(car.components[0].type, "AddCoins");
  EXPECT_EQ(car.components[0].fields, (Fields{{"isCoin", "False"}}));
  EXPECT_EQ(car.components[1].type, "Rotate");
  EXPECT_EQ(car.components[1].fields, (Fields{{"enabled", "True"}, {"rot_y", "180"}}));
  ASSERT_EQ(l.routes.size(), 1u);
  EXPECT_EQ(l.routes[0].goal, "carCam");
  EXPECT_TRUE(l.routes[0].flight);
  EXPECT_EQ(l.routes[0].points.size(), 2u);
}

// A file refused whole stands for no mode: a broken shoot file leaves the level mode built.
TEST_F(GameplayScene, AFileRefusedWholeTakesNoOtherModesLevels) {
  engine::TextResources::of(world).add_text("Levels_Shoot", "{ \"mode\": \"shoot\", ");
  Gameplay_Script_Handler& g = open();
  EXPECT_TRUE(world.log().contains("level file 'Levels_Shoot' is not a JSON object"));
  ASSERT_EQ(g.totalLevels.size(), static_cast<std::size_t>(content::kLevelCount));
  EXPECT_EQ(g.totalLevels[5]->name(), "Level 5");
  ASSERT_EQ(g.totalLevelsShoot.size(), static_cast<std::size_t>(content::kShootCount));
  EXPECT_FALSE(g.totalLevelsShoot[1]);
}

}  // namespace

namespace {

// The component classes the level folder registers, read from its sources, so that a class added
// there is checked without anyone listing it here.
std::set<std::string> level_folder_classes() {
  std::set<std::string> out;
  const std::filesystem::path dir = std::filesystem::path(TB_CONTENT_DIR) / ".." / ".." / "level";
  const std::regex registration(R"(Registration<[^>]*>\s*\w*\s*\(\s*"(\w+)\")");
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".cpp") continue;
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), registration); it != std::sregex_iterator(); ++it) {
      const engine::TypeInfo* type = engine::Registry::get().find((*it)[1].str());
      if (type && type->is_component()) out.insert((*it)[1].str());
    }
  }
  return out;
}

}  // namespace

// Across the career every component of the level folder is placed in some level, so each is
// played somewhere; a class no level uses fails here, by name.
TEST_F(GameplayScene, EveryComponentClassOfTheLevelFolderIsUsedByALevel) {
  open();
  // Deliberately in no level, with the reason.
  const std::map<std::string, std::string> absent = {
      {"FrameCount", "a frame-rate probe for the developer, not a part of a level"},
      {"Demo_material", "the demo scene's material switcher"},
      {"ReflectionCameraControl", "a water surface puts it on the reflection camera it makes when first drawn"},
  };
  const std::set<std::string> classes = level_folder_classes();
  ASSERT_GT(classes.size(), 40u) << "the level folder's sources were not found";
  std::set<std::string> used;
  for (GameObject* o : every_object(*world.find_path("Levels")))
    for (const engine::Target& part : engine::Target::all(*o))
      if (part.component()) used.insert(part.type().name());
  std::string missing;
  for (const std::string& c : classes)
    if (!used.count(c) && !absent.count(c)) missing += " " + c;
  EXPECT_TRUE(missing.empty()) << "component classes of level/ that no level uses:" << missing;
  for (const auto& [c, why] : absent) EXPECT_TRUE(classes.count(c)) << c << " is listed as absent but is no class of level/";
}

// Traffic spins its first four wheels about their own x axis each physics step: each must be a
// pivot whose x axis is the car's axle, so the tyre rolls on it instead of tumbling.
TEST_F(GameplayScene, TrafficCarsRollTheirTyresOnTheirAxles) {
  open();
  std::size_t cars = 0;
  for (GameObject* root : world.roots())
    for (GameObject* o : every_object(*root)) {
      game::TrafficAI* ai = o->get<game::TrafficAI>();
      if (!ai) continue;
      ++cars;
      SCOPED_TRACE(engine::object_path(*o));
      ASSERT_EQ(ai->wheels.size(), game::TrafficAI::kSpunWheels);
      std::vector<engine::Quaternion> before;
      for (const auto& w : ai->wheels) {
        ASSERT_TRUE(w && w->child_count() == 1);
        before.push_back(w->child(0)->transform().rotation());
      }
      for (int step = 0; step < 3; ++step) ai->on_physics_step();
      const engine::Vector3 side = o->transform().rotation() * engine::Vector3{1, 0, 0};
      for (std::size_t i = 0; i < ai->wheels.size(); ++i) {
        const engine::Quaternion now = ai->wheels[i]->child(0)->transform().rotation();
        // The tyre is a cylinder along its own y: that axis stays the car's axle while it turns.
        EXPECT_GT(std::abs(glm::dot(now * engine::Vector3{0, 1, 0}, side)), 0.999f) << "wheel " << i;
        EXPECT_LT(std::abs(glm::dot(now, before[i])), 0.99f) << "wheel " << i << " did not turn";
      }
    }
  EXPECT_GE(cars, 3u);
}
