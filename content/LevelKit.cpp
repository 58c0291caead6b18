/*
 * Turns the names and sizes given in level data into things in a world: painted primitives,
 * vehicles, standing figures and registered components. Each builder works on an object its caller
 * has already created; shape() puts the renderer on that object itself, while vehicle() and
 * person() hang their look under a child "Model". The builders refuse nothing, so names are meant
 * to be checked first through is_shape(), is_vehicle(), material_color() and component(). Caches
 * for the process keep meshes and the component table, a cache in the world keeps shape materials,
 * and a vehicle's look is passed on as a function to run later.
 */
#include "content/LevelKit.h"

#include <map>
#include <tuple>
#include <memory>
#include <utility>

#include "content/ShowModels.h"
#include "content/TriggerCall.h"
#include "content/WheelLook.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/MeshRenderer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "frontend/Rotate.h"
#include "platform/vehicles/FogAndSmokeFilter.h"
#include "gameplay/LevelArchitechture.h"
#include "gameplay/LevelInitializer.h"
#include "gameplay/ShootModeParkingHandler.h"
#include "gameplay/StartEnemy.h"
#include "level/Blast_effect.h"
#include "level/CameraChanger.h"
#include "level/CarCamTriger.h"
#include "level/CutSceneHandler.h"
#include "level/CutsceneTweener.h"
#include "level/Cutscenes.h"
#include "level/DayNightManager.h"
#include "level/Demo_material.h"
#include "level/Distructable.h"
#include "level/EnvironmentSwitch.h"
#include "level/FollowCamera.h"
#include "level/ForkLifterCamTriger.h"
#include "level/FrameCount.h"
#include "level/LightAnimation.h"
#include "level/MirrorReflection.h"
#include "level/Mirrors.h"
#include "level/OnOff.h"
#include "level/ReflectionCameraControl.h"
#include "level/RingColectingHelp.h"
#include "level/RunWay_Lights_Handler.h"
#include "level/SciFiOffSet.h"
#include "level/SlowDownTriger.h"
#include "level/StartingCutscene.h"
#include "level/TextureOffSet.h"
#include "level/TiltHelp.h"
#include "level/WaterFall_Texture.h"
#include "level/bowling_effect.h"
#include "level/explosionForce.h"
#include "level/slowmo_effect.h"
#include "level/turncameraon.h"
#include "level/TextureScroll.h"
#include "level/AddCoins.h"
#include "level/AddHealth.h"
#include "level/AirplaneCollisionForce_Detector.h"
#include "level/AirportLevelFail.h"
#include "level/ArrowLookAt.h"
#include "level/BarrierControl.h"
#include "level/BoxFallTrigger.h"
#include "level/BoxPickUpTriger.h"
#include "level/CharacterAnimScript.h"
#include "level/CheckPoint.h"
#include "level/CheckPointDestroy.h"
#include "level/CheckPoint_Respawn.h"
#include "level/FinishPointHandler.h"
#include "level/ForkLiftOperator.h"
#include "level/ForkLifterParkingTriger.h"
#include "level/ForklifterTrigger.h"
#include "level/GetCheckPoint.h"
#include "level/LevelCompleteHandler.h"
#include "level/LevelFailCrash.h"
#include "level/LevelFailTrigger.h"
#include "level/NosPickup.h"
#include "level/Opponent_Ring_Counter.h"
#include "level/RingCollisionEnabler.h"
#include "level/Rings_Calculator_AQ.h"
#include "level/TimeScript.h"
#include "level/TotalCheckPoints.h"
#include "level/Total_Rings_Count.h"
#include "level/TrafficAI.h"
#include "level/TrafficControlScript.h"
#include "level/TyreOpenTriger.h"
#include "level/VehicleParking_Handler.h"
#include "level/WaterHitTriger.h"
#include "level/dummyPlaneActive.h"
#include "level/truckAnimScript.h"
#include "platform/vehicles/AeroplaneController.h"
#include "platform/vehicles/CarController.h"
#include "platform/vehicles/CharacterRig.h"
#include "platform/vehicles/MotorbikeController.h"

