/*
 * Builds a drivable scene out of primitives and keeps its HUD up to date. The builder is only
 * registered up front; when it runs it makes the surroundings, the car, the camera and the canvas
 * in that order, because later parts take pointers to earlier ones: the camera follows the car,
 * the touch panel holds the camera, and the HUD reads the car. From then on DemoHud works frame by
 * frame, turning the car's speed into text and sound.
 */
#include "content/DemoScene.h"

#include <cmath>
#include <cstdio>

#include "engine/anim/MeshRenderer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/Registry.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "platform/vehicles/CarCamera.h"
#include "platform/vehicles/CarController.h"
#include "platform/vehicles/CarTouchPanel.h"

namespace content {

namespace {

// Reached by name from scripts and the inspector.
const engine::Registration<DemoHud> registration("DemoHud", [](auto& t) {
  // The strings are the names seen from outside. They do not follow the C++ members, so renaming a
  // member leaves scripts working, while changing a string breaks them.
  t.field("car", &DemoHud::car)
      .field("speed_text", &DemoHud::speed_text)
      .field("engine_sound", &DemoHud::engine_sound)
      .op("reset_car", &DemoHud::reset_car);
});

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;
using engine::World;

// Makes a new material on each call, so recolouring one object leaves others of the same colour
// alone.
engine::MaterialRef paint(const Color& c) {
  auto m = std::make_shared<engine::Material>("Standard");
  m->set_color("_Color", c);
  return m;
}

// With a parent, `at` is an offset in the parent's space; without one it is a world position. The
// mesh is taken by value and moved on, so a caller that still needs the geometry passes a copy, as
// ramp does.
GameObject& shape(World& w, const char* name, Mesh mesh, const Color& c, const Vector3& at, GameObject* parent = nullptr,
                  const Vector3& euler = {0, 0, 0}) {
  GameObject& o = w.create(name, parent);
  if (parent)
    o.transform().set_local_position(at);
  else
    o.transform().set_position(at);
  o.transform().set_local_euler_angles(euler);
  auto& r = o.add<engine::MeshRenderer>();
  r.mesh = engine::make_mesh(std::move(mesh));
  r.set_shared_material(paint(c));
  return o;
}

// A static solid that looks like its collider.
void block(World& w, const char* name, const Vector3& size, const Vector3& at, const Color& c, float yaw = 0) {
  GameObject& o = shape(w, name, Mesh::box(size), c, at, nullptr, {0, yaw, 0});
  o.add<engine::BoxCollider>().size = size;
}

// Draws and collides with the same triangles, so the car climbs the slope that is seen. A box
// collider would put a wall where the wedge is low.
void ramp(World& w, const char* name, const Vector3& size, const Vector3& at, float yaw) {
  Mesh m = Mesh::wedge(size);
  GameObject& o = shape(w, name, m, {0.95f, 0.65f, 0.15f, 1}, at, nullptr, {0, yaw, 0});
  auto tri = std::make_shared<engine::TriangleMesh>();
  tri->vertices = m.vertices;
  tri->indices = m.indices;
  o.add<engine::MeshCollider>().mesh = tri;
}

// Anchors and pivot are one point, so `at` runs from a corner of the parent to the same corner of
// the element: anchor {1, 1} with {-24, -20} leaves 24 units to the right and 20 above.
engine::RectTransform& ui(World& w, const char* name, GameObject& parent, const Vector2& anchor, const Vector2& at,
                          const Vector2& size) {
  GameObject& o = w.create(name, &parent);
  auto& rt = o.add<engine::RectTransform>();
  rt.anchor_min = rt.anchor_max = anchor;
  rt.pivot = anchor;
  rt.anchored_position = at;
  rt.size = size;
  return rt;
}

engine::Text& label(World& w, GameObject& parent, const char* text, int size) {
  GameObject& o = w.create("Text", &parent);
  auto& rt = o.add<engine::RectTransform>();
  // Anchors at opposite corners with a size of zero make the label exactly cover its parent, so
  // the centred text stays in the middle whatever the parent's size.
  rt.anchor_min = {0, 0};
  rt.anchor_max = {1, 1};
  rt.size = {0, 0};
  auto& t = o.add<engine::Text>();
  t.text = text;
  t.font_size = size;
  t.alignment = engine::Text::Alignment::MiddleCenter;
  return t;
}

engine::Button& button(World& w, const char* name, GameObject& parent, const Vector2& anchor, const Vector2& at,
                       const Vector2& size, const char* text) {
  GameObject& o = ui(w, name, parent, anchor, at, size).game_object();
  o.add<engine::Image>().color = {0.1f, 0.12f, 0.16f, 0.7f};
  label(w, o, text, 26);
  return o.add<engine::Button>();
}

void build(World& w) {
  auto& settings = engine::RenderSettings::of(w);
  auto sky = std::make_shared<engine::Material>("Skybox/Procedural");
  sky->set_color("_SkyTint", {0.25f, 0.5f, 0.9f, 1});
  sky->set_color("_GroundColor", {0.55f, 0.6f, 0.55f, 1});
  settings.skybox = sky;
  settings.ambient_light = {0.42f, 0.45f, 0.5f, 1};
  settings.fog = true;
  settings.fog_color = {0.7f, 0.78f, 0.9f, 1};
  settings.fog_density = 0.006f;

  GameObject& sun = w.create("Sun");
  // A directional light has no place, only a direction, so the rotation is all that is set.
  sun.transform().set_euler_angles({50, -35, 0});
  auto& light = sun.add<engine::Light>();
  light.type = engine::LightType::Directional;
  light.intensity = 0.85f;
  light.color = {1.0f, 0.96f, 0.88f, 1};

  // The drawn plane and the collision plane are separate meshes; their sizes must be changed
  // together.
  GameObject& ground = shape(w, "Ground", Mesh::plane(600, 600), {0.42f, 0.62f, 0.35f, 1}, {0, 0, 0});
  ground.add<engine::MeshCollider>().mesh = engine::MeshCollider::plane(600, 600);

  // Roads lie a hair above the ground; they are only paint, the ground carries the car.
  const Color asphalt{0.22f, 0.22f, 0.25f, 1}, stripe{0.95f, 0.95f, 0.9f, 1};
  // The three heights differ by a millimetre so that crossing roads do not flicker: the tops lie
  // at 0.02, 0.022 and 0.021. The stripes reach 0.035 and show above them all.
  shape(w, "Road North", Mesh::box({10, 0.02f, 400}), asphalt, {0, 0.01f, 0});
  shape(w, "Road East", Mesh::box({400, 0.02f, 10}), asphalt, {0, 0.012f, 80});
  shape(w, "Road Loop", Mesh::box({10, 0.02f, 160}), asphalt, {80, 0.011f, 40});
  for (int k = -19; k <= 19; ++k)
    shape(w, "Stripe", Mesh::box({0.3f, 0.03f, 4}), stripe, {0, 0.02f, static_cast<float>(k) * 10.0f});

  // Each ramp's y is half its height, which rests it on the ground. They stand on the roads: x 0
  // is Road North, x 80 the loop, z 80 Road East, where a quarter turn sets the ramp along the
  // road.
  ramp(w, "Ramp", {8, 1.6f, 12}, {0, 0.8f, 40}, 0);
  ramp(w, "Ramp Side", {8, 2.5f, 16}, {80, 1.25f, 0}, 0);
  ramp(w, "Ramp Back", {8, 1.2f, 10}, {-40, 0.6f, 80}, -90);

  // `at` is the centre of the box, so its y must be half the height in `size`: the first building
  // is 18 high and sits at 9.
  struct Building {
    Vector3 size, at;
    Color color;
  };
  const Building buildings[] = {
      {{14, 18, 14}, {-22, 9, 20}, {0.85f, 0.8f, 0.7f, 1}},   {{10, 30, 12}, {-22, 15, 50}, {0.6f, 0.68f, 0.8f, 1}},
      {{16, 10, 10}, {22, 5, 20}, {0.8f, 0.45f, 0.4f, 1}},    {{12, 24, 12}, {24, 12, 110}, {0.9f, 0.9f, 0.92f, 1}},
      {{20, 8, 14}, {-30, 4, 110}, {0.55f, 0.5f, 0.45f, 1}},  {{10, 14, 10}, {50, 7, 60}, {0.45f, 0.6f, 0.55f, 1}},
      {{8, 40, 8}, {-60, 20, -30}, {0.7f, 0.72f, 0.75f, 1}},  {{18, 12, 18}, {45, 6, -40}, {0.92f, 0.75f, 0.5f, 1}},
  };
  for (const Building& b : buildings) block(w, "Building", b.size, b.at, b.color);

  // The car: a body with its box, painted shapes as children.
  GameObject& car_object = w.create("Car");
  // Code that needs the player's vehicle can look it up by this tag, as the gameplay scene does.
  car_object.set_tag("Player");
  // The box below is 1.5 high, so its underside starts at 1.2 - 0.75 = 0.45 and the car settles
  // onto the ground instead of starting inside it.
  car_object.transform().set_position({0, 1.2f, -10});
  car_object.add<engine::Rigidbody>();
  car_object.add<engine::BoxCollider>().size = {2, 1.5f, 4};
  auto& car = car_object.add<platform::CarController>();
  // The painted children carry no colliders; the physics knows only the box on the parent. The
  // body is 0.2 longer than that box, so it reaches 0.1 past it at each end.
  shape(w, "Body", Mesh::box({2, 0.8f, 4.2f}), {0.85f, 0.1f, 0.1f, 1}, {0, -0.15f, 0}, &car_object);
  shape(w, "Cabin", Mesh::box({1.7f, 0.65f, 2.0f}), {0.2f, 0.25f, 0.3f, 1}, {0, 0.55f, -0.3f}, &car_object);
  for (const Vector3 at : {Vector3{-1, -0.55f, 1.4f}, Vector3{1, -0.55f, 1.4f}, Vector3{-1, -0.55f, -1.4f},
                           Vector3{1, -0.55f, -1.4f}})
    shape(w, "Wheel", Mesh::cylinder(0.4f, 0.35f, 16), {0.08f, 0.08f, 0.08f, 1}, at, &car_object, {0, 0, 90});
  auto& hum = car_object.add<engine::AudioSource>();
  hum.clip = engine::make_clip("engineSound", 3.0f);
  hum.loop = true;
  hum.volume = 0.5f;

  auto& cam = platform::CarCamera::make(w);
  cam.target = &car_object;
  cam.camera->far_clip_plane = 400;

  // UI, designed at 1280 x 720.
  GameObject& canvas = w.create("Canvas");
  canvas.add<engine::Canvas>();
  canvas.add<engine::RectTransform>().size = {1280, 720};
  GameObject& speed = ui(w, "Speed", canvas, {0, 1}, {24, -20}, {260, 60}).game_object();
  speed.add<engine::Image>().color = {0.05f, 0.05f, 0.08f, 0.55f};
  auto& speed_text = label(w, speed, "0 km/h", 36);
  speed_text.color = Color::white();

  // Covers the whole canvas, so the corner anchors of the buttons inside it are the corners of the
  // screen.
  auto& panel_object = w.create("CarControls", &canvas);
  auto& panel_rt = panel_object.add<engine::RectTransform>();
  panel_rt.anchor_min = {0, 0};
  panel_rt.anchor_max = {1, 1};
  panel_rt.size = {0, 0};
  auto& panel = panel_object.add<platform::CarTouchPanel>();
  panel.car_camera = &cam;
  // The pedals and arrows are held, not clicked: the window tells the panel what is held.
  button(w, "left", panel_object, {0, 0}, {24, 24}, {120, 120}, "<");
  button(w, "right", panel_object, {0, 0}, {160, 24}, {120, 120}, ">");
  button(w, "brake", panel_object, {1, 0}, {-160, 24}, {120, 120}, "Brake");
  button(w, "gas", panel_object, {1, 0}, {-24, 24}, {120, 120}, "Gas");
  // As wide as the two pedals and the gap between them, 120 + 16 + 120 = 256, and 16 above their
  // tops at 144.
  button(w, "handbrake", panel_object, {1, 0}, {-24, 160}, {256, 70}, "Handbrake");

  auto& hud = canvas.add<DemoHud>();
  hud.car = &car;
  hud.speed_text = &speed_text;
  hud.engine_sound = &hum;
  // The handler captures the component itself, not a local, so it outlives this function; it is
  // good for as long as the HUD component exists.
  button(w, "ResetButton", canvas, {1, 1}, {-24, -20}, {160, 60}, "Reset").on_click.add([&hud] { hud.reset_car(); });
  button(w, "CameraButton", canvas, {1, 1}, {-200, -20}, {160, 60}, "Camera").on_click.add([&panel] { panel.change_camera(); });
}

}  // namespace

// The game's scenes must take build indices 0 to 3, so in a world that holds both, the demo has to
// be added after them.
void add_demo_scene(World& world) { world.scenes().add(std::string(kDemoScene), build); }

// Only the lift is done here; the rest is left to reset_vehicle. The lift is relative, so two
// quick presses raise the car by two units. Without a car nothing happens.
void DemoHud::reset_car() {
  platform::CarController* c = car.get();
  if (!c) return;
  engine::Transform& t = c->transform();
  t.set_position(t.position() + Vector3(0, 1.0f, 0));
  c->reset_vehicle();
}

// build only sets the clip up; the sound starts here, and since it loops, one call is enough.
void DemoHud::on_start() {
  if (engine::AudioSource* s = engine_sound.get()) s->play();
}

// Text and sound are checked separately, so the HUD still works with either one absent. The pitch
// is 0.8 at rest and 0.8 + 1.0 + 0.3 = 2.1 at 60 km/h with full throttle.
void DemoHud::on_update() {
  platform::CarController* c = car.get();
  if (!c) return;
  // Metres a second to km/h, without the sign, so reversing at -10 shows 36.
  const float kmh = std::abs(c->speed()) * 3.6f;
  if (engine::Text* t = speed_text.get()) {
    char buf[32];
    // Rounds to the nearest number instead of cutting off: 59.7 reads 60.
    std::snprintf(buf, sizeof buf, "%d km/h", static_cast<int>(std::lround(kmh)));
    t->text = buf;
  }
  // The hum rises with the speed and the throttle.
  if (engine::AudioSource* s = engine_sound.get()) s->pitch = 0.8f + kmh / 60.0f + 0.3f * c->last_input().throttle;
}

}  // namespace content
