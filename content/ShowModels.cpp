/*
 * Builds show models and scenery out of primitive meshes. Each builder places its pieces through
 * `part`, directly or by way of `box`, as child objects in the local space of the object it is
 * given, so moving or turning that object carries the whole model. `vehicle` and `gun` pick a
 * builder by kind. Nothing is cleared beforehand: a second call on the same object adds a second
 * set of pieces.
 */
#include "content/ShowModels.h"

#include <memory>
#include <string>

#include "engine/anim/MeshRenderer.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content::models {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Vector3;
using engine::World;

// Fixed colours shared by the models; only the painted panels of a vehicle take the caller's
// colour.
constexpr Color kTyre{0.07f, 0.07f, 0.08f, 1};
constexpr Color kRim{0.75f, 0.76f, 0.8f, 1};
constexpr Color kGlass{0.18f, 0.24f, 0.32f, 1};
constexpr Color kSteel{0.32f, 0.33f, 0.36f, 1};
constexpr Color kDark{0.12f, 0.12f, 0.14f, 1};
constexpr Color kLamp{1.0f, 0.95f, 0.7f, 1};
constexpr Color kTail{0.8f, 0.08f, 0.06f, 1};
constexpr Color kWood{0.45f, 0.28f, 0.15f, 1};

GameObject& part(World& w, const char* name, GameObject& parent, Mesh mesh, Color color, Vector3 at,
                 Vector3 euler = {0, 0, 0}) {
  GameObject& o = w.create(name, &parent);
  o.transform().set_local_position(at);
  o.transform().set_local_euler_angles(euler);
  auto& r = o.add<engine::MeshRenderer>();
  r.mesh = engine::make_mesh(std::move(mesh));
  // Each piece gets a material of its own, so recolouring one leaves the others as they are.
  auto m = std::make_shared<engine::Material>("Standard", std::string(name));
  m->set_color("_Color", color);
  r.set_shared_material(m);
  return o;
}

GameObject& box(World& w, const char* name, GameObject& parent, Vector3 size, Color color, Vector3 at,
                Vector3 euler = {0, 0, 0}) {
  return part(w, name, parent, Mesh::box(size), color, at, euler);
}

// A wheel on an axle along x: the tyre and a rim on its outer face.
void wheel(World& w, GameObject& parent, Vector3 at, float radius, float width) {
  // A cylinder stands along y, so a quarter turn about z lays it along the axle. The rim is a
  // child of the tyre and inherits that turn. Being 5% wider, it shows past both faces: on a tyre
  // 0.34 wide it is 0.357, or 0.0085 out on each side.
  GameObject& tyre = part(w, "Wheel", parent, Mesh::cylinder(radius, width, 20), kTyre, at, {0, 0, 90});
  part(w, "Rim", tyre, Mesh::cylinder(radius * 0.55f, width * 1.05f, 16), kRim, {0, 0, 0});
}

void four_wheels(World& w, GameObject& model, float x, float z_front, float z_back, float radius, float width) {
  // The wheel's centre is set at a height of `radius`, which puts the bottom of the tyre at y 0
  // whatever its size.
  for (const float side : {-1.0f, 1.0f})
    for (const float z : {z_front, z_back}) wheel(w, model, {side * x, radius, z}, radius, width);
}

void lights(World& w, GameObject& model, float x, float y, float z_front, float z_back) {
  for (const float side : {-1.0f, 1.0f}) {
    // `z_front` and `z_back` should lie just outside the bodywork, or the lamps sink into it. The
    // car's body ends at 2.2 and its lamps sit at 2.21, 0.05 deep, so they stand out by 0.035.
    box(w, "Headlight", model, {0.35f, 0.18f, 0.05f}, kLamp, {side * x, y, z_front});
    box(w, "Taillight", model, {0.35f, 0.15f, 0.05f}, kTail, {side * x, y, z_back});
  }
}

void car(World& w, GameObject& m, Color paint) {
  box(w, "Body", m, {2.0f, 0.7f, 4.4f}, paint, {0, 0.75f, 0});
  // Its bottom, 1.4 - 0.3 = 1.1, meets the top of the body, 0.75 + 0.35 = 1.1. A change to either
  // height has to move the other box.
  box(w, "Cabin", m, {1.7f, 0.6f, 2.2f}, paint, {0, 1.4f, -0.3f});
  box(w, "Windscreen", m, {1.6f, 0.5f, 0.06f}, kGlass, {0, 1.38f, 0.82f}, {-25, 0, 0});
  for (const float side : {-1.0f, 1.0f})
    box(w, "Window", m, {0.04f, 0.42f, 1.8f}, kGlass, {side * 0.86f, 1.42f, -0.3f});
  box(w, "Bumper", m, {2.04f, 0.25f, 0.2f}, kDark, {0, 0.5f, 2.25f});
  box(w, "Bumper", m, {2.04f, 0.25f, 0.2f}, kDark, {0, 0.5f, -2.25f});
  lights(w, m, 0.7f, 0.85f, 2.21f, -2.21f);
  four_wheels(w, m, 1.0f, 1.4f, -1.4f, 0.42f, 0.34f);
}