namespace content::kit {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Vector3;
using engine::World;

// Built on the first call and constant afterwards. The transparent std::less<> lets
// material_color() search by string_view without making a std::string for each lookup. Water,
// marker and goal have an alpha below 1, the rest are opaque.
const std::map<std::string, Color, std::less<>>& palette() {
  static const std::map<std::string, Color, std::less<>> colors = {
      {"grass", {0.36f, 0.55f, 0.27f, 1}},    {"sand", {0.82f, 0.74f, 0.52f, 1}},
      {"asphalt", {0.2f, 0.2f, 0.23f, 1}},    {"concrete", {0.62f, 0.62f, 0.6f, 1}},
      {"runway", {0.16f, 0.16f, 0.18f, 1}},   {"line", {0.95f, 0.95f, 0.9f, 1}},
      {"water", {0.16f, 0.4f, 0.62f, 0.85f}}, {"wood", {0.52f, 0.34f, 0.18f, 1}},
      {"building", {0.76f, 0.72f, 0.64f, 1}}, {"glass", {0.35f, 0.5f, 0.65f, 1}},
      {"brick", {0.66f, 0.33f, 0.26f, 1}},    {"ramp", {0.92f, 0.55f, 0.1f, 1}},
      {"marker", {0.2f, 0.85f, 0.3f, 0.8f}},  {"goal", {0.95f, 0.85f, 0.1f, 0.8f}},
      {"ring", {0.95f, 0.75f, 0.1f, 1}},      {"coin", {1.0f, 0.82f, 0.15f, 1}},
      {"hazard", {0.85f, 0.15f, 0.1f, 1}},    {"barrier", {0.95f, 0.95f, 0.95f, 1}},
      {"rock", {0.48f, 0.45f, 0.42f, 1}},     {"tree", {0.18f, 0.42f, 0.2f, 1}},
      {"red", {0.8f, 0.12f, 0.1f, 1}},        {"blue", {0.15f, 0.3f, 0.75f, 1}},
      {"yellow", {0.95f, 0.8f, 0.1f, 1}},     {"green", {0.2f, 0.6f, 0.25f, 1}},
      {"white", {0.92f, 0.92f, 0.92f, 1}},    {"black", {0.1f, 0.1f, 0.11f, 1}},
      {"orange", {0.95f, 0.5f, 0.1f, 1}},     {"grey", {0.5f, 0.5f, 0.52f, 1}},
  };
  return colors;
}

// Makes a new material at each call. level_material() puts a cache in front of it; part() does
// not, so recolouring one part's material leaves the other parts as they were.
std::shared_ptr<engine::Material> paint_material(const std::string& name, Color color) {
  auto m = std::make_shared<engine::Material>("Standard", name);
  m->set_color("_Color", color);
  return m;
}

// Levels draw thousands of primitives of a few dozen sizes and colours: one mesh per shape and
// size for the process (meshes never change once made), one material per colour for a world (a
// component may recolour a material, which must not reach another world).
// A shape of a size, as numbers: thousands of lookups a scene build.
using SizeKey = std::tuple<std::string_view, float, float, float>;

// `make` runs only when the key is new, so it must build the same mesh for equal keys. The map is
// a static of a template and each lambda has its own type, so each call site in shape() fills a
// map of its own; keys from different branches never meet.
template <class Make>
engine::MeshRef shared_mesh(const SizeKey& key, const Make& make) {
  static std::map<SizeKey, engine::MeshRef> meshes;
  auto it = meshes.find(key);
  if (it == meshes.end()) it = meshes.emplace(key, engine::make_mesh(make())).first;
  return it->second;
}

// is_shape() accepts exactly these names and size_key() takes its key text from them. A name added
// here without a branch in shape() is drawn as a box, which is also how "box" itself is handled.
constexpr std::string_view kShapes[] = {"box",   "wedge", "cylinder", "sphere", "ground",
                                        "water", "spot",  "ring",     "coin"};

// The shape's name as the kit's own text, so that a key outlives the text it was looked up by.
SizeKey size_key(std::string_view shape, const Vector3& size) {
  // Returns `k`, which views a string literal, and not `shape`, which may view a caller's
  // temporary; the static maps would otherwise hold dangling keys.
  for (const std::string_view k : kShapes)
    if (k == shape) return {k, size.x, size.y, size.z};
  // Unknown names share one blank key per size. That fits shape(), where they all end in the box
  // branch and so want the same mesh.
  return {std::string_view(), size.x, size.y, size.z};
}

// Kept as an extension of the world, so each world has its own set. The constructor takes the
// world because extensions are made from one, though nothing here uses it.
struct LevelMaterials {
  explicit LevelMaterials(World&) {}
  std::map<std::tuple<float, float, float, float>, std::shared_ptr<engine::Material>> by_color;
};

// The key is the exact colour including alpha, not the material's name, so two names with equal
// colours share one material. Shapes hold it as a shared material: changing it through one shape
// changes the others of that colour in this world, while the cache still finds it under the colour
// it was made with.
std::shared_ptr<engine::Material> level_material(World& w, Color color) {
  auto& cache = w.extension<LevelMaterials>().by_color;
  const auto key = std::make_tuple(color.r, color.g, color.b, color.a);
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, paint_material("Level paint", color)).first;
  return it->second;
}

