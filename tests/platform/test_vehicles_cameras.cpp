#include <gtest/gtest.h>

#include "engine/render/Camera.h"

#include "platform/vehicles/AeroplaneFollowCamera.h"
#include "platform/vehicles/CarCamera.h"
#include "platform/vehicles/CarController.h"
#include "platform/vehicles/CarTouchPanel.h"
#include "platform/vehicles/CharacterRig.h"
#include "platform/vehicles/MotorbikeCamera.h"
#include "tests/platform/VehicleFixture.h"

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

// The panel's own camera steps while it is on, even with another one about; while it is off the
// camera the player sees steps instead; with none on, its own (set up before it is shown).
TEST(CarTouchPanel, CameraChangeStepsTheCameraThePlayerSees) {
  World world;
  auto& own = world.create("RCamera").add<CarCamera>();
  auto& level = world.create("carCam").add<CarCamera>();
  auto& panel = world.create("CarPanel").add<CarTouchPanel>();
  panel.car_camera = &own;
  struct Case {
    bool own_on, level_on;
    CarCameraView own_after, level_after;
  };
  for (const Case& c : {Case{true, true, CarCameraView::Top, CarCameraView::ThirdPerson},
                        Case{false, true, CarCameraView::ThirdPerson, CarCameraView::Top},
                        Case{false, false, CarCameraView::Top, CarCameraView::ThirdPerson}}) {
    own.third_person_view();
    level.third_person_view();
    own.game_object().set_active(c.own_on);
    level.game_object().set_active(c.level_on);
    panel.change_camera();
    EXPECT_EQ(own.view(), c.own_after) << c.own_on << c.level_on;
    EXPECT_EQ(level.view(), c.level_after) << c.own_on << c.level_on;
  }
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
  make_ground(world);
  GameObject& car_object = make_body(world, "Car", {0.0f, kCarSpawnHeight, 0.0f});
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

// The three vehicle camera rigs as the game builds them: each pointed at a target, each with
// an inner engine camera on a child object.
struct Rig {
  Component* rig = nullptr;
  Camera* camera = nullptr;
};
struct RigCase {
  const char* kind;
  Rig (*make)(World&, GameObject& target);
};
const RigCase kRigs[] = {
    {"car",
     [](World& w, GameObject& t) -> Rig {
       auto& r = CarCamera::make(w);
       r.target = &t;
       return {&r, r.camera.get()};
     }},
    {"motorbike",
     [](World& w, GameObject& t) -> Rig {
       auto& r = MotorbikeCamera::make(w);
       r.target = &t;
       return {&r, r.camera.get()};
     }},
    {"aeroplane",
     [](World& w, GameObject& t) -> Rig {
       auto& r = AeroplaneFollowCamera::make(w);
       r.target = &t;
       return {&r, r.camera.get()};
     }},
};

Camera* inner_of(GameObject& rig) {
  if (auto* c = rig.get<CarCamera>()) return c->camera.get();
  if (auto* c = rig.get<MotorbikeCamera>()) return c->camera.get();
  if (auto* c = rig.get<AeroplaneFollowCamera>()) return c->camera.get();
  return nullptr;
}

void expect_matrix_near(const Matrix4x4& a, const Matrix4x4& b) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << "column " << c << " row " << r;
}

TEST(VehicleCameraRigs, InnerCameraLooksFromTheRigAndKeepsTheFarClipTheGameSets) {
  for (const RigCase& k : kRigs) {
    SCOPED_TRACE(k.kind);
    World world;
    GameObject& vehicle = world.create("Vehicle");
    vehicle.transform().set_position({5.0f, 1.0f, 10.0f});
    vehicle.transform().set_euler_angles({0.0f, 30.0f, 0.0f});
    const Rig rig = k.make(world, vehicle);
    ASSERT_NE(rig.camera, nullptr);
    GameObject& rig_object = rig.rig->game_object();
    EXPECT_EQ(rig.camera->game_object().parent(), &rig_object);
    EXPECT_EQ(rig.camera->game_object().name(), "camera");
    rig.camera->far_clip_plane = 60.0f;  // a low-memory device

    world.step();
    // Drive on and turn; the rig follows and the camera with it.
    vehicle.transform().set_position({-20.0f, 1.0f, 40.0f});
    vehicle.transform().set_euler_angles({0.0f, 200.0f, 0.0f});
    world.run_frames(3);

    const Transform& rt = rig_object.transform();
    const Matrix4x4 expected =
        scale_matrix({1.0f, 1.0f, -1.0f}) * inverse(trs(rt.position(), rt.rotation(), Vector3(1.0f)));
    expect_matrix_near(rig.camera->world_to_camera_matrix(), expected);
    // The vehicle is straight ahead, down the view's -Z.
    const Vector4 seen = rig.camera->world_to_camera_matrix() * Vector4(vehicle.transform().position(), 1.0f);
    EXPECT_NEAR(seen.x, 0.0f, 1e-3f);
    EXPECT_NEAR(seen.y, 0.0f, 1e-3f);
    EXPECT_LT(seen.z, 0.0f);

    // What the frame's camera pass drew with: this frame's pose and the game's far clip.
    ASSERT_TRUE(rig.camera->last_render().has_value());
    EXPECT_EQ(rig.camera->last_render()->frame, world.time().frame());
    expect_matrix_near(rig.camera->last_render()->world_to_camera, expected);
    EXPECT_FLOAT_EQ(rig.camera->far_clip_plane, 60.0f);
    const Vector4 far_point = rig.camera->last_render()->projection * Vector4(0.0f, 0.0f, -60.0f, 1.0f);
    EXPECT_NEAR(far_point.z / far_point.w, 1.0f, 1e-4f);

    // A copy of the rig looks through its own inner camera, not the original's.
    GameObject& copy = world.instantiate(rig_object);
    Camera* copied = inner_of(copy);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, rig.camera);
    EXPECT_EQ(copied->game_object().parent(), &copy);
    EXPECT_FLOAT_EQ(copied->far_clip_plane, 60.0f);
  }
}