// Low and long, with a wing at the back.
void sports(World& w, GameObject& m, Color paint) {
  box(w, "Body", m, {2.0f, 0.55f, 4.6f}, paint, {0, 0.62f, 0});
  box(w, "Cabin", m, {1.6f, 0.45f, 1.8f}, kGlass, {0, 1.1f, -0.4f});
  box(w, "Roof", m, {1.5f, 0.08f, 1.3f}, paint, {0, 1.36f, -0.5f});
  box(w, "Wing", m, {1.9f, 0.08f, 0.4f}, kDark, {0, 1.2f, -2.1f});
  // The posts span y 0.825 to 1.175, from inside the body (top 0.895) to inside the wing (bottom
  // 1.16), so no gap shows at either end.
  for (const float side : {-1.0f, 1.0f}) box(w, "WingPost", m, {0.08f, 0.35f, 0.1f}, kDark, {side * 0.7f, 1.0f, -2.1f});
  box(w, "Splitter", m, {2.04f, 0.12f, 0.3f}, kDark, {0, 0.36f, 2.3f});
  lights(w, m, 0.7f, 0.7f, 2.31f, -2.31f);
  four_wheels(w, m, 1.0f, 1.5f, -1.5f, 0.4f, 0.36f);
}

void truck(World& w, GameObject& m, Color paint) {
  // Set on the model object, this scales the pieces added below too, and replaces any scale the
  // caller gave it. The 5.6 chassis comes out 4.76 long; scaling about the origin leaves the tyres
  // on y 0.
  m.transform().set_local_scale(Vector3{0.85f});  // the same size on the stand as the others
  box(w, "Chassis", m, {2.2f, 0.35f, 5.6f}, kDark, {0, 0.75f, 0});
  box(w, "Cab", m, {2.2f, 1.5f, 1.8f}, paint, {0, 1.65f, 1.8f});
  box(w, "Windscreen", m, {2.0f, 0.7f, 0.06f}, kGlass, {0, 1.95f, 2.71f});
  box(w, "Bed", m, {2.2f, 0.15f, 3.4f}, kSteel, {0, 1.0f, -1.05f});
  for (const float side : {-1.0f, 1.0f})
    box(w, "BedSide", m, {0.12f, 0.7f, 3.4f}, paint, {side * 1.04f, 1.4f, -1.05f});
  box(w, "Tailgate", m, {2.2f, 0.7f, 0.12f}, paint, {0, 1.4f, -2.7f});
  box(w, "Cargo", m, {1.2f, 0.8f, 1.2f}, kWood, {0, 1.5f, -1.3f}, {0, 20, 0});
  lights(w, m, 0.8f, 1.2f, 2.71f, -2.77f);
  for (const float side : {-1.0f, 1.0f})
    for (const float z : {1.8f, -0.6f, -1.9f}) wheel(w, m, {side * 1.1f, 0.55f, z}, 0.55f, 0.42f);
}

void atv(World& w, GameObject& m, Color paint) {
  box(w, "Frame", m, {1.0f, 0.3f, 2.2f}, kDark, {0, 0.75f, 0});
  box(w, "FrontRack", m, {1.5f, 0.25f, 0.8f}, paint, {0, 1.05f, 0.85f});
  box(w, "RearRack", m, {1.5f, 0.25f, 0.8f}, paint, {0, 1.05f, -0.85f});
  box(w, "Tank", m, {0.7f, 0.35f, 0.6f}, paint, {0, 1.15f, 0.25f});
  box(w, "Seat", m, {0.55f, 0.2f, 0.9f}, kDark, {0, 1.22f, -0.35f});
  box(w, "Column", m, {0.12f, 0.55f, 0.12f}, kSteel, {0, 1.4f, 0.55f}, {-20, 0, 0});
  box(w, "Handlebar", m, {1.1f, 0.08f, 0.08f}, kSteel, {0, 1.65f, 0.45f});
  // A single lamp in the middle, so `lights`, which places pairs, is not used. The front rack ends
  // at z 1.25, just behind it.
  box(w, "Headlight", m, {0.4f, 0.16f, 0.05f}, kLamp, {0, 1.05f, 1.26f});
  // Fat tyres, far apart for its size.
  four_wheels(w, m, 0.85f, 0.85f, -0.85f, 0.45f, 0.5f);
}

