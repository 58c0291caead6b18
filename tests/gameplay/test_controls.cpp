// In-level controls: the steering schemes, the camera button, the forklift toggle, the
// aeroplane count-down, panel, health sheet, camera toggle and boost, and what switching
// everything off leaves alone.
#include <gtest/gtest.h>

#include <string>

#include "tests/gameplay/GameplayRunFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Graphic.h"
#include "platform/vehicles/AeroplaneFollowCamera.h"
#include "platform/vehicles/CarTouchPanel.h"

namespace gameplay_test {
namespace {

using platform::SteeringScheme;

// Drives the in-level controls through the controller's methods and checks which panels, cameras
// and gauges end up visible. Tests start a level with playing, which passes the loading screen and
// the objectives and then lets game time run, so that presses act on a level in play. A press goes
// through a button made for that call, so a handler can be reached while its own scene button is
// hidden. Timed effects are checked shortly before and after they fall due.
class Controls : public GameplayRun {
 protected:
  Gameplay_Script_Handler& playing(const Way& way) {
    Gameplay_Script_Handler& g = play(way);
    run_game(2.1);
    return g;
  }
  static platform::CarTouchPanel& panel(const Gameplay_Script_Handler& g) {
    return *g.CarCanvas->get<platform::CarTouchPanel>();
  }
  engine::Image& gauge(const Gameplay_Script_Handler& g) { return *g.boostButton->child(0)->get<engine::Image>(); }
};

TEST_F(Controls, TheSchemeButtonsCycleBackToTheStartAfterThreePresses) {
  Gameplay_Script_Handler& g = playing({0, "no", 4});
  ASSERT_EQ(panel(g).steering_scheme, SteeringScheme::ArrowButtons);
  ASSERT_TRUE(shown(g.tiltButton));
  struct Step {
    const char* press;
    SteeringScheme scheme;
    engine::Ref<GameObject> Gameplay_Script_Handler::*visible;
  };
  using G = Gameplay_Script_Handler;
  // The button left visible leads to the next scheme: Tilt leaves steeringButton, SteeringWheel
  // leaves arrowButton, and ArrowButtons leaves tiltButton, which is the state the test began in.
  for (const Step& s : {Step{"TiltControlsActive", SteeringScheme::Tilt, &G::steeringButton},
                        Step{"SteeringControlsActive", SteeringScheme::SteeringWheel, &G::arrowButton},
                        Step{"ArrowsControlsActive", SteeringScheme::ArrowButtons, &G::tiltButton}}) {
    SCOPED_TRACE(s.press);
    press(s.press);
    EXPECT_EQ(panel(g).steering_scheme, s.scheme);
    for (auto G::*button : {&G::steeringButton, &G::arrowButton, &G::tiltButton})
      EXPECT_EQ(shown(g.*button), button == s.visible);
  }
}

TEST_F(Controls, TheCameraButtonStepsTheCarCameraToItsNextView) {
  Gameplay_Script_Handler& g = playing({0, "no", 4});
  const platform::CarCameraView before = car_camera(g).view();
  press("ChangeCameraButton");
  EXPECT_NE(car_camera(g).view(), before);
}

TEST_F(Controls, TheForkliftToggleSwapsTheLiftingPanelWithTheCarPanel) {
  Gameplay_Script_Handler& g = playing({0, "no", 4});
  ASSERT_TRUE(shown(g.carControls));
  // The toggle's state decides the panel, on for lifting and off for the car, so it is set before
  // the handler is called.
  g.ForklifterActiveButton->set_on_silently(true);
  press("ForkLifterControlsToggle");
  EXPECT_TRUE(shown(g.forkLifterControls));
  EXPECT_FALSE(shown(g.carControls));
  g.ForklifterActiveButton->set_on_silently(false);
  press("ForkLifterControlsToggle");
  EXPECT_FALSE(shown(g.forkLifterControls));
  EXPECT_TRUE(shown(g.carControls));
}

TEST_F(Controls, SwitchingEverythingOffLeavesTheAeroplaneAndForkliftPanels) {
  Gameplay_Script_Handler& g = playing({0, "no", 4});
  using G = Gameplay_Script_Handler;
  // All eight objects are switched on first, so that a hidden one was hidden by the press and the
  // last two were really left alone.
  for (auto G::*o : {&G::RCamera, &G::carControls, &G::bikeCamera, &G::bikeControls, &G::robotCamera,
                     &G::robotControls, &G::planeControls, &G::forkLifterControls})
    (g.*o)->set_active(true);
  press("DisableCamerasAndControls");
  for (auto G::*o : {&G::RCamera, &G::carControls, &G::bikeCamera, &G::bikeControls, &G::robotCamera, &G::robotControls})
    EXPECT_FALSE(shown(g.*o)) << (g.*o)->name();
  EXPECT_TRUE(shown(g.planeControls));
  EXPECT_TRUE(shown(g.forkLifterControls));
}

TEST_F(Controls, TheMinimapsShowOneAtATime) {
  Gameplay_Script_Handler& g = playing({0, "no", 4});
  press("PlanMapActive");
  EXPECT_FALSE(shown(g.groundMap));
  EXPECT_TRUE(shown(g.planeMap));
  press("GroundMapActive");
  EXPECT_TRUE(shown(g.groundMap));
  EXPECT_FALSE(shown(g.planeMap));
}

TEST_F(Controls, TheAeroplanePanelNeverShowsBeforeTheCountDownHasEnded) {
  Gameplay_Script_Handler& g = playing({0, "no", 14});
  ASSERT_TRUE(shown(g.countDown));
  // Asked for early, as the aeroplane levels' set-up does.
  press("PlaneControlsActive");
  press("PlaneControlsActive");
  // Ten game seconds is well over the four the count-down takes, so neither time nor repeated
  // requests start it; PlanecountDownText has to.
  run_game(10.0);
  EXPECT_FALSE(shown(g.planeControls));
  EXPECT_FALSE(g.isPlane);

  ASSERT_TRUE(g.plane->is_kinematic);
  press("PlanecountDownText");
  EXPECT_FALSE(g.countDown->child(0)->active_self()) << "the start button goes";
  EXPECT_TRUE(shown(g.countDownText));
  run_game(3.9);
  EXPECT_FALSE(shown(g.planeControls));
  EXPECT_TRUE(g.plane->is_kinematic);
  // 3.9 + 0.2 = 4.1 game seconds passes the four-second mark, where the plane is released. The
  // panel may follow a frame later, hence the extra step before it is checked.
  run_game(0.2);
  EXPECT_TRUE(g.isPlane);
  EXPECT_FALSE(g.plane->is_kinematic);
  EXPECT_FALSE(shown(g.countDown));
  EXPECT_FALSE(shown(g.countDownText));
  EXPECT_TRUE(shown(g.planeHealthButton));
  world.step();
  EXPECT_TRUE(shown(g.planeControls));

  // At scale 0.01 the 5.1 real seconds below are about 0.05 game seconds, so a wait counted in
  // game time would leave the button up. About 0.1 s has already gone since the count-down ended,
  // which is why the first wait is 4.8 and not 4.9.
  world.time().set_time_scale(0.01f);
  run_real(4.8);
  EXPECT_TRUE(shown(g.planeHealthButton));
  run_real(0.3);
  EXPECT_FALSE(shown(g.planeHealthButton)) << "five real seconds later";
}

TEST_F(Controls, TheHealthTutorialReleasesThePlaneAndSetsTheScrollBar) {
  Gameplay_Script_Handler& g = playing({0, "no", 7});
  g.planeHealthsheet->set_active(true);
  g.planeHealthButton->set_active(true);
  press("PlaneHealthTutorial");
  EXPECT_FALSE(g.plane->is_kinematic);
  EXPECT_FALSE(shown(g.planeHealthsheet));
  EXPECT_FALSE(shown(g.planeHealthButton));
  // The slider is found by position, as the fourth child of planeControls, so reordering that
  // panel's children breaks this check.
  EXPECT_FLOAT_EQ(g.planeControls->child(3)->get<engine::Slider>()->value(), 0.6f);
}

TEST_F(Controls, ThePlaneCameraToggleSwitchesBetweenOutsideAndCockpit) {
  Gameplay_Script_Handler& g = playing({0, "no", 7});
  g.planeCamButton->set_on_silently(true);
  press("PlaneCamSwitch");
  EXPECT_TRUE(g.planecam->in_cockpit());
  g.planeCamButton->set_on_silently(false);
  press("PlaneCamSwitch");
  EXPECT_FALSE(g.planecam->in_cockpit());
}

TEST_F(Controls, TheBoostGaugeRefillsOverSeventeenGameSeconds) {
  Gameplay_Script_Handler& g = playing({0, "no", 7});
  // The boost sits on the aeroplane's panel, up once the count-down has ended.
  press("PlanecountDownText");
  run_game(4.1);
  ASSERT_TRUE(shown(g.planeControls));
  // Pressed directly and not through the fixture's press, because this button's own interactable
  // flag is under test.
  engine::Button& button = *g.boostButton->get<engine::Button>();
  ASSERT_TRUE(button.press());
  EXPECT_FALSE(button.interactable);
  EXPECT_TRUE(g.boostButton->child(0)->active_self());
  EXPECT_FLOAT_EQ(gauge(g).fill_amount(), 0.0f);
  EXPECT_TRUE(shown(g.boostImage));
  EXPECT_TRUE(shown(g.planeBoost));
  run_game(3.95);
  EXPECT_TRUE(shown(g.planeBoost));
  run_game(0.1);
  EXPECT_FALSE(shown(g.boostImage)) << "four game seconds of boost";
  EXPECT_FALSE(shown(g.planeBoost));

  run_game(12.0);  // 16.05 s since the press
  // The gauge moves in steps: a smooth refill over 17 seconds would read 16.05 / 17, about 0.944,
  // which the tolerance rules out.
  EXPECT_NEAR(gauge(g).fill_amount(), 0.96f, 1e-5f);
  EXPECT_FALSE(button.interactable);
  // A refused press must not restart the refill: the gauge is full one second later, counted from
  // the first press.
  EXPECT_FALSE(button.press()) << "not pressable while it refills";
  run_game(1.0);  // 17.05 s
  EXPECT_FLOAT_EQ(gauge(g).fill_amount(), 1.0f);
  EXPECT_TRUE(button.interactable);
  EXPECT_FALSE(g.boostButton->child(0)->active_self());
  EXPECT_TRUE(button.press()) << "a new boost";
  EXPECT_FLOAT_EQ(gauge(g).fill_amount(), 0.0f);
}

TEST_F(Controls, APanelCallIsNeverLostWhenItsObjectIsMissing) {
  Gameplay_Script_Handler& g = playing({0, "no", 4});
  // The fields are emptied after start-up, so the handlers themselves meet the null and have to
  // log it.
  g.boostButton = nullptr;
  g.planecam = nullptr;
  press("PlaneBoostButton");
  press("PlaneCamSwitch");
  EXPECT_TRUE(world.log().contains("boostButton has no gauge"));
  EXPECT_TRUE(world.log().contains("planecam is not set"));
}

}  // namespace
}  // namespace gameplay_test
