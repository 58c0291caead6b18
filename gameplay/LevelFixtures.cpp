/*
 * Builds complete level objects in code, one for each played mode, so that a mode's controller
 * finds the objects it refers to. build_level_object creates an inactive root with a ground
 * collider, then hands it to the builder for the mode, which adds the controller component and
 * fills its fields from small helpers for points, lists, vehicles, cameras and buttons. Child
 * objects are created under the root and named after the field that holds them. The root has to
 * stay inactive during the build, because a controller may act as soon as it is enabled.
 */
#include "gameplay/LevelFixtures.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/MeshRenderer.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/ButtonBinding.h"
#include "engine/render/Material.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "gameplay/ChalangeModehandler.h"
#include "gameplay/FreeModeHandler.h"
#include "gameplay/LevelViewModel_Handler.h"
#include "gameplay/RosterTables.h"
#include "gameplay/ShootModeHandler.h"
#include "gameplay/ShootModeParkingHandler.h"
#include "gameplay/StartEnemy.h"
#include "gameplay/StuntModeHandler.h"
#include "gameplay/TransformationMode_Handler.h"
#include "platform/vehicles/AeroplaneController.h"
#include "platform/vehicles/CarCamera.h"
#include "platform/vehicles/CarController.h"
#include "platform/vehicles/CharacterRig.h"
#include "platform/vehicles/MotorbikeController.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::World;

// Vehicles stand a little above the ground, where they come to rest on their wheels.
constexpr float kSpawnHeight = 1.2f;
// A plane's collider is 3 high against a car's 1.5, so its origin has to start higher to keep the
// box out of the ground.
constexpr float kPlaneSpawnHeight = 1.9f;
constexpr float kGroundSize = 400.0f;
// Cars a stunt or shoot level offers by "CurrentVehicle".
constexpr int kGarageVehicles = 4;
// Number of entries built for carMaterials in a challenge level.
constexpr int kChallengeMaterials = 4;
constexpr int kFreeCoinPoints = 12;
constexpr int kFreeRingPoints = 6;
// Sets the bound of kEnemySpawns, the number of enemies built and totalEnemies, which keeps the
// three in step.
constexpr int kShootEnemies = 3;
constexpr int kParkings = 3;

// Where things stand in a level, along its own axes: the drive goes along +z.
const Vector3 kSpawn{0.0f, kSpawnHeight, 0.0f};
// Where a second vehicle is put at a swap, off to the side of the drive and 30 ahead of the first
// spawn.
const Vector3 kSecondSpawn{20.0f, kSpawnHeight, 30.0f};
// Shoot levels: the meeting point ahead of the spawn, the on-foot start beyond it, and the
// enemies some 30 to 40 m further on, within sight of it.
const Vector3 kMeetingPoint{0.0f, 1.0f, 40.0f};
// Centred on kMeetingPoint, the volume reaches from z 38 to z 42 and 4 to either side of the
// drive, so a car going straight ahead runs into it.
const Vector3 kMeetingPointSize{8.0f, 3.0f, 4.0f};
const Vector3 kPlayerSpawn{0.0f, 0.05f, 46.0f};
// A kShootEnemies larger than this list still compiles and gives the extra enemies a default
// position, so add a position along with the count.
const Vector3 kEnemySpawns[kShootEnemies] = {{-3.0f, 0.05f, 76.0f}, {3.0f, 0.05f, 80.0f}, {0.0f, 0.05f, 84.0f}};

// Selects the collider and the controller that vehicle() puts on an object.
enum class Kind { Car, Truck, Atv, Bike, Robot, Plane };

// The free mode has a single map, so its name ignores the number. The return after the switch only
// serves a value outside the enumeration.
std::string level_name(PlayedMode mode, int number) {
  const std::string n = std::to_string(number);
  switch (mode) {
    case PlayedMode::Level: return "Level " + n;
    case PlayedMode::Transformation: return "Transformation " + n;
    case PlayedMode::Stunt: return "Stunt " + n;
    case PlayedMode::Challenge: return "Challenge " + n;
    case PlayedMode::Shoot: return "Shoot " + n;
    case PlayedMode::Free: return "FreeModeData";
  }
  return n;
}