void motorbike(World& w, GameObject& m, Color paint) {
  // Both wheels sit at x 0, one behind the other, so `four_wheels` does not fit. They share a
  // radius to keep the bike level; the rear tyre is wider.
  wheel(w, m, {0, 0.48f, 1.1f}, 0.48f, 0.16f);
  wheel(w, m, {0, 0.48f, -1.05f}, 0.48f, 0.2f);
  box(w, "Frame", m, {0.22f, 0.25f, 1.9f}, kSteel, {0, 0.8f, 0}, {8, 0, 0});
  box(w, "Engine", m, {0.4f, 0.4f, 0.55f}, kDark, {0, 0.7f, -0.05f});
  box(w, "Tank", m, {0.45f, 0.3f, 0.7f}, paint, {0, 1.18f, 0.3f});
  box(w, "Seat", m, {0.36f, 0.14f, 0.8f}, kDark, {0, 1.13f, -0.45f});
  box(w, "Fairing", m, {0.5f, 0.45f, 0.3f}, paint, {0, 1.2f, 0.8f}, {-20, 0, 0});
  box(w, "Fork", m, {0.08f, 0.8f, 0.08f}, kSteel, {0, 0.9f, 1.0f}, {-22, 0, 0});
  box(w, "Handlebar", m, {0.8f, 0.06f, 0.06f}, kSteel, {0, 1.35f, 0.72f});
  box(w, "Headlight", m, {0.2f, 0.16f, 0.05f}, kLamp, {0, 1.2f, 0.96f});
  box(w, "Exhaust", m, {0.1f, 0.1f, 0.9f}, kRim, {0.25f, 0.55f, -0.6f});
}

}  // namespace

// The comparison is exact and case-sensitive, so "Truck" or an empty kind ends up as a car.
void vehicle(World& w, GameObject& model, std::string_view kind, Color paint) {
  if (kind == "truck")
    truck(w, model, paint);
  else if (kind == "atv")
    atv(w, model, paint);
  else if (kind == "motorbike")
    motorbike(w, model, paint);
  else if (kind == "sports")
    sports(w, model, paint);
  else
    car(w, model, paint);
}

void gun(World& w, GameObject& m, std::string_view kind) {
  const Color metal{0.22f, 0.23f, 0.26f, 1}, grip{0.1f, 0.1f, 0.11f, 1};
  if (kind == "rifle") {
    box(w, "Receiver", m, {1.4f, 0.32f, 0.22f}, metal, {0, 0, 0});
    // The quarter turn about z points the cylinder along x. It starts at 1.4 - 0.75 = 0.65, inside
    // the receiver that ends at 0.7, so the two join without a gap. The other barrels overlap
    // their bodies in the same way.
    part(w, "Barrel", m, Mesh::cylinder(0.05f, 1.5f, 12), metal, {1.4f, 0.06f, 0}, {0, 0, 90});
    box(w, "Stock", m, {1.0f, 0.34f, 0.18f}, kWood, {-1.15f, -0.08f, 0}, {0, 0, 8});
    box(w, "Magazine", m, {0.2f, 0.55f, 0.14f}, grip, {0.3f, -0.4f, 0}, {0, 0, -10});
    box(w, "Grip", m, {0.18f, 0.45f, 0.14f}, grip, {-0.35f, -0.35f, 0}, {0, 0, 15});
    part(w, "Scope", m, Mesh::cylinder(0.09f, 0.8f, 12), grip, {0.1f, 0.3f, 0}, {0, 0, 90});
  } else if (kind == "shotgun") {
    box(w, "Receiver", m, {0.9f, 0.3f, 0.22f}, metal, {0, 0, 0});
    part(w, "Barrel", m, Mesh::cylinder(0.08f, 1.7f, 12), metal, {1.25f, 0.07f, 0}, {0, 0, 90});
    part(w, "Pump", m, Mesh::cylinder(0.11f, 0.6f, 12), kWood, {0.9f, -0.08f, 0}, {0, 0, 90});
    box(w, "Stock", m, {1.1f, 0.32f, 0.18f}, kWood, {-0.95f, -0.1f, 0}, {0, 0, 10});
  } else if (kind == "smg") {
    box(w, "Body", m, {1.1f, 0.35f, 0.22f}, metal, {0, 0, 0});
    part(w, "Barrel", m, Mesh::cylinder(0.05f, 0.5f, 12), metal, {0.75f, 0.05f, 0}, {0, 0, 90});
    box(w, "Magazine", m, {0.16f, 0.75f, 0.13f}, grip, {0.2f, -0.5f, 0});
    box(w, "Grip", m, {0.18f, 0.45f, 0.14f}, grip, {-0.3f, -0.35f, 0}, {0, 0, 15});
    box(w, "Stock", m, {0.6f, 0.1f, 0.08f}, metal, {-0.8f, 0, 0});
  } else {
    box(w, "Slide", m, {0.9f, 0.24f, 0.18f}, metal, {0, 0.12f, 0});
    box(w, "Frame", m, {0.75f, 0.14f, 0.16f}, grip, {0.05f, -0.05f, 0});
    box(w, "Grip", m, {0.22f, 0.55f, 0.16f}, grip, {-0.28f, -0.35f, 0}, {0, 0, 12});
    // Reaches from 0.43 to 0.49 while the slide ends at 0.45, so a short ring of it shows at the
    // front.
    part(w, "Muzzle", m, Mesh::cylinder(0.05f, 0.06f, 12), kDark, {0.46f, 0.12f, 0}, {0, 0, 90});
  }
}

