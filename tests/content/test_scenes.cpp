// The game's scenes as built: by build index and name, without a complaint in the log, every
// button bound to something, and every object that fills a named field named after it.
#include <gtest/gtest.h>

#include <cxxabi.h>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "content/DemoScene.h"
#include "content/GameScenes.h"
#include "engine/core/World.h"
#include "engine/registry/ButtonBinding.h"
#include "engine/registry/ObjectPath.h"
#include "engine/registry/Registry.h"
#include "engine/registry/Target.h"
#include "engine/resources/ContentFolder.h"
#include "engine/ui/Controls.h"
#include "frontend/Menus_Script_Handler.h"
#include "revora/Revora.h"

namespace {

using engine::GameObject;
using engine::World;

// Every object of the loaded scenes, active or not, but those being destroyed.
std::vector<GameObject*> objects_of(World& world) {
  std::vector<GameObject*> out;
  std::vector<GameObject*> todo = world.roots();
  while (!todo.empty()) {
    GameObject* o = todo.back();
    todo.pop_back();
    if (o->destroy_requested()) continue;
    out.push_back(o);
    for (GameObject* c : o->children()) todo.push_back(c);
  }
  return out;
}

class GameScenes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { engine::register_content_folder(TB_CONTENT_DIR); }

  void SetUp() override { content::add_game_scenes(world); }

  // The bootstrap scene, then the menu loaded over it, through its first frame.
  void open_menu() {
    world.scenes().load(0);
    world.step();
    world.scenes().load(2);
    world.step();
    world.step();
  }

  std::vector<GameObject*> every_object() { return objects_of(world); }

  World world;
};

TEST_F(GameScenes, AreListedByBuildIndexAndName) {
  const char* names[] = {"Bootstrap", "Splash", "MainMenu", "Gameplay"};
  ASSERT_EQ(world.scenes().count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(world.scenes().name_of(i), names[i]);
}

TEST_F(GameScenes, BuildWithoutAComplaint) {
  open_menu();
  ASSERT_NE(game::Menus_Script_Handler::msh.get(), nullptr);
  ASSERT_NE(revora::Revora::Instance(), nullptr);
  for (const engine::LogLine& line : world.log().lines())
    EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

// The rate-us dialog's manager and stars add their press actions when the dialog opens.
bool bound_when_shown(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p->name() == "RateUsDialog") return true;
  return false;
}

TEST_F(GameScenes, EveryButtonRunsSomething) {
  open_menu();
  for (GameObject* o : every_object()) {
    const auto* b = o->get<engine::Button>();
    if (b && !bound_when_shown(*o)) {
      EXPECT_FALSE(engine::bound_calls(*b).empty()) << engine::object_path(*o) << " is bound to nothing";
    }
  }
}

// Fields whose object is another field's object (named after that one). A field that names the
// component's own object (its own animator, its own panel) fills nothing.
const std::set<std::string> kSharedObjects = {
    "VehicleSelection.gunSelection",        // GunSelectionScreen
    "VehicleSelection.gunSelectionCamera",  // SelectionCamera
    "RateUSManager.parentObj",              // the package's RateUsDialog
    "EmptyStarModel.manager",               // the layout that carries it
    "SoundManager_Script.volumeSilder",     // the menu's volumeSilder_ref
    "SoundManager_Script.musicSilder",      // the menu's musicSilder_ref
};

TEST_F(GameScenes, ObjectsAreNamedAfterTheFieldsTheyFill) {
  open_menu();
  std::size_t checked = 0;
  for (GameObject* o : every_object())
    for (const engine::Target& part : engine::Target::all(*o)) {
      if (!part.component()) continue;
      for (const engine::FieldInfo& f : part.type().fields()) {
        if (f.kind != engine::ValueKind::Object) continue;
        const std::string id = part.type().name() + "." + f.name;
        const std::string path = part.get(f.name).value_or("");
        if (path.empty() || kSharedObjects.contains(id) || path == engine::object_path(*o)) continue;
        ++checked;
        const std::string name = path.substr(path.rfind('/') + 1);
        EXPECT_EQ(name, f.name) << id << " of " << engine::object_path(*o) << " is filled by " << path;
      }
    }
  EXPECT_GT(checked, 50u);
}

TEST_F(GameScenes, ListEntriesAreNamedByListAndPosition) {
  open_menu();
  const game::Menus_Script_Handler& m = *game::Menus_Script_Handler::msh.get();
  const std::pair<const char*, const std::vector<engine::Ref<GameObject>>*> lists[] = {
      {"level", &m.level},
      {"transformationLevels", &m.transformationLevels},
      {"level_challenge", &m.level_challenge},
      {"levelsStunt", &m.levelsStunt},
      {"shootingLevels", &m.shootingLevels},
      {"aboutUsDialoug_InteractiveButtons", &m.aboutUsDialoug_InteractiveButtons},
  };
  for (const auto& [name, list] : lists) {
    ASSERT_FALSE(list->empty()) << name;
    for (std::size_t i = 0; i < list->size(); ++i)
      EXPECT_EQ((*list)[i]->name(), std::string(name) + "[" + std::to_string(i) + "]");
  }
}

TEST_F(GameScenes, ASecondMenuVisitBindsTheStoreScreenToTheStoreThatLives) {
  open_menu();
  GameObject* first_store = world.find("MyStore");
  ASSERT_NE(first_store, nullptr);
  world.scenes().load(2);
  world.step();
  world.step();
  GameObject* video = nullptr;
  for (GameObject* o : every_object())
    if (o->name() == "StoreVideo") video = o;
  ASSERT_NE(video, nullptr);
  const auto calls = engine::bound_calls(*video->get<engine::Button>());
  ASSERT_EQ(calls.size(), 1u);
  // The button still reaches a store: pressing it asks for the store's rewarded video.
  world.find_path("MainMenuCanvas")->find_child("store")->set_active(true);
  video->get<engine::Button>()->press();
  EXPECT_TRUE(world.log().has("Revora: Trying to show ad for Shop")) << "the store screen's video reached no store";
  EXPECT_FALSE(world.log().contains("its target is gone"));
}

}  // namespace