// Names a list entry after its field: item("VehicleNo", 2) gives "VehicleNo[2]".
std::string item(const std::string& field, int i) { return field + "[" + std::to_string(i) + "]"; }

// The position is local to the parent. The shown flag is the object's own, so a shown point under
// an inactive parent appears only once that parent is activated.
GameObject& point(World& w, const std::string& name, GameObject& parent, const Vector3& at, bool shown = true) {
  GameObject& o = w.create(name, &parent);
  o.transform().set_local_position(at);
  o.set_active(shown);
  return o;
}

// Sits at the parent's origin, switched off until a controller shows it.
GameObject& hidden(World& w, const std::string& name, GameObject& parent) { return point(w, name, parent, {}, false); }

// Entries below shown_first start active and the rest inactive: a count of 3 with shown_first 1
// leaves [0] on and [1] and [2] off. They all stand at the parent's origin, so only their active
// state tells them apart.
ObjectList hidden_list(World& w, GameObject& parent, const std::string& field, int count, int shown_first = 0) {
  ObjectList out;
  for (int i = 0; i < count; ++i) out.emplace_back(&point(w, item(field, i), parent, {}, i < shown_first));
  return out;
}

// A vehicle of `kind`, tagged "Player", inactive, waiting beside the spawn point.
GameObject& vehicle(World& w, Kind kind, const std::string& name, GameObject& level, const Vector3& at) {
  GameObject& o = w.create(name, &level);
  o.set_tag("Player");
  o.transform().set_local_position(at);
  // The reference is kept because the truck changes the body's mass below.
  auto& body = o.add<engine::Rigidbody>();
  switch (kind) {
    case Kind::Car:
    case Kind::Atv:
      o.add<engine::BoxCollider>().size = {2.0f, 1.5f, 4.0f};
      o.add<platform::CarController>();
      break;
    case Kind::Truck:
      // A truck shares the car's collider and controller type and differs in its mass and its top
      // speed.
      body.mass = 3.0f;
      o.add<engine::BoxCollider>().size = {2.0f, 1.5f, 4.0f};
      o.add<platform::CarController>().top_speed = 20.0f;
      break;
    case Kind::Bike:
      o.add<engine::BoxCollider>().size = {0.6f, 1.0f, 2.0f};
      o.add<platform::MotorbikeController>();
      break;
    case Kind::Robot: {
      auto& capsule = o.add<engine::CapsuleCollider>();
      // Lifts the capsule above the origin, since a robot is placed by its feet and not by its
      // middle.
      capsule.center = {0.0f, 1.0f, 0.0f};
      o.add<platform::CharacterRig>().kind = platform::RigKind::WalkingRobot;
      break;
    }
    case Kind::Plane:
      o.add<engine::BoxCollider>().size = {10.0f, 3.0f, 12.0f};
      o.add<platform::AeroplaneController>();
      break;
  }
  // The vehicle's own flag has to be off: otherwise activating the level would bring out the whole
  // roster at once instead of the one vehicle the controller starts.
  o.set_active(false);
  return o;
}

// Keeps the order of `kinds`, because the controllers pick vehicles by index. Parked vehicles
// stand 6 apart in a row behind the spawn point: index 0 at x -8, index 1 at x -14, index 3 at x
// -26, all at z -10.
ObjectList vehicles(World& w, GameObject& level, const std::vector<Kind>& kinds) {
  ObjectList out;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const int n = static_cast<int>(i);
    // A plane is started where it stands, so it stands at the spawn point.
    const Vector3 at = kinds[i] == Kind::Plane ? Vector3(0.0f, kPlaneSpawnHeight, 0.0f)
                                               : Vector3(-8.0f - 6.0f * static_cast<float>(n), kSpawnHeight, -10.0f);
    // The index goes into the name as well, so the third vehicle is "VehicleNo[2]".
    out.emplace_back(&vehicle(w, kinds[i], item("VehicleNo", n), level, at));
  }
  return out;
}