// The common step of the looks: a child with a position and angles in degrees local to its parent,
// a renderer and a fresh material. It adds no collider, so parts are only seen; what a vehicle
// hits with is set up separately in vehicle().
GameObject& part(World& w, const char* name, GameObject& parent, engine::MeshRef mesh, Color color, Vector3 at,
                 Vector3 euler = {0, 0, 0}) {
  GameObject& o = w.create(name, &parent);
  o.transform().set_local_position(at);
  o.transform().set_local_euler_angles(euler);
  auto& r = o.add<engine::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.set_shared_material(paint_material(name, color));
  return o;
}

// Wraps the mesh in a new shared reference at each call. Where many objects use the same part, as
// in person(), make the reference once and call the other overload.
GameObject& part(World& w, const char* name, GameObject& parent, Mesh mesh, Color color, Vector3 at,
                 Vector3 euler = {0, 0, 0}) {
  return part(w, name, parent, engine::make_mesh(std::move(mesh)), color, at, euler);
}

GameObject& box(World& w, const char* name, GameObject& parent, Vector3 size, Color color, Vector3 at,
                Vector3 euler = {0, 0, 0}) {
  return part(w, name, parent, Mesh::box(size), color, at, euler);
}

constexpr Color kDark{0.12f, 0.12f, 0.14f, 1};
constexpr Color kSteel{0.45f, 0.46f, 0.5f, 1};
constexpr Color kGlass{0.18f, 0.24f, 0.32f, 1};
constexpr Color kTyre{0.07f, 0.07f, 0.08f, 1};
constexpr Color kSkin{0.85f, 0.66f, 0.5f, 1};
constexpr Color kForkYellow{0.95f, 0.72f, 0.08f, 1};

void robot_look(World& w, GameObject& m, Color paint) {
  box(w, "Torso", m, {1.2f, 1.1f, 0.7f}, paint, {0, 1.9f, 0});
  box(w, "Chest", m, {0.7f, 0.4f, 0.1f}, kGlass, {0, 2.05f, 0.36f});
  box(w, "Head", m, {0.6f, 0.5f, 0.55f}, kSteel, {0, 2.75f, 0});
  box(w, "Visor", m, {0.5f, 0.14f, 0.05f}, Color{0.3f, 0.85f, 1.0f, 1}, {0, 2.8f, 0.28f});
  for (const float side : {-1.0f, 1.0f}) {
    box(w, "Arm", m, {0.3f, 1.1f, 0.3f}, kSteel, {side * 0.8f, 1.8f, 0});
    box(w, "Shoulder", m, {0.45f, 0.35f, 0.5f}, paint, {side * 0.78f, 2.35f, 0});
    box(w, "Leg", m, {0.38f, 1.3f, 0.4f}, kSteel, {side * 0.32f, 0.7f, 0});
    box(w, "Foot", m, {0.42f, 0.16f, 0.6f}, kDark, {side * 0.32f, 0.08f, 0.08f});
    // Cylinders are made standing along y; 90 degrees about z lays the axle along x, as for the
    // wheels of the other looks.
    part(w, "WheelOnBack", m, Mesh::cylinder(0.35f, 0.2f, 16), kTyre, {side * 0.45f, 1.9f, -0.45f}, {0, 0, 90});
  }
}

