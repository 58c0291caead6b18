#include <gtest/gtest.h>

#include "platform/vehicles/AeroplaneFollowCamera.h"
#include "platform/vehicles/CarCamera.h"
#include "platform/vehicles/CarController.h"
#include "platform/vehicles/CarTouchPanel.h"
#include "vehicle_fixtures.h"

using namespace engine;
using namespace platform;
using namespace vehicle_test;

namespace {

TEST(CarTouchPanel, CameraChangeStepsTheCarCameraThroughItsViews) {
  World world;
  GameObject& car = world.create("Car");
  auto& cam = world.create("RCamera").add<CarCamera>();
  cam.target = &car;
  auto& panel = world.create("CarPanel").add<CarTouchPanel>();  // finds the car camera itself

  const CarCameraView cycle[] = {CarCameraView::Top, CarCameraView::Hood, CarCameraView::Fixed,
                                 CarCameraView::ThirdPerson};
  for (CarCameraView expected : cycle) {
    panel.change_camera();
    EXPECT_EQ(cam.view(), expected);
  }
  panel.change_camera();
  panel.change_camera();
  cam.third_person_view();
  EXPECT_EQ(cam.view(), CarCameraView::ThirdPerson);

  // The view decides where the camera stands: behind and above in third person, overhead on top.
  world.step();
  EXPECT_NEAR(cam.transform().position().z, -cam.distance, 1e-4f);
  EXPECT_NEAR(cam.transform().position().y, cam.height, 1e-4f);
  panel.change_camera();
  world.step();
  EXPECT_NEAR(cam.transform().position().y, cam.top_height, 1e-4f);

  // With no car camera active there is nothing to step: logged, no crash.
  cam.game_object().set_active(false);
  panel.change_camera();
  EXPECT_TRUE(world.log().has("car touch panel: no car camera to change"));
}

TEST(CarCamera, NotUsableStaysWhereItIs) {
  World world;
  GameObject& car = world.create("Car");
  auto& cam = world.create("RCamera").add<CarCamera>();
  cam.target = &car;
  cam.isusable = false;
  cam.transform().set_position({3.0f, 4.0f, 5.0f});
  world.step();
  EXPECT_EQ(cam.transform().position(), Vector3(3.0f, 4.0f, 5.0f));
  cam.isusable = true;
  world.step();
  EXPECT_NE(cam.transform().position(), Vector3(3.0f, 4.0f, 5.0f));
}

// Controls held: gas and left arrow; device tilted 0.25 to the right; wheel turned 135 degrees
// to the right. Each scheme steers from its own control only.
struct SchemeCase {
  SteeringScheme scheme;
  float steer;
};

TEST(CarTouchPanel, EachSteeringSchemeMapsItsOwnControlsToCarInput) {
  const SchemeCase cases[] = {
      {SteeringScheme::ArrowButtons, -1.0f},
      {SteeringScheme::Tilt, 0.5f},  // sensitivity 2
      {SteeringScheme::SteeringWheel, 0.5f},  // half of 270 degrees
  };
  for (const SchemeCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.scheme));
    World world;
    auto& panel = world.create("CarPanel").add<CarTouchPanel>();
    panel.set_steering_scheme(c.scheme);
    panel.gas = true;
    panel.left = true;
    panel.tilt = 0.25f;
    panel.wheel_angle = 135.0f;
    const CarInput in = DriverInput::of(world).car();
    EXPECT_FLOAT_EQ(in.steer, c.steer);
    EXPECT_FLOAT_EQ(in.throttle, 1.0f);
    EXPECT_FLOAT_EQ(in.brake, 0.0f);
    EXPECT_FALSE(in.handbrake);
  }

  // Extremes clamp to full lock; brake and handbrake pass through in every scheme.
  World world;
  auto& panel = world.create("CarPanel").add<CarTouchPanel>();
  panel.set_steering_scheme(SteeringScheme::SteeringWheel);
  panel.wheel_angle = -900.0f;
  panel.brake = true;
  panel.handbrake = true;
  EXPECT_EQ(panel.car_input(), (CarInput{0.0f, 1.0f, -1.0f, true}));
}

TEST(CarTouchPanel, HiddenPanelDrivesNothingAndForgetsHeldControls) {
  World world;
  GameObject& car_object = make_body(world, "Car", {0.0f, 0.5f, 0.0f});
  auto& car = car_object.add<CarController>();
  GameObject& canvas = world.create("CarPanel");
  auto& panel = canvas.add<CarTouchPanel>();
  panel.gas = true;
  world.run_for(1.0);
  EXPECT_GT(car.speed(), 1.0f) << "the panel's gas drives the car";

  canvas.set_active(false);
  EXPECT_EQ(DriverInput::of(world).car(), CarInput{});
  canvas.set_active(true);
  EXPECT_FALSE(panel.gas) << "a finger held on a hidden panel is let go";
}

TEST(AeroplaneFollowCamera, WithNoTargetStaysWhereItWas) {
  World world;
  GameObject& plane = world.create("Plane");
  plane.transform().set_position({0.0f, 10.0f, 0.0f});
  GameObject& cockpit_point = world.create("CockpitPoint", &plane);
  cockpit_point.transform().set_local_position({0.0f, 1.0f, 2.0f});
  GameObject& cockpit_view = world.create("CockpitView");
  cockpit_view.set_active(false);
  auto& cam = world.create("planecam").add<AeroplaneFollowCamera>();
  cam.target = &plane;
  cam.second_target = &cockpit_point;
  cam.cockpit_view = &cockpit_view;

  world.step();
  EXPECT_NEAR(cam.transform().position().z, -cam.distance, 1e-4f) << "outside view, behind the plane";

  cam.set_cockpit_view(true);
  world.step();
  EXPECT_TRUE(cockpit_view.active_self());
  EXPECT_NEAR(glm::length(cam.transform().position() - cockpit_point.transform().position()), 0.0f, 1e-4f);
  cam.set_cockpit_view(false);
  EXPECT_FALSE(cockpit_view.active_self());

  world.step();
  const Vector3 pos = cam.transform().position();
  const Quaternion rot = cam.transform().rotation();
  cam.clear_target();
  plane.transform().set_position({50.0f, 30.0f, 80.0f});
  world.run_frames(10);
  EXPECT_EQ(cam.transform().position(), pos);
  EXPECT_EQ(cam.transform().rotation(), rot);
  EXPECT_EQ(cam.followed(), nullptr);

  // A target removed from the scene leaves it in place just the same.
  cam.target = &plane;
  world.step();
  const Vector3 last = cam.transform().position();
  world.destroy(plane);
  world.run_frames(5);
  EXPECT_EQ(cam.transform().position(), last);
}

}  // namespace