// The order carries meaning: LevelViewModel_Handler starts entry 0 and swaps to entry 1. A level
// that starts with a car therefore lists the bike second, which is what its CarToBike swap brings
// out.
std::vector<Kind> level_vehicle_kinds(int number) {
  switch (level_start(number)) {
    case LevelStart::Robot: return {Kind::Robot, Kind::Car};
    case LevelStart::Car: return {Kind::Car, Kind::Bike};
    case LevelStart::Atv: return {Kind::Atv, Kind::Car};
    case LevelStart::Plane: return {Kind::Plane};
    case LevelStart::Truck:
      // Truck levels differ in what the truck turns into, so the start alone does not settle the
      // second vehicle. Without a matching swap the truck stands alone.
      switch (level_swap(number)) {
        case LevelSwap::TruckToRobot: return {Kind::Truck, Kind::Robot};
        case LevelSwap::TruckToCar: return {Kind::Truck, Kind::Car};
        default: return {Kind::Truck};
      }
    // Leaves the switch so that the number itself decides below.
    case LevelStart::None: break;
  }
  // The last level is an aeroplane level that starts nothing of its own.
  return number == 21 ? std::vector<Kind>{Kind::Plane} : std::vector<Kind>{};
}

// The same two vehicles serve both starts, in opposite order, since entry 0 is the one a level
// begins with. A level without a start gets an empty list.
std::vector<Kind> transformation_vehicle_kinds(int number) {
  switch (transformation_start(number)) {
    case TransformationStart::Robot: return {Kind::Robot, Kind::Car};
    case TransformationStart::Car: return {Kind::Car, Kind::Robot};
    case TransformationStart::None: break;
  }
  return {};
}

// Returns the camera's game object rather than the component, because the carCam fields hold
// object references. It starts switched off so that it does not compete with another camera.
GameObject& car_camera(World& w, const std::string& name, GameObject& level) {
  GameObject& rig = platform::CarCamera::make(w, name, &level).game_object();
  rig.set_active(false);
  return rig;
}

// A button object bound to `call` on `target`.
GameObject& button(World& w, const std::string& name, GameObject& parent, engine::Component& target,
                   const std::string& call, bool shown) {
  GameObject& o = point(w, name, parent, {}, shown);
  // The call is bound by name, so it has to match an operation registered by the target's class,
  // as SkipMainCutScene is in LevelViewModel_Handler.
  engine::bind(o.add<engine::Button>(), target, call);
  return o;
}

// Fills the fields that the level and transformation controllers have in common. It is a template,
// so a controller fits when it has members with these names. The objective texts and the fields
// peculiar to one mode are left to the callers.
template <class C>
void fill_roster(World& w, GameObject& level, C& c, const std::vector<Kind>& kinds, int transformations) {
  c.VehicleNo = vehicles(w, level, kinds);
  c.spawnPos = &point(w, "spawnPos", level, kSpawn);
  c.secondSpawnPos = &point(w, "secondSpawnPos", level, kSecondSpawn);
  c.mainCutscene = &hidden(w, "mainCutscene", level);
  // The button starts hidden because the cut-scene code decides whether skipping is offered.
  c.skipCutscene = &button(w, "skipCutscene", level, c, "SkipMainCutScene", false);
  c.StartingCutScene = &hidden(w, "StartingCutScene", level);
  c.startingCutSceneDuration = 5.0f;
  // Only the first parking point is open at the start; the others wait their turn.
  c.No_of_Parkings = hidden_list(w, level, "No_of_Parkings", kParkings, 1);
  // The caller gives the count: 1 for a level, whose controller uses just entry 0, and 2 for a
  // transformation level.
  c.Transformations = hidden_list(w, level, "Transformations", transformations);
  c.carCam = &car_camera(w, "carCam", level);
  c.dummyTruck = &hidden(w, "dummyTruck", level);
  // The first checkpoint is on and the second off, which is the state the CarToBike and AtvToCar
  // swaps turn around.
  c.checkpoints = hidden_list(w, level, "checkpoints", 2, 1);
  // Both dummies are visible from the start, unlike the other lists here.
  c.dummies = hidden_list(w, level, "dummies", 2, 2);
  c.LevelCompleteAnim = &hidden(w, "LevelCompleteAnim", level);
  c.LevelCompleteAnimDuration = 2.0f;
}