TEST(VehicleCameraRigs, MainCameraIsTheInnerCameraOfTheRigSwitchedOn) {
  World world;
  GameObject& car = world.create("Car");
  GameObject& bike = world.create("Bike");
  auto& rcam = CarCamera::make(world, "RCamera");
  rcam.target = &car;
  auto& bcam = MotorbikeCamera::make(world, "bikeCamera");
  bcam.target = &bike;

  bcam.game_object().set_active(false);
  EXPECT_EQ(Camera::main(world), rcam.camera.get());
  // The car gives way to the motorbike: car camera off, motorbike camera on.
  rcam.game_object().set_active(false);
  bcam.game_object().set_active(true);
  EXPECT_EQ(Camera::main(world), bcam.camera.get());
  world.step();
  EXPECT_EQ(rcam.camera->render_count(), 0) << "a rig switched off draws nothing";
  EXPECT_EQ(bcam.camera->render_count(), 1);

  // The motorbike gives way to the robot: its camera is the main one now, placed behind it.
  GameObject& robot = world.create("Robot");
  robot.transform().set_position({10.0f, 0.0f, 0.0f});
  auto& rig = robot.add<CharacterRig>();
  rig.controls = &world.create("robotControls");
  GameObject& robot_camera = CharacterRig::make_camera(world, "robotCamera");
  rig.camera = &robot_camera;
  bcam.game_object().set_active(false);
  world.step();
  Camera* main = Camera::main(world);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(&main->game_object(), robot_camera.child(0));
  EXPECT_EQ(main->render_count(), 1);
  const Vector4 seen = main->world_to_camera_matrix() * Vector4(robot.transform().position(), 1.0f);
  EXPECT_NEAR(seen.x, 0.0f, 1e-3f);
  EXPECT_LT(seen.z, 0.0f) << "the robot is ahead of its camera";
}

TEST(VehicleCameraRigs, InnerCameraNotHandedInIsFoundAndOneOutsideTheRigIsCarried) {
  World world;
  GameObject& car = world.create("Car");
  car.transform().set_position({0.0f, 0.0f, 30.0f});

  // Built by hand: the camera below the rig is found when the rig is created, and keeps the
  // local offset it was given.
  GameObject& rig_object = world.create("RCamera");
  GameObject& pivot = world.create("pivot", &rig_object);
  GameObject& lens = world.create("camera", &pivot);
  lens.transform().set_local_position({0.0f, 0.5f, 0.0f});
  Camera& below = lens.add<Camera>();
  auto& found = rig_object.add<CarCamera>();
  EXPECT_EQ(found.camera.get(), &below);
  found.target = &car;
  world.step();
  EXPECT_NEAR(glm::length(below.transform().position() - found.transform().transform_point({0.0f, 0.5f, 0.0f})),
              0.0f, 1e-4f);

  // A camera that lives elsewhere in the scene is put at the rig's pose each frame.
  Camera& elsewhere = world.create("SceneCamera").add<Camera>();
  auto& handed = world.create("RCamera2").add<CarCamera>();
  EXPECT_EQ(handed.camera.get(), nullptr) << "nothing below the rig to find";
  handed.camera = &elsewhere;
  handed.target = &car;
  world.step();
  EXPECT_NEAR(glm::length(elsewhere.transform().position() - handed.transform().position()), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(elsewhere.transform().rotation(), handed.transform().rotation()), 1.0f, 1e-5f);

  // A rig whose camera was removed keeps working without one.
  world.destroy(elsewhere.game_object());
  world.run_frames(2);
  EXPECT_EQ(handed.camera.get(), nullptr);
}

}  // namespace