// The model's origin is on the ground below the fuselage: wheels of radius 0.45 are centred at
// 0.45, and the fuselage axis is at 1.9. vehicle() lowers the model by that same 1.9, so a change
// of the axis height here must be made there too. The fuselage, 9 long and turned along z, ends at
// 4.5, where the nose sphere is centred.
void plane_look(World& w, GameObject& m, Color paint) {
  part(w, "Fuselage", m, Mesh::cylinder(0.8f, 9.0f, 16), paint, {0, 1.9f, 0}, {90, 0, 0});
  part(w, "Nose", m, Mesh::sphere(0.8f, 16), paint, {0, 1.9f, 4.5f});
  box(w, "Cockpit", m, {0.9f, 0.5f, 1.6f}, kGlass, {0, 2.65f, 2.6f});
  box(w, "Wing", m, {11.0f, 0.18f, 2.0f}, paint, {0, 1.8f, 0.6f});
  box(w, "Tailplane", m, {4.0f, 0.14f, 1.1f}, paint, {0, 2.1f, -4.0f});
  box(w, "Fin", m, {0.14f, 1.6f, 1.3f}, Color{0.85f, 0.12f, 0.1f, 1}, {0, 2.9f, -4.0f});
  // The hub is turned 90 degrees about x, so its local y runs along the plane's length. The blades
  // are its children: both are thin in that local y and long in x or z, which makes an upright
  // cross facing forward that turns along with the hub.
  GameObject& hub = part(w, "Propeller", m, Mesh::cylinder(0.18f, 0.3f, 12), kDark, {0, 1.9f, 5.35f}, {90, 0, 0});
  box(w, "Blade", hub, {2.6f, 0.05f, 0.18f}, kDark, {0, 0, 0});
  box(w, "Blade", hub, {0.18f, 0.05f, 2.6f}, kDark, {0, 0, 0});
  auto& spin = hub.add<game::Rotate>();
  spin.rot_y = 900.0f;
  // One wheel under the nose and two beside the body. A strut's centre is 0.6 above its wheel's,
  // so with a length of 1 it runs from 0.55 to 1.55.
  for (const Vector3 at : {Vector3{0, 0.45f, 3.4f}, Vector3{-1.6f, 0.45f, 0.2f}, Vector3{1.6f, 0.45f, 0.2f}}) {
    box(w, "Strut", m, {0.12f, 1.0f, 0.12f}, kSteel, at + Vector3{0, 0.6f, 0});
    part(w, "Wheel", m, Mesh::cylinder(0.45f, 0.25f, 16), kTyre, at, {0, 0, 90});
  }
}