// The level number settles both the texts and the roster: a number whose start is Robot gets a
// robot at index 0 and a car at index 1.
void build_level(World& w, GameObject& level, int number) {
  auto& c = level.add<LevelViewModel_Handler>();
  c.objectiveText = "Objectives " + std::to_string(number);
  c.secObjective = {"Secondary objective " + std::to_string(number) + ".0",
                    "Secondary objective " + std::to_string(number) + ".1"};
  fill_roster(w, level, c, level_vehicle_kinds(number), 1);
  // Shown by the controller when a plane level starts.
  c.planeTrigger = &hidden(w, "planeTrigger", level);
}

// Differs from an ordinary level in its roster table, its two transformation effects and its plane
// dummies.
void build_transformation(World& w, GameObject& level, int number) {
  auto& c = level.add<TransformationMode_Handler>();
  c.objectiveText = "Objectives " + std::to_string(number);
  c.secObjective = {"Secondary objective " + std::to_string(number) + ".0"};
  fill_roster(w, level, c, transformation_vehicle_kinds(number), 2);
  c.checkpoins = &hidden(w, "checkpoins", level);
  // The two plane dummies start visible, whereas checkpoins is hidden.
  c.dummyPlaneStart = &point(w, "dummyPlaneStart", level, {});
  c.dummyPlane_Level10 = &point(w, "dummyPlane_Level10", level, {});
}

void build_free(World& w, GameObject& level) {
  auto& c = level.add<FreeModeHandler>();
  c.objectiveText = "Objectives of the free mode";
  c.secObjective = {"Secondary objective of the free mode"};
  // The plane comes last and stands at the spawn point, while the two cars wait at x -8 and x -14.
  c.VehicleNo = vehicles(w, level, {Kind::Car, Kind::Car, Kind::Plane});
  c.carCam = &car_camera(w, "carCam", level);
  c.spawnPos = &point(w, "spawnPos", level, kSpawn);
  c.secondSpawnPos = &point(w, "secondSpawnPos", level, kSecondSpawn);
  c.dummyPlaneStart = &point(w, "dummyPlaneStart", level, {});
  c.checkpoins = &hidden(w, "checkpoins", level);
  c.cityMap = &point(w, "cityMap", level, {});
  c.Planedata = &hidden(w, "Planedata", level);
  // Twelve coin points in a line across the drive at z 50, from x 0 to x 110.
  for (int i = 0; i < kFreeCoinPoints; ++i)
    c.CoinPos.emplace_back(&point(w, item("CoinPos", i), level, {10.0f * static_cast<float>(i), 1.0f, 50.0f}));
  // Six ring points at z 80, from x 0 to x 50, each turned 15 degrees further than the one before,
  // so the last faces 75 degrees.
  for (int i = 0; i < kFreeRingPoints; ++i) {
    GameObject& p = point(w, item("RingPos", i), level, {10.0f * static_cast<float>(i), 3.0f, 80.0f});
    p.transform().set_local_euler_angles({0.0f, 15.0f * static_cast<float>(i), 0.0f});
    c.RingPos.emplace_back(&p);
  }
  // Coins and rings are templates to be copied, so they are created through the world without a
  // parent, and each carries its tag for the copies to take over.
  GameObject& coin = w.create_template("CoinPrefab");
  coin.set_tag("Coin");
  c.CoinPrefab = &coin;
  GameObject& ring = w.create_template("RingPrefab");
  ring.set_tag("Ring");
  c.RingPrefab = &ring;
}