void stand(World& w, GameObject& parent, float radius, Color color) {
  // Half the height of 0.2 is 0.1, so a centre at -0.1 brings the top to y 0, where the models'
  // wheels stand.
  part(w, "Stand", parent, Mesh::cylinder(radius, 0.2f, 48), color, {0, -0.1f, 0});
  // Slightly wider and lower: it spans -0.21 to -0.11, leaving the top face clear and showing as a
  // band around the side.
  part(w, "StandRim", parent, Mesh::cylinder(radius * 1.04f, 0.1f, 48), Color{0.9f, 0.7f, 0.15f, 1}, {0, -0.16f, 0});
}

void light(World& w, GameObject& parent, float pitch, float yaw, float intensity) {
  GameObject& o = w.create("Lamp", &parent);
  // A directional light shines the same from anywhere, so only its angles are set.
  o.transform().set_local_euler_angles({pitch, yaw, 0});
  auto& l = o.add<engine::Light>();
  l.type = engine::LightType::Directional;
  l.intensity = intensity;
  l.color = {1.0f, 0.97f, 0.92f, 1};
}

void city(World& w, GameObject& parent) {
  const Color walls[] = {{0.78f, 0.74f, 0.66f, 1}, {0.55f, 0.62f, 0.74f, 1}, {0.76f, 0.45f, 0.38f, 1},
                         {0.86f, 0.86f, 0.88f, 1}, {0.5f, 0.55f, 0.5f, 1}};
  // Its top lies at 0.02, just above a ground plane at y 0, so the two do not flicker through each
  // other.
  part(w, "Road", parent, Mesh::box({10, 0.02f, 80}), Color{0.22f, 0.22f, 0.25f, 1}, {0, 0.01f, 8});
  for (int i = 0; i < 9; ++i) {
    const float z = -16.0f + 8.0f * static_cast<float>(i);
    // The remainder varies the heights without random numbers, so the street is the same at each
    // build: 8, 18, 28, 13, 23, then again from 8.
    const float h = 8.0f + static_cast<float>((i * 7) % 5) * 5.0f;
    box(w, "Building", parent, {8, h, 6.5f}, walls[i % 5], {-12.0f - static_cast<float>(i % 2) * 3.0f, h * 0.5f, z});
    // The back row is 12 taller so that it shows over the front one, and its colour is two steps
    // on so that a pair never matches. Half the height as y puts the base on the ground.
    box(w, "Building", parent, {9, h + 12.0f, 7}, walls[(i + 2) % 5], {-26.0f, (h + 12.0f) * 0.5f, z + 3.0f});
  }
}

void mountains(World& w, GameObject& parent) {
  const Color rock[] = {{0.42f, 0.48f, 0.42f, 1}, {0.5f, 0.52f, 0.46f, 1}, {0.36f, 0.44f, 0.4f, 1}};
  for (int i = 0; i < 7; ++i) {
    const float z = -40.0f + 22.0f * static_cast<float>(i);
    const float r = 18.0f + static_cast<float>((i * 5) % 3) * 7.0f;
    // The centre is sunk by 0.35 of the radius, so only a rounded cap rises above y 0: a radius of
    // 18 gives a peak at 11.7, and 32 gives 20.8.
    part(w, "Mountain", parent, Mesh::sphere(r, 20), rock[i % 3], {-60.0f - static_cast<float>(i % 2) * 15.0f, -r * 0.35f, z});
  }
}

void ground(World& w, GameObject& parent, float size, Color color) {
  part(w, "Ground", parent, Mesh::plane(size, size), color, {0, 0, 0});
}

}  // namespace content::models