// Takes no paint: a forklift has fixed colours whatever the level asks for. The origin is on the
// ground, with wheels of radius 0.38 centred at 0.38; the roof posts start at 1.4, the top of the
// body, and end at 3.0 in the roof.
void forklift_look(World& w, GameObject& m) {
  box(w, "Body", m, {1.6f, 1.0f, 2.4f}, kForkYellow, {0, 0.9f, -0.2f});
  box(w, "Counterweight", m, {1.6f, 0.8f, 0.5f}, kDark, {0, 0.9f, -1.5f});
  box(w, "Seat", m, {0.6f, 0.2f, 0.6f}, kDark, {0, 1.5f, -0.4f});
  for (const float side : {-1.0f, 1.0f}) {
    box(w, "RoofPost", m, {0.08f, 1.6f, 0.08f}, kDark, {side * 0.7f, 2.2f, 0.6f});
    box(w, "RoofPost", m, {0.08f, 1.6f, 0.08f}, kDark, {side * 0.7f, 2.2f, -1.0f});
    box(w, "Mast", m, {0.12f, 2.8f, 0.12f}, kSteel, {side * 0.45f, 1.6f, 1.05f});
  }
  box(w, "Roof", m, {1.5f, 0.08f, 1.7f}, kDark, {0, 3.0f, -0.2f});
  for (const float side : {-1.0f, 1.0f})
    for (const float z : {0.8f, -1.2f}) part(w, "Wheel", m, Mesh::cylinder(0.38f, 0.3f, 16), kTyre, {side * 0.75f, 0.38f, z}, {0, 0, 90});
}

void add_car_body(GameObject& o, Vector3 size, float mass) {
  auto& body = o.add<engine::Rigidbody>();
  body.mass = mass;
  auto& box_collider = o.add<engine::BoxCollider>();
  box_collider.size = size;
  box_collider.center = {0.0f, size.y * 0.5f + 0.35f, 0.0f};
}

// The key is the name the registry holds for the type, not the C++ name. A type that is not
// registered is left out without an error, and component() then returns null for it. If two types
// had one name, emplace would keep the first.
template <class T>
void add_entry(std::map<std::string, ComponentAdder, std::less<>>& table) {
  const engine::TypeInfo* info = engine::Registry::get().find<T>();
  if (!info) return;
  table.emplace(info->name(), [](GameObject& o) -> engine::Component& { return o.add<T>(); });
}