// The part that stunt and challenge levels share. VehicleNo is left to the callers, because their
// rosters differ.
template <class C>
void fill_course(World& w, GameObject& level, C& c) {
  c.carCam = &car_camera(w, "carCam", level);
  c.spawnPos = &point(w, "spawnPos", level, kSpawn);
  c.dummyPlaneStart = &point(w, "dummyPlaneStart", level, {});
  c.checkpoins = &hidden(w, "checkpoins", level);
  c.levelcompletecam = &hidden(w, "levelcompletecam", level);
}

void build_stunt(World& w, GameObject& level, int number) {
  auto& c = level.add<StuntModeHandler>();
  c.objectiveText = "Objectives " + std::to_string(number);
  c.secObjective = {"Secondary objective " + std::to_string(number) + ".0"};
  // The count constructor gives four cars, one for each garage choice, parked from x -8 to x -26.
  c.VehicleNo = vehicles(w, level, std::vector<Kind>(kGarageVehicles, Kind::Car));
  fill_course(w, level, c);
}

void build_challenge(World& w, GameObject& level, int number) {
  auto& c = level.add<ChalangeModehandler>();
  c.objectiveText = "Objectives " + std::to_string(number);
  c.secObjective = {"Secondary objective " + std::to_string(number) + ".0"};
  // Vehicle 0 is the motorbike, vehicle 1 the car.
  c.VehicleNo = vehicles(w, level, {Kind::Bike, Kind::Car});
  fill_course(w, level, c);
  // The materials are shared pointers owned by the list, not objects in the scene, so only their
  // names follow the field pattern.
  for (int i = 0; i < kChallengeMaterials; ++i)
    c.carMaterials.push_back(std::make_shared<engine::Material>("Standard", item("carMaterials", i)));
  // Taken without a null check, which holds because VehicleNo was filled above with the car at
  // index 1. Moving this ahead of that line would break it.
  GameObject& car = *c.VehicleNo[1].get();
  for (int i = 0; i < 2; ++i) {
    // The meshes hang under the car, so they move with it and are hidden with it.
    GameObject& mesh = w.create(item("carMesh", i), &car);
    mesh.add<engine::MeshRenderer>();
    c.carMesh.emplace_back(&mesh);
  }
}

