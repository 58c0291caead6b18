// The window's C and R keys: they press the camera and reset buttons the scene shows (the
// gameplay HUD's, the demo's), and without such a button step the touch panel's car camera and
// set every car back on its wheels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/window/WindowControls.h"
#include "content/DemoScene.h"
#include "content/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/resources/ContentFolder.h"
#include "engine/ui/Controls.h"
#include "gameplay/Gameplay_Script_Handler.h"
#include "platform/vehicles/CarCamera.h"
#include "platform/vehicles/CarController.h"

namespace {

using engine::GameObject;
using engine::World;
using game::Gameplay_Script_Handler;

// A car level of level mode from the main menu, its objectives confirmed and the HUD up.
void open_car_level(World& w) {
  content::add_game_scenes(w);
  w.scenes().load(0);
  w.step();
  w.scenes().load(2);
  w.step();
  w.step();
  w.prefs().set_int("Mode", 0);
  w.prefs().set_string("show_challange_mode", "no");
  w.prefs().set_int("Selected Level", 4);
  w.scenes().load(3);
  w.step();
  Gameplay_Script_Handler& g = *Gameplay_Script_Handler::gsh.get();
  ASSERT_TRUE(w.run_until([&] { return g.objective_dailoug->active_in_hierarchy(); }, 10.0));
  g.Ok_dailoug_pressed();
  w.run_for(3.0);
}

void open_demo(World& w) {
  content::add_demo_scene(w);
  w.scenes().load(std::string(content::kDemoScene));
  w.run_frames(2);
}

// Every shown button's presses from now on, as "parent/name", in the order they came.
std::shared_ptr<std::vector<std::string>> watch_buttons(World& w) {
  auto pressed = std::make_shared<std::vector<std::string>>();
  for (engine::Button* b : w.find_components<engine::Button>()) {
    GameObject& o = b->game_object();
    const std::string name = (o.parent() ? o.parent()->name() + "/" : std::string()) + o.name();
    b->on_click.add([pressed, name] { pressed->push_back(name); }, b);
  }
  return pressed;
}

class WindowKeys : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { engine::register_content_folder(TB_CONTENT_DIR); }
};

TEST_F(WindowKeys, CAndRPressTheCameraAndResetButtonsTheSceneShows) {
  struct Case {
    const char* what;
    void (*open)(World&);
    std::string camera, reset;
  };
  const Case cases[] = {
      {"a car level's HUD", open_car_level, "carControls/CameraButton", "gp_2/ResetButton"},
      {"the demo", open_demo, "Canvas/CameraButton", "Canvas/ResetButton"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    c.open(w);
    if (HasFatalFailure()) return;
    app::WindowControls controls(w);
    const auto pressed = watch_buttons(w);
    controls.change_camera();
    EXPECT_EQ(*pressed, std::vector<std::string>{c.camera});
    pressed->clear();
    controls.reset();
    EXPECT_EQ(*pressed, std::vector<std::string>{c.reset});
  }
}

TEST_F(WindowKeys, WithNoSuchButtonShownTheyStepTheCarCameraAndSetTheCarsUpright) {
  World w;
  open_demo(w);
  for (std::string_view name : {app::kCameraButton, app::kResetButton}) {
    GameObject* button = w.find(name);
    ASSERT_NE(button, nullptr) << name;
    button->set_active(false);
  }
  auto* cam = w.find_component<platform::CarCamera>();
  auto* car = w.find_component<platform::CarController>();
  ASSERT_NE(cam, nullptr);
  ASSERT_NE(car, nullptr);
  const auto pressed = watch_buttons(w);
  app::WindowControls controls(w);

  const platform::CarCameraView before = cam->view();
  controls.change_camera();
  EXPECT_NE(cam->view(), before);

  engine::Transform& t = car->transform();
  t.set_rotation(glm::angleAxis(1.2f, engine::Vector3(0, 0, 1)));  // on its side
  controls.reset();
  EXPECT_NEAR(t.up().y, 1.0f, 1e-4f);
  EXPECT_TRUE(pressed->empty());

  // Neither a button nor a panel nor a car: the keys do nothing.
  World empty;
  app::WindowControls nothing(empty);
  nothing.change_camera();
  nothing.reset();
}

}  // namespace