// Built once, on the first lookup, and never refreshed: types must be registered before that, or
// they stay unknown for the whole run. A new level component needs both its registration and a
// line here. The order of the lines does not matter, since the map sorts by name.
const std::map<std::string, ComponentAdder, std::less<>>& components() {
  static const auto table = [] {
    std::map<std::string, ComponentAdder, std::less<>> t;
    add_entry<engine::MeshRenderer>(t);
    add_entry<engine::AudioSource>(t);
    add_entry<engine::Text>(t);
    add_entry<engine::Image>(t);
    // What the level folder's components drive: barriers and cut-scenes an animator, pedestrians
    // and the landing gear a clip player, mirrors their cameras, the clear-air zone a fog filter.
    add_entry<engine::Canvas>(t);
    add_entry<engine::Animator>(t);
    add_entry<engine::Animation>(t);
    add_entry<engine::Camera>(t);
    add_entry<platform::FogAndSmokeFilter>(t);
    add_entry<game::Rotate>(t);
    add_entry<TriggerCall>(t);
    add_entry<game::LevelInitializer>(t);
    add_entry<game::LevelArchitechture>(t);
    add_entry<game::ShootModeParkingHandler>(t);
    add_entry<game::StartEnemy>(t);
    add_entry<game::Blast_effect>(t);
    add_entry<game::CameraChanger>(t);
    add_entry<game::CarCamTriger>(t);
    add_entry<game::CutSceneHandler>(t);
    add_entry<game::CutsceneTweener>(t);
    add_entry<game::Cutscenes>(t);
    add_entry<game::DayNightManager>(t);
    add_entry<game::Demo_material>(t);
    add_entry<game::Distructable>(t);
    add_entry<game::EnvironmentSwitch>(t);
    add_entry<game::FollowCamera>(t);
    add_entry<game::ForkLifterCamTriger>(t);
    add_entry<game::FrameCount>(t);
    add_entry<game::LightAnimation>(t);
    add_entry<game::MirrorReflection>(t);
    add_entry<game::Mirrors>(t);
    add_entry<game::OnOff>(t);
    add_entry<game::ReflectionCameraControl>(t);
    add_entry<game::RingColectingHelp>(t);
    add_entry<game::RunWay_Lights_Handler>(t);
    add_entry<game::SciFiOffSet>(t);
    add_entry<game::SlowDownTriger>(t);
    add_entry<game::StartingCutscene>(t);
    add_entry<game::TextureOffSet>(t);
    add_entry<game::TiltHelp>(t);
    add_entry<game::WaterFall_Texture>(t);
    add_entry<game::bowling_effect>(t);
    add_entry<game::explosionForce>(t);
    add_entry<game::slowmo_effect>(t);
    add_entry<game::turncameraon>(t);
    add_entry<game::AddCoins>(t);
    add_entry<game::AddHealth>(t);
    add_entry<game::AirplaneCollisionForce_Detector>(t);
    add_entry<game::AirportLevelFail>(t);
    add_entry<game::ArrowLookAt>(t);
    add_entry<game::BarrierControl>(t);
    add_entry<game::BoxFallTrigger>(t);
    add_entry<game::BoxPickUpTriger>(t);
    add_entry<game::CharacterAnimScript>(t);
    add_entry<game::CheckPoint>(t);
    add_entry<game::CheckPointDestroy>(t);
    add_entry<game::CheckPoint_Respawn>(t);
    add_entry<game::FinishPointHandler>(t);
    add_entry<game::ForkLiftOperator>(t);
    add_entry<game::ForkLifterParkingTriger>(t);
    add_entry<game::ForklifterTrigger>(t);
    add_entry<game::GetCheckPoint>(t);
    add_entry<game::LevelCompleteHandler>(t);
    add_entry<game::LevelFailCrash>(t);
    add_entry<game::LevelFailTrigger>(t);
    add_entry<game::NosPickup>(t);
    add_entry<game::Opponent_Ring_Counter>(t);
    add_entry<game::RingCollisionEnabler>(t);
    add_entry<game::Rings_Calculator_AQ>(t);
    add_entry<game::TimeScript>(t);
    add_entry<game::TotalCheckPoints>(t);
    add_entry<game::Total_Rings_Count>(t);
    add_entry<game::TrafficAI>(t);
    add_entry<game::TrafficControlScript>(t);
    add_entry<game::TyreOpenTriger>(t);
    add_entry<game::VehicleParking_Handler>(t);
    add_entry<game::WaterHitTriger>(t);
    add_entry<game::dummyPlaneActive>(t);
    add_entry<game::truckAnimScript>(t);
    return t;
  }();
  return table;
}

}  // namespace

// Leaves `out` untouched for an unknown name, so a caller can put a default in it beforehand.
bool material_color(std::string_view material, Color& out) {
  const auto it = palette().find(material);
  if (it == palette().end()) return false;
  out = it->second;
  return true;
}

bool is_shape(std::string_view s) {
  for (const std::string_view k : kShapes)
    if (s == k) return true;
  return false;
}

