/*
 * Assembles a complete gameplay scene in code for tests. References to the UI, cameras, scenery
 * and levels are collected in a temporary controller value, and buttons are noted with the
 * operation they should call; only then is the real controller made from that value and the
 * buttons and toggles connected to it. The order matters: the cameras need the car panel that the
 * UI step makes, and the level builder runs last of the builders, so it can use what the others
 * filled in. The sound manager and the ad package are reused when they already exist.
 */
#include "gameplay/GameplayFixture.h"

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/ButtonBinding.h"
#include "engine/render/Light.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "frontend/SoundManagerBuilder.h"
#include "frontend/SoundManager_Script.h"
#include "gameplay/LevelFixtures.h"
#include "platform/services/ads/AdNetworkTypes.h"
#include "platform/vehicles/AeroplaneFollowCamera.h"
#include "platform/vehicles/CarCamera.h"
#include "platform/vehicles/CarTouchPanel.h"
#include "platform/vehicles/CharacterRig.h"
#include "platform/vehicles/MotorbikeCamera.h"
#include "platform/vehicles/TouchAxisButton.h"
#include "revora/Revora.h"
#include "revora/RevoraBuilder.h"

namespace game {

namespace {

using engine::GameObject;
using engine::World;
using G = Gameplay_Script_Handler;

// The pictures of the stunt start count-down.
const char* const kCountDownPictures[] = {"countdown_3", "countdown_2", "countdown_1", "countdown_go"};
// Gives coins[0] to coins[4] in the controller's list.
constexpr int kCoinPictures = 5;

GameObject& make(World& w, const std::string& name, GameObject* parent, bool shown) {
  GameObject& o = w.create(name, parent);
  o.set_active(shown);
  return o;
}

// A scene button and the controller operation it is bound to.
struct BoundButton {
  // Points at an object the world created; it is used once, when the build binds the buttons, and
  // must still exist then.
  GameObject* button;
  // The operation is given by name, so renaming one means changing its string here too.
  const char* call;
};

GameObject& button(World& w, const std::string& name, GameObject* parent, std::vector<BoundButton>& bound,
                   const char* call) {
  GameObject& o = w.create(name, parent);
  o.add<engine::Button>();
  // The binding is only recorded, since the controller does not exist yet while the UI is being
  // built.
  bound.push_back({&o, call});
  return o;
}

void build_package(World& w) {
  // A package that already exists is kept, and the init call is skipped when that instance reports
  // itself initialised, so a second scene does not start it again.
  revora::Revora* facade = revora::Revora::Instance();
  if (!facade) facade = &revora::build_revora(w);
  if (!facade->isSDKInitialized())
    facade->initRevora(platform::AdNetworkPosition::Top, platform::MediationPosition::TopCenter, false);
}

// A touch control that acts while a pointer holds it: a button nothing is bound to.
GameObject& held_button(World& w, const std::string& name, GameObject& parent) {
  GameObject& o = w.create(name, &parent);
  o.add<engine::Button>();
  return o;
}

// A pad button that pushes a virtual axis while held.
void axis_button(World& w, const std::string& name, GameObject& parent, const char* axis, float value) {
  // The sign carries the direction: the robot's forward and back share the axis Vertical with 1
  // and -1.
  auto& b = held_button(w, name, parent).add<platform::TouchAxisButton>();
  b.axis = axis;
  b.value = value;
}

// A car touch panel with its pedals and arrows (and, when asked, the on-screen wheel).
platform::CarTouchPanel& touch_panel(World& w, const std::string& name, GameObject& parent, bool handbrake_and_wheel) {
  GameObject& o = w.create(name, &parent);
  auto& panel = o.add<platform::CarTouchPanel>();
  // The motorbike panel passes false and so gets each held control except handbrake, and no wheel.
  for (const std::string_view control : platform::CarTouchPanel::kHeldControls)
    if (handbrake_and_wheel || control != "handbrake") held_button(w, std::string(control), o);
  if (handbrake_and_wheel) {
    GameObject& wheel = w.create("wheel", &o);
    auto& slider = wheel.add<engine::Slider>();
    slider.min_value = -1.0f;
    slider.max_value = 1.0f;
    // Zero is the centre of the -1 to 1 range, so the wheel starts straight ahead.
    slider.set_value_silently(0.0f);
    panel.steering_wheel = &slider;
  }
  // The arrow scheme matches the buttons set up in build_vehicle_panels(), where only tiltButton
  // is left shown; changing the scheme here means changing that choice too.
  panel.set_steering_scheme(platform::SteeringScheme::ArrowButtons);
  return panel;
}

// Each vehicle's panel holds what that vehicle is driven with, so showing one panel shows
// exactly its controls: the car's pedals, arrows, wheel, steering schemes and camera button;
// the motorbike's pedals and arrows; the robot's walking pad; the aeroplane's stick, rudder,
// camera switch, boost and throttle bar; the forklift's lift buttons (bound by the level).
void build_vehicle_panels(World& w, G& c, GameObject& canvas, std::vector<BoundButton>& bound) {
  GameObject& car = make(w, "carControls", &canvas, false);
  c.carControls = &car;
  // CarCanvas must be the object that carries the CarTouchPanel: the steering buttons, the camera
  // button and build_cameras() all look the component up on it.
  c.CarCanvas = &touch_panel(w, "CarCanvas", car, true).game_object();
  // The arrow scheme is on; the button shown is the one that selects the next scheme.
  c.steeringButton = &button(w, "steeringButton", &car, bound, "SteeringControlsActive");
  c.steeringButton->set_active(false);
  c.arrowButton = &button(w, "arrowButton", &car, bound, "ArrowsControlsActive");
  c.arrowButton->set_active(false);
  c.tiltButton = &button(w, "tiltButton", &car, bound, "TiltControlsActive");
  // The camera button steps the car camera: nothing else follows its views.
  button(w, "CameraButton", &car, bound, "ChangeCameraButton");

  GameObject& bike = make(w, "bikeControls", &canvas, false);
  c.bikeControls = &bike;
  touch_panel(w, "bikePanel", bike, false);

  GameObject& robot = make(w, "robotControls", &canvas, false);
  c.robotControls = &robot;
  axis_button(w, "forward", robot, "Vertical", 1.0f);
  axis_button(w, "back", robot, "Vertical", -1.0f);
  axis_button(w, "turnLeft", robot, "Horizontal", -1.0f);
  axis_button(w, "turnRight", robot, "Horizontal", 1.0f);

  // The aeroplane panel: stick, rudder, switches, and the throttle bar as its fourth child.
  GameObject& plane = make(w, "planeControls", &canvas, false);
  c.planeControls = &plane;
  // The children are found by position, so they have to be made in this order.
  // PlaneHealthTutorial() takes child 3 as the throttle bar and sets it to 0.6; a new child made
  // before it would shift that lookup.
  GameObject& stick = make(w, "planeControls child 0", &plane, true);
  axis_button(w, "noseUp", stick, "Vertical", -1.0f);
  axis_button(w, "noseDown", stick, "Vertical", 1.0f);
  axis_button(w, "rollLeft", stick, "Horizontal", -1.0f);
  axis_button(w, "rollRight", stick, "Horizontal", 1.0f);
  GameObject& rudder = make(w, "planeControls child 1", &plane, true);
  axis_button(w, "yawLeft", rudder, "Mouse X", -1.0f);
  axis_button(w, "yawRight", rudder, "Mouse X", 1.0f);
  GameObject& switches = make(w, "planeControls child 2", &plane, true);
  make(w, "planeControls child 3", &plane, true).add<engine::Slider>();
  c.planeCamButton = &make(w, "planeCamButton", &switches, true).add<engine::Toggle>();
  make(w, "throttleCaption", &switches, true).add<engine::Text>().text = "Throttle";
  GameObject& boost = button(w, "boostButton", &switches, bound, "PlaneBoostButton");
  // Has to be the first child of boostButton, because PlaneBoostButton() and boost_refill() fetch
  // the gauge as child 0. It starts hidden, is shown by a boost and is hidden again when full.
  make(w, "boostGauge", &boost, false).add<engine::Image>().fill_direction = engine::Image::FillDirection::Radial;
  c.boostButton = &boost;

  GameObject& lift = make(w, "forkLifterControls", &canvas, false);
  c.forkLifterControls = &lift;
  held_button(w, "liftUp", lift);
  held_button(w, "liftDown", lift);
  // Placed on the canvas and not inside either panel, so the toggle stays reachable when
  // ForkLifterControlsToggle() hides the lift panel or the car panel.
  c.ForklifterActiveButton = &make(w, "ForklifterActiveButton", &canvas, true).add<engine::Toggle>();
}

void build_ui(World& w, G& c, std::vector<BoundButton>& bound) {
  GameObject& canvas = w.create("GameplayCanvas");
  // Without an explicit parent the object goes directly on the canvas; the objective text and the
  // two counter texts pass their own.
  auto ui = [&](const char* name, bool shown, GameObject* parent = nullptr) -> GameObject& {
    return make(w, name, parent ? parent : &canvas, shown);
  };
  c.loadingScreenObject = &ui("loadingScreenObject", false);
  GameObject& dialog = ui("objective_dailoug", false);
  c.objective_dailoug = &dialog;
  c.objectives = &ui("objectives", true, &dialog).add<engine::Text>();
  button(w, "OkButton", &dialog, bound, "Ok_dailoug_pressed");
  c.GamePlayButtons = &ui("GamePlayButtons", true);
  c.gp_1 = &ui("gp_1", true);
  c.gp_2 = &ui("gp_2", true);
  c.gp_3 = &ui("gp_3", true);
  // These buttons are children of the groups, so hide_all_game_play_buttons() takes them away by
  // hiding the group alone.
  button(w, "PauseButton", c.gp_1.get(), bound, "pause_game_play");
  button(w, "ResetButton", c.gp_2.get(), bound, "ResetCar1");
  GameObject& count_down = ui("countDown", false);
  c.countDown = &count_down;
  // The only child made under countDown, which makes it child 0, the one counting() hides when the
  // count starts.
  button(w, "StartButton", &count_down, bound, "PlanecountDownText");
  c.countDownText = &ui("countDownText", false);
  c.ready = &ui("ready", false).add<engine::Image>();
  c.countDownimage.assign(std::begin(kCountDownPictures), std::end(kCountDownPictures));
  c.CoinCountObj = &ui("CoinCountObj", true);
  c.RingCountObj = &ui("RingCountObj", true);
  c.CoinCountText = &ui("CoinCountText", true, c.CoinCountObj.get()).add<engine::Text>();
  c.RingCountText = &ui("RingCountText", true, c.RingCountObj.get()).add<engine::Text>();
  c.coinText = &ui("coinText", true).add<engine::Text>();

  GameObject& pause = ui("pause_dailoug", false);
  c.pause_dailoug = &pause;
  button(w, "ResumeButton", &pause, bound, "resume_game_play");
  button(w, "RestartButton", &pause, bound, "restart_game_play");
  button(w, "HomeButton", &pause, bound, "home");
  GameObject& complete = ui("level_complete", false);
  c.level_complete = &complete;
  c.NextBtn = &button(w, "NextBtn", &complete, bound, "next_button_pressed");
  button(w, "RestartButton", &complete, bound, "restart_game_play");
  button(w, "HomeButton", &complete, bound, "home");
  GameObject& fail = ui("level_fail", false);
  c.level_fail = &fail;
  button(w, "RestartButton", &fail, bound, "restart_game_play");
  button(w, "HomeButton", &fail, bound, "home");
  GameObject& rate = ui("rate_us_dialoug", false);
  c.rate_us_dialoug = &rate;
  button(w, "RateButton", &rate, bound, "rateUSButton");
  button(w, "NotNowButton", &rate, bound, "not_now_rate");
  c.WinMessage = &ui("WinMessage", false);
  // The parking bar starts empty; the parking and landing goals fill its image.
  GameObject& filler = ui("parkingFiller", true);
  filler.add<engine::Image>().set_fill_amount(0.0f);
  c.parkingFiller = &filler;
  c.fps = &ui("fps", false);
  c.fpsControls = &ui("fpsControls", false);
  for (int i = 0; i < kCoinPictures; ++i)
    c.coins.emplace_back(&ui(("coins[" + std::to_string(i) + "]").c_str(), false));
  c.coinAnimStartingPosition = &ui("coinAnimStartingPosition", true);
  c.coinAnimEndingPosition = &ui("coinAnimEndingPosition", true);

  build_vehicle_panels(w, c, canvas, bound);
  c.groundMap = &ui("groundMap", true);
  c.planeMap = &ui("planeMap", false);
  c.planeHealthButton = &ui("planeHealthButton", false);
  GameObject& sheet = ui("planeHealthsheet", false);
  c.planeHealthsheet = &sheet;
  button(w, "HealthButton", &sheet, bound, "PlaneHealthTutorial");
  c.boostImage = &ui("boostImage", false);
  c.planeBoost = &ui("planeBoost", false);
}

// Uses c.CarCanvas, so build_ui() has to run first. Every rig starts inactive; pause_game_play()
// later tells the vehicle in use by which of the car, bike and robot cameras is shown, so a rig
// left on here would be mistaken for it.
void build_cameras(World& w, G& c) {
  GameObject& rigs = w.create("Cameras");
  platform::CarCamera& car = platform::CarCamera::make(w, "RCamera", &rigs);
  car.game_object().set_active(false);
  c.RCamera = &car.game_object();
  // The touch panel's camera button steps the gameplay car camera.
  if (auto* panel = c.CarCanvas->get<platform::CarTouchPanel>()) panel->car_camera = &car;
  platform::MotorbikeCamera& bike = platform::MotorbikeCamera::make(w, "bikeCamera", &rigs);
  bike.game_object().set_active(false);
  c.bikeCamera = &bike.game_object();
  GameObject& robot = platform::CharacterRig::make_camera(w, "robotCamera", &rigs);
  robot.set_active(false);
  c.robotCamera = &robot;
  platform::AeroplaneFollowCamera& plane_cam = platform::AeroplaneFollowCamera::make(w, "planecam", &rigs);
  plane_cam.game_object().set_active(false);
  c.planecam = &plane_cam;
}

void build_world_objects(World& w, G& c) {
  GameObject& scenery = w.create("Scenery");
  engine::Light& sun = w.create("dlighto", &scenery).add<engine::Light>();
  sun.type = engine::LightType::Directional;
  c.dlighto = &sun;
  c.groundmap = &w.create("groundmap", &scenery);
  GameObject& plane = w.create("plane", &scenery);
  // Kinematic until the count-down or the health tutorial releases it, so the plane does not fall
  // while the player waits.
  plane.add<engine::Rigidbody>().is_kinematic = true;
  c.plane = plane.get<engine::Rigidbody>();
  c.dummyPlane = &w.create("dummyPlane", &scenery);
  c.realPlane = &make(w, "realPlane", &scenery, false);
  c.WinSound1 = &w.create("WinSound1", &scenery).add<engine::AudioSource>();
  c.WinSound2 = &w.create("WinSound2", &scenery).add<engine::AudioSource>();
}

void build_levels(World& w, G& c) {
  GameObject& levels = w.create("Levels");
  // For levels and transformations only the parent is stored in the controller, with the objects
  // made as its children; the three modes further down fill a list field instead.
  GameObject& level_parent = make(w, "totalLevels_Parent", &levels, false);
  c.totalLevels_Parent = &level_parent;
  for (int n = 0; n < kFixtureLevels; ++n) build_level_object(w, PlayedMode::Level, n, &level_parent);
  GameObject& transformation_parent = make(w, "totalTransformationLevels", &levels, false);
  c.totalTransformationLevels = &transformation_parent;
  for (int n = 0; n < kFixtureTransformations; ++n)
    build_level_object(w, PlayedMode::Transformation, n, &transformation_parent);

  struct ListOf {
    const char* holder;
    PlayedMode mode;
    int count;
    // A pointer to the member list lets one loop fill three different fields of the controller.
    ObjectList G::*list;
  };
  for (const ListOf& l : {ListOf{"StuntLevels", PlayedMode::Stunt, kFixtureStunts, &G::StuntLevels},
                          ListOf{"challengeLevels", PlayedMode::Challenge, kFixtureChallenges, &G::challengeLevels},
                          ListOf{"totalLevelsShoot", PlayedMode::Shoot, kFixtureShoots, &G::totalLevelsShoot}}) {
    GameObject& holder = w.create(l.holder, &levels);
    // The loop counts from 0, so list position and level number agree: the 22 stunts take entries
    // 0 to 21.
    for (int n = 0; n < l.count; ++n) (c.*l.list).emplace_back(&build_level_object(w, l.mode, n, &holder));
  }
  c.FreeModeData = &build_level_object(w, PlayedMode::Free, 0, &levels);
  c.ChallengeModeData = &make(w, "ChallengeModeData", &levels, false);
  c.Envoirnment_parking = &make(w, "Envoirnment_parking", &levels, false);
}

}  // namespace

Gameplay_Script_Handler& build_gameplay_fixture(World& world) { return build_gameplay_scene_with(world, build_levels); }

// The builders run inside world.build(), and the pointer is filled there before the function
// returns it. A custom levels builder takes the place of build_levels() and gets the controller's
// fields with UI, cameras and world objects already set.
Gameplay_Script_Handler& build_gameplay_scene_with(World& world, const LevelsBuilder& levels) {
  Gameplay_Script_Handler* controller = nullptr;
  world.build([&](World& w) {
    if (!SoundManager_Script::instance) build_sound_manager(w);
    build_package(w);
    // The references are gathered first and the controller made last, so that when the build
    // ends its start-up runs with every other root of the scene already active.
    Gameplay_Script_Handler fields;
    std::vector<BoundButton> bound;
    build_ui(w, fields, bound);
    build_cameras(w, fields);
    build_world_objects(w, fields);
    levels(w, fields);
    controller = &w.create("Gameplay").add<Gameplay_Script_Handler>(fields);
    // Now that the controller exists, each recorded pair can be bound. Every object in the list
    // got its Button component in button(), so the lookup finds one.
    for (const BoundButton& b : bound) engine::bind(*b.button->get<engine::Button>(), *controller, b.call);
    // The two toggles run their operation when they change.
    engine::Ref<Gameplay_Script_Handler> self(controller);
    // The listener captures a Ref and tests it, so a toggle that fires after the controller is
    // gone does nothing. The new toggle value is ignored, as the operation reads is_on() itself.
    if (engine::Toggle* t = controller->ForklifterActiveButton.get())
      t->on_value_changed.add([self](bool) { if (self) self->ForkLifterControlsToggle(); }, controller);
    if (engine::Toggle* t = controller->planeCamButton.get())
      t->on_value_changed.add([self](bool) { if (self) self->PlaneCamSwitch(); }, controller);
  });
  return *controller;
}

}  // namespace game