// Every component of every built scene (the four of the game and the demo) is reachable by
// name: its class is in the registry, so scripts, `dump` and the inspector see all of it.
TEST(SceneClasses, EveryComponentOfEveryBuiltSceneIsRegistered) {
  engine::register_content_folder(TB_CONTENT_DIR);
  World world;
  content::add_game_scenes(world);
  content::add_demo_scene(world);
  std::map<std::string, std::string> unregistered;  // class -> where it was first seen
  std::size_t components = 0;
  const auto collect = [&] {
    for (GameObject* o : objects_of(world))
      for (std::size_t i = 0; i < o->component_count(); ++i) {
        engine::Component* c = o->component(i);
        if (!c || !c->alive()) continue;
        ++components;
        if (const auto part = engine::Target::of(*c)) {
          // Every registered field reads, whatever state the scene is in.
          for (const engine::FieldInfo& f : part->type().fields()) EXPECT_TRUE(part->get(f.name)) << f.name;
          continue;
        }
        int status = 0;
        char* name = abi::__cxa_demangle(typeid(*c).name(), nullptr, nullptr, &status);
        unregistered.emplace(status == 0 ? name : typeid(*c).name(), engine::object_path(*o));
        std::free(name);
      }
  };
  const int scenes = world.scenes().count();
  ASSERT_EQ(scenes, 5) << "the game's four and the demo";
  for (int i = 0; i < scenes; ++i) {
    world.scenes().load(i);
    world.run_frames(3);
    EXPECT_EQ(world.scenes().active_name(), world.scenes().name_of(i));
    collect();
  }
  EXPECT_GT(components, 500u);
  std::string list;
  for (const auto& [type, where] : unregistered) list += "\n  " + type + " (on '" + where + "')";
  EXPECT_TRUE(unregistered.empty()) << unregistered.size() << " classes have no registration:" << list;
  // And each registered once, each member under one name.
  std::string mistakes;
  for (const std::string& m : engine::Registry::get().mistakes()) mistakes += "\n  " + m;
  EXPECT_TRUE(engine::Registry::get().mistakes().empty()) << mistakes;
}