// Call it after the object's rotation is set, because a ring adds its own turn to what it finds.
// Branches that finish their own collider, or want none, return early; box, cylinder and sphere
// fall through to the box collider at the end.
void shape(World& w, GameObject& o, std::string_view s, const Vector3& size, Color color, bool solid) {
  auto& r = o.add<engine::MeshRenderer>();
  r.set_shared_material(level_material(w, color));
  const SizeKey key = size_key(s, size);
  if (s == "ground" || s == "water") {
    // Only x and z shape the plane. The height is still part of the key, so grounds that differ in
    // y alone get separate but equal meshes.
    r.mesh = shared_mesh(key, [&] { return Mesh::plane(size.x, size.z); });
    if (solid) {
      // Colliders need their own triangle type, so it has a second cache under the same key. The
      // mesh is shared as const, since many colliders point at it.
      static std::map<SizeKey, std::shared_ptr<const engine::TriangleMesh>> planes;
      auto it = planes.find(key);
      if (it == planes.end()) it = planes.emplace(key, engine::MeshCollider::plane(size.x, size.z)).first;
      o.add<engine::MeshCollider>().mesh = it->second;
    }
    return;
  }
  if (s == "wedge") {
    r.mesh = shared_mesh(key, [&] { return Mesh::wedge(size); });
    if (solid) {
      // A ramp is static ground: its own triangles as the collider.
      auto tri = std::make_shared<engine::TriangleMesh>();
      // Copied from the drawn mesh, so what a wheel touches matches what is seen; a box collider
      // would put a wall at the foot of the slope.
      tri->vertices = r.mesh->vertices;
      tri->indices = r.mesh->indices;
      o.add<engine::MeshCollider>().mesh = std::move(tri);
    }
    return;
  }
  if (s == "cylinder") {
    // x is the diameter and y the height; z does not affect the look. The collider below still
    // uses all three: size {2, 3, 2} gives a radius of 1 and a height of 3 inside a 2 by 3 by 2
    // box, so z should equal x for the two to agree.
    r.mesh = shared_mesh(key, [&] { return Mesh::cylinder(size.x * 0.5f, size.y, 20); });
  } else if (s == "sphere") {
    r.mesh = shared_mesh(key, [&] { return Mesh::sphere(size.x * 0.5f, 16); });
  } else if (s == "spot") {
    // Always 0.04 thick whatever y says, and it returns before the collider, so vehicles drive
    // over it even when `solid` is set.
    r.mesh = shared_mesh(key, [&] { return Mesh::box({size.x, 0.04f, size.z}); });
    return;
  } else if (s == "ring") {
    // An upright hoop across the way (+z): a short wide cylinder turned to face it.
    r.mesh = shared_mesh(key, [&] { return Mesh::cylinder(size.x * 0.5f, 0.3f, 24); });
    // Added to the present angles so that a heading given in the level is kept: {0, 90, 0} becomes
    // {90, 90, 0}. Setting the rotation afterwards would lay the hoop flat. The whole object
    // turns, so a collider put on it turns as well.
    o.transform().set_local_euler_angles(o.transform().local_euler_angles() + Vector3{90, 0, 0});
    return;
  } else if (s == "coin") {
    // A fixed size: radius 0.5, thickness 0.12. The level's size only enters the key.
    r.mesh = shared_mesh(key, [] { return Mesh::cylinder(0.5f, 0.12f, 16); });
    return;
  } else {
    r.mesh = shared_mesh(key, [&] { return Mesh::box(size); });
  }
  if (solid) o.add<engine::BoxCollider>().size = size;
}

// Must list the same kinds as the branches of vehicle(). A kind without a branch there would get
// the tag and a "Model" child but no body, no controller and an empty look function.
bool is_vehicle(std::string_view k) {
  for (const char* v : {"car", "truck", "atv", "bike", "robot", "plane", "forklift"})
    if (k == v) return true;
  return false;
}