// Lays out both halves of a shoot level: the drive to the meeting point and the fight on foot
// beyond it. The second half sits in groups that start hidden, so the controller can switch over
// by activating the groups.
void build_shoot(World& w, GameObject& level, int number) {
  auto& c = level.add<ShootModeHandler>();
  c.objectiveText = "Objectives " + std::to_string(number);
  c.VehicleNo = vehicles(w, level, std::vector<Kind>(kGarageVehicles, Kind::Car));
  c.spawnPos = &point(w, "spawnPos", level, kSpawn);
  c.carCam = &car_camera(w, "carCam", level);
  c.carControls = &hidden(w, "carControls", level);
  c.cutScene = &hidden(w, "cutScene", level);
  c.cutSceneDuration = 3.0f;
  c.mainCutScene = &hidden(w, "mainCutScene", level);
  c.mainCutSceneDuration = 8.0f;
  c.skipCutScene = &button(w, "skipCutScene", level, c, "SkipMainCutScene", false);

  GameObject& meeting = point(w, "MeetingPoint", level, kMeetingPoint);
  auto& volume = meeting.add<engine::BoxCollider>();
  volume.size = kMeetingPointSize;
  // A trigger reports the car's arrival without stopping it as a solid box would.
  volume.is_trigger = true;
  meeting.add<ShootModeParkingHandler>();

  // On foot: the rig's root at the player's spawn, its body and eye camera below it, the panel
  // whose first child the rig walks through and which carries the fire button.
  c.playerSpawnPos = &point(w, "playerSpawnPos", level, kPlayerSpawn);
  GameObject& fps = hidden(w, "fps", level);
  // The root carries the position and the player stays at its local origin, so moving the root
  // takes the body, camera and guns along.
  fps.transform().set_local_position(kPlayerSpawn);
  c.fps = &fps;
  GameObject& player = w.create("fpsPlayerGO", &fps);
  auto& capsule = player.add<engine::CapsuleCollider>();
  capsule.radius = 0.4f;
  capsule.height = 1.8f;
  // Half the height of 1.8, so the capsule runs from 0 to 1.8 and the object's origin is at the
  // feet. The spawn height of 0.05 then leaves a small gap above the ground.
  capsule.center = {0.0f, 0.9f, 0.0f};
  // Without this a collision could tip the upright capsule over.
  player.add<engine::Rigidbody>().freeze_rotation = true;
  auto& rig = player.add<platform::CharacterRig>();
  rig.kind = platform::RigKind::OnFootShooter;
  rig.camera = &platform::CharacterRig::make_camera(w, "fpsCamera", &fps);
  c.fpsPlayerGO = &player;
  // Both guns are held in the same place, so only the first is shown.
  for (int i = 0; i < 2; ++i) c.GunNo.emplace_back(&point(w, item("GunNo", i), fps, {0.3f, 1.4f, 0.5f}, i == 0));
  GameObject& controls = hidden(w, "fpsControls", level);
  c.fpsControls = &controls;
  // Has to be created before anything else under fpsControls to be its first child. It is active
  // itself, so showing fpsControls is enough to reveal it.
  GameObject& panel = point(w, "fpsControls child 0", controls, {});
  rig.controls = &panel;
  c.fireButton = &button(w, "fireButton", panel, c, "FireButton", true);
  GameObject& canvas = hidden(w, "fpsCanvas", level);
  c.fpsCanvas = &canvas;
  // These two fields hold the text and image components, not the objects that carry them.
  c.enemyCount = &point(w, "enemyCount", canvas, {}).add<engine::Text>();
  c.healthFiller = &point(w, "healthFiller", canvas, {}).add<engine::Image>();

  // The enemies below are active inside this hidden group, so activating the group brings them all
  // out together.
  GameObject& gangsters = hidden(w, "gangsters", level);
  c.gangsters = &gangsters;
  for (int i = 0; i < kShootEnemies; ++i) {
    GameObject& enemy = point(w, "Enemy " + std::to_string(i + 1), gangsters, kEnemySpawns[i]);
    auto& body = enemy.add<engine::CapsuleCollider>();
    // The same body as the player's, with its origin at the feet.
    body.radius = 0.4f;
    body.height = 1.8f;
    body.center = {0.0f, 0.9f, 0.0f};
    enemy.add<engine::Rigidbody>().freeze_rotation = true;
    enemy.add<StartEnemy>();
  }
  // Matches the number of enemies built above, so a count kept against it can reach the end.
  c.totalEnemies = kShootEnemies;
}

}  // namespace

// The caller activates the returned object when the level is to begin. The world creates it, so
// the reference is not the caller's to delete.
GameObject& build_level_object(World& world, PlayedMode mode, int number, GameObject* parent) {
  GameObject& level = world.create(level_name(mode, number), parent);
  // Comes before any component is added: LevelViewModel_Handler starts its first vehicle in
  // on_enable, which would find VehicleNo empty if the level were active during the build.
  level.set_active(false);
  // Each level brings its own ground, 400 by 400, wide enough for the farthest points laid out
  // here, such as the coin at x 110.
  world.create("Ground", &level).add<engine::MeshCollider>().mesh = engine::MeshCollider::plane(kGroundSize, kGroundSize);
  switch (mode) {
    case PlayedMode::Level: build_level(world, level, number); break;
    case PlayedMode::Transformation: build_transformation(world, level, number); break;
    case PlayedMode::Free: build_free(world, level); break;
    case PlayedMode::Stunt: build_stunt(world, level, number); break;
    case PlayedMode::Challenge: build_challenge(world, level, number); break;
    case PlayedMode::Shoot: build_shoot(world, level, number); break;
  }
  return level;
}

}  // namespace game