void vehicle(World& w, GameObject& o, std::string_view kind, Color paint) {
  o.set_tag("Player");
  // The child exists at once, though still empty, so that its position can be set below before the
  // parts are made.
  GameObject& look = w.create("Model", &o);
  // The look's parts are made when the vehicle is first shown: a scene holds every level's
  // vehicles, and most of them are never driven in a scene load.
  std::function<void(World&, GameObject&)> parts;
  // The look function outlives this call, so it captures an owned copy of the kind, and the paint
  // by value. The world and the model object come in as arguments when it runs.
  const std::string k(kind);
  if (kind == "car" || kind == "atv") {
    add_car_body(o, kind == "car" ? Vector3{2.0f, 1.3f, 4.4f} : Vector3{1.5f, 1.0f, 2.4f}, 1.0f);
    o.add<platform::CarController>();
    parts = [k, paint](World& world, GameObject& m) { models::vehicle(world, m, k, paint); };
  } else if (kind == "truck") {
    add_car_body(o, {2.2f, 1.8f, 5.6f}, 3.0f);
    o.add<platform::CarController>().top_speed = 20.0f;
    parts = [paint](World& world, GameObject& m) {
      models::vehicle(world, m, "truck", paint);
      // Set after the model is built, so that this scale stands whatever the builder left on the
      // object.
      m.transform().set_local_scale(Vector3{1.0f});
    };
  } else if (kind == "forklift") {
    add_car_body(o, {1.6f, 1.4f, 3.0f}, 2.0f);
    auto& car = o.add<platform::CarController>();
    car.top_speed = 10.0f;
    parts = [](World& world, GameObject& m) { forklift_look(world, m); };
  } else if (kind == "bike") {
    o.add<engine::Rigidbody>();
    // The bike does not use add_car_body(), but its box also starts 0.35 above the origin: centre
    // 0.85, height 1.0.
    auto& c = o.add<engine::BoxCollider>();
    c.size = {0.6f, 1.0f, 2.0f};
    c.center = {0.0f, 0.85f, 0.0f};
    o.add<platform::MotorbikeController>();
    parts = [paint](World& world, GameObject& m) { models::vehicle(world, m, "motorbike", paint); };
  } else if (kind == "robot") {
    // A body, so that it walks on the ground and the triggers it enters see it.
    o.add<engine::Rigidbody>().freeze_rotation = true;
    // Rotation is frozen on the body so that contacts cannot tip the upright capsule over.
    auto& capsule = o.add<engine::CapsuleCollider>();
    capsule.center = {0.0f, 1.0f, 0.0f};
    o.add<platform::CharacterRig>().kind = platform::RigKind::WalkingRobot;
    parts = [paint](World& world, GameObject& m) { robot_look(world, m, paint); };
  } else if (kind == "plane") {
    o.add<engine::Rigidbody>();
    // Centred on the body's origin, unlike the car boxes: 3 high, it reaches 1.5 down, while the
    // drawn wheels touch the ground at 1.9 down.
    auto& c = o.add<engine::BoxCollider>();
    c.size = {10.0f, 3.0f, 12.0f};
    o.add<platform::AeroplaneController>();
    parts = [paint](World& world, GameObject& m) { plane_look(world, m, paint); };
    // The body stands on its gear with its centre 1.9 m up; the model is drawn from the ground.
    look.transform().set_local_position({0.0f, -1.9f, 0.0f});
  }
  // Hands over the function without running it; "Model" has no parts until WheelLook calls it.
  o.add<WheelLook>().parts = std::move(parts);
}

// Only the look: no collider, body, tag or controller, which are left to the caller. The origin is
// at the feet: legs reach from 0 to 0.82, the body starts just above, and the head ends at 2.08.
void person(World& w, GameObject& o, Color clothes) {
  // Every figure is made of the same four meshes.
  static const engine::MeshRef body = engine::make_mesh(Mesh::box({0.55f, 0.75f, 0.3f}));
  static const engine::MeshRef head = engine::make_mesh(Mesh::sphere(0.3f, 12));
  static const engine::MeshRef leg = engine::make_mesh(Mesh::box({0.2f, 0.82f, 0.22f}));
  static const engine::MeshRef arm = engine::make_mesh(Mesh::box({0.16f, 0.7f, 0.18f}));
  GameObject& m = w.create("Model", &o);
  part(w, "Body", m, body, clothes, {0, 1.2f, 0});
  part(w, "Head", m, head, kSkin, {0, 1.78f, 0});
  for (const float side : {-1.0f, 1.0f}) {
    part(w, "Leg", m, leg, kDark, {side * 0.14f, 0.41f, 0});
    part(w, "Arm", m, arm, clothes, {side * 0.37f, 1.2f, 0});
  }
}

// The pointer leads into the static table, which never changes once built, so it may be kept. Null
// means that the name is unknown or its type was not registered when the table was made.
const ComponentAdder* component(std::string_view registered_name) {
  const auto& t = components();
  const auto it = t.find(registered_name);
  return it == t.end() ? nullptr : &it->second;
}

// Sorted by name, as the map is, and without the types add_entry() skipped.
std::vector<std::string> component_names() {
  std::vector<std::string> out;
  for (const auto& [name, adder] : components()) out.push_back(name);
  return out;
}

}  // namespace content::kit
