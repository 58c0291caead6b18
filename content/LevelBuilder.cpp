#include "content/LevelBuilder.h"

#include <atomic>
#include <charconv>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include "content/HudLook.h"
#include "content/LevelKit.h"
#include "content/LevelRoutes.h"
#include "content/ShowModels.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/ButtonBinding.h"
#include "engine/registry/ObjectPath.h"
#include "engine/registry/Registry.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/resources/TextResources.h"
#include "engine/ui/Controls.h"
#include "gameplay/ChalangeModehandler.h"
#include "gameplay/FreeModeHandler.h"
#include "gameplay/LevelViewModel_Handler.h"
#include "gameplay/SceneRefs.h"
#include "gameplay/ShootModeHandler.h"
#include "gameplay/StuntModeHandler.h"
#include "gameplay/TransformationMode_Handler.h"
#include "level/CameraChanger.h"
#include "level/CutsceneTweener.h"
#include "level/Cutscenes.h"
#include "level/DayNightManager.h"
#include "level/StartingCutscene.h"
#include "level/TrafficAI.h"
#include "platform/vehicles/CarCamera.h"
#include "platform/vehicles/CharacterRig.h"
#include "platform/vehicles/WaypointMover.h"

namespace content {

namespace {

using engine::GameObject;
using engine::World;
using game::PlayedMode;
using G = game::Gameplay_Script_Handler;

// Paint for objects whose data names no material; make_object starts from it and lets a named
// material overwrite it.
constexpr engine::Color kDefaultPaint{0.8f, 0.15f, 0.12f, 1};
// Sizes the colour array in wire_mode. Raising it without adding names there would leave null
// entries, from which a material name cannot be made.
constexpr int kChallengeMaterials = 4;

// Adds the controller class that belongs to the mode and returns it as a plain component. The
// pairing is relied on later: wire_mode casts the controller statically by mode, and write_member
// picks its tables by mode. The return after the switch is reached just for a value outside the
// enum.
engine::Component& add_controller(GameObject& level, PlayedMode mode) {
  switch (mode) {
    case PlayedMode::Level: return level.add<game::LevelViewModel_Handler>();
    case PlayedMode::Transformation: return level.add<game::TransformationMode_Handler>();
    case PlayedMode::Free: return level.add<game::FreeModeHandler>();
    case PlayedMode::Stunt: return level.add<game::StuntModeHandler>();
    case PlayedMode::Challenge: return level.add<game::ChalangeModehandler>();
    case PlayedMode::Shoot: return level.add<game::ShootModeHandler>();
  }
  return level.add<game::StuntModeHandler>();
}

// The state of one level's build, passed from step to step. Apart from the name table it holds
// references, so the world, file, spec and level must outlive it. The table grows as make_object
// runs, and a lookup can find just what has been made so far.
struct Built {
  World& w;
  const LevelFile& file;
  const LevelSpec& spec;
  GameObject& level;
  engine::Component& controller;
  // By the names in the level's `LevelSpec`, which outlives the build.
  std::unordered_map<std::string_view, GameObject*> named;

  void error(const std::string& what) const {
    w.log().error("content: level file '" + file.name + "' entry '" + spec.entry + "' (" + level.name() + "): " + what);
  }
  // Gives null for a name the level has not made (yet), which callers use as the test for an
  // optional object.
  GameObject* find(std::string_view name) const {
    const auto it = named.find(name);
    return it == named.end() ? nullptr : it->second;
  }
  // "@name" (each " | " part of a list) as the path of that object of the level.
  std::string expand(const std::string& text) const {
    std::string out;
    std::size_t at = 0;
    // The test is <= so that a text ending in a separator keeps its empty last part: "x | " has
    // length 4, and after the first part `at` is 4, so one more empty part is read and the
    // separator survives. An empty text gives one empty part and comes back empty.
    while (at <= text.size()) {
      std::size_t end = text.find(" | ", at);
      if (end == std::string::npos) end = text.size();
      std::string part = text.substr(at, end - at);
      // With "@gate | 5" the first part becomes the path of the object named gate and "5" passes
      // through as it is. A name that is not found is logged and stays in the output with its "@".
      if (!part.empty() && part[0] == '@') {
        if (GameObject* o = find(std::string_view(part).substr(1)))
          part = engine::object_path(*o);
        else
          error("names '" + part + "', which the level has no object of");
      }
      // Testing `at` as well as `out` keeps the separator after an empty first part, where `out`
      // is still empty, so the number and places of the parts do not shift.
      if (!out.empty() || at > 0) out += " | ";
      out += part;
      at = end + 3;
    }
    return out;
  }
  // The " | " parts of a list of shots, each split at blanks, every "@name" part an object of the
  // level; false (logged) when an entry has not `words` parts or names no object.
  bool shot_entries(const std::string& text, std::size_t words, std::vector<std::vector<std::string>>& out,
                    const std::string& where) const {
    std::size_t at = 0;
    // Here the test is <, unlike in expand: an empty text is a valid list of no entries, and a
    // separator at the very end adds none.
    while (at < text.size()) {
      std::size_t end = text.find(" | ", at);
      if (end == std::string::npos) end = text.size();
      std::istringstream in(text.substr(at, end - at));
      std::vector<std::string> entry;
      for (std::string word; in >> word;) entry.push_back(word);
      if (entry.size() != words) {
        error(where + " has a shot '" + text.substr(at, end - at) + "' of " + std::to_string(entry.size()) +
              " parts, not " + std::to_string(words));
        return false;
      }
      // Words read with >> are never empty, so looking at the first character is in range.
      for (const std::string& word : entry)
        if (word[0] == '@' && !find(std::string_view(word).substr(1))) {
          error("names '" + word + "', which the level has no object of");
          return false;
        }
      // Entries are added as they pass, so on a false return `out` may hold the ones before the
      // bad one; callers drop it in that case.
      out.push_back(std::move(entry));
      at = end + 3;
    }
    return true;
  }
  // Takes a whole "@name" word and cuts its first character before the lookup. For such a word
  // that shot_entries has passed, the result is not null.
  GameObject* object(const std::string& word) const { return find(std::string_view(word).substr(1)); }
  // Reads a number from the whole word: "1.5" passes, while "1.5s" fails because the parse stops
  // before the end, and "-1" and "nan" fail the comparison with 0. It also serves for colour
  // channels, so there is no upper bound.
  bool seconds(const std::string& word, float& out, const std::string& where) const {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    if (ec == std::errc() && end == word.data() + word.size() && out >= 0.0f) return true;
    error(where + " gives '" + word + "' where a number of at least 0 belongs");
    return false;
  }
  // The shot lists that are read-only to scripts: a camera flight's shots ("@start -> @end
  // seconds") and a cut-scene player's cut-scenes ("@scene clip seconds").
  bool write_shots(const engine::TypeInfo& type, void* self, const std::string& field, const std::string& value,
                   const std::string& where) const {
    // The return value below tells whether the field was one of these lists, not whether the value
    // was good. A bad value is logged and still returns true, so that write does not go on to try
    // the same field through the registry.
    std::vector<std::vector<std::string>> entries;
    // A shot sequencer's shots ("@shot | @shot") and their seconds ("1.5 | 1").
    std::vector<engine::Ref<GameObject>>* shots = nullptr;
    std::vector<float>* durations = nullptr;
    // Picks at most one target list by component type and field. Any other field of these two
    // types leaves both pointers null and falls through to the registry.
    if (type.name() == "StartingCutscene") {
      auto* c = static_cast<game::StartingCutscene*>(self);
      shots = field == "cutscenes" ? &c->cutscenes : nullptr;
      durations = field == "durations" ? &c->durations : nullptr;
    } else if (type.name() == "CameraChanger") {
      auto* c = static_cast<game::CameraChanger*>(self);
      shots = field == "cutScenes" ? &c->cutScenes : nullptr;
      durations = field == "durations" ? &c->durations : nullptr;
    }
    if (shots || durations) {
      if (!shot_entries(value, 1, entries, where)) return true;
      // Values are appended one by one, so a bad entry ends the list there and the ones before it
      // stay in the component.
      for (const auto& e : entries) {
        float d = 0.0f;
        if (shots && e[0][0] != '@') {
          error(where + " gives '" + e[0] + "' as a shot, not an object of the level");
          return true;
        }
        if (durations && !seconds(e[0], d, where)) return true;
        if (shots) shots->emplace_back(object(e[0]));
        if (durations) durations->push_back(d);
      }
      return true;
    }
    // The day-night colours over the day, "r g b time" each key, time 0..1 of the day.
    if (type.name() == "DayNightManager" && (field == "AmbientColor" || field == "DirectionalColor")) {
      // "1 0.5 0 0.25" makes the colour (1, 0.5, 0) at a quarter of the day. The key's own alpha
      // is 1, and the gradient gets a single alpha key of 1 at time 0, so it is opaque throughout.
      if (!shot_entries(value, 4, entries, where)) return true;
      std::vector<engine::Gradient::ColorKey> keys;
      for (const auto& e : entries) {
        float v[4] = {};
        for (int i = 0; i < 4; ++i)
          if (!seconds(e[static_cast<std::size_t>(i)], v[i], where)) return true;
        keys.push_back({engine::Color{v[0], v[1], v[2], 1.0f}, v[3]});
      }
      auto* d = static_cast<game::DayNightManager*>(self);
      (field == "AmbientColor" ? d->AmbientColor : d->DirectionalColor).set_keys(std::move(keys), {{1.0f, 0.0f}});
      return true;
    }
    if (type.name() == "CutsceneTweener" && field == "cutscenes") {
      // "@start -> @end 2.5" splits into four words: the two objects are words 0 and 2, the arrow
      // is word 1 and the seconds are word 3. The arrow must stand alone between blanks to count
      // as a word.
      if (!shot_entries(value, 4, entries, where)) return true;
      std::vector<game::Cutscene> flight;
      for (const auto& e : entries) {
        game::Cutscene shot{object(e[0]), object(e[2]), 0.0f};
        if (e[1] != "->" || !seconds(e[3], shot.duration, where)) return true;
        flight.push_back(shot);
      }
      // The flight is gathered in a local list and moved in at the end, so a bad shot leaves the
      // component's list as it was.
      static_cast<game::CutsceneTweener*>(self)->cutscenes = std::move(flight);
      return true;
    }
    if (type.name() == "Cutscenes" && field == "cutscenes") {
      // "@scene walk 3" pairs the object with a clip named "walk" of 3 seconds. As with the
      // flight, the component's list is replaced just when all entries are good.
      if (!shot_entries(value, 3, entries, where)) return true;
      std::vector<game::CutsceneData> scenes;
      for (const auto& e : entries) {
        float length = 0.0f;
        if (!seconds(e[2], length, where)) return true;
        scenes.push_back({object(e[0]), engine::make_animation_clip(e[1], length)});
      }
      static_cast<game::Cutscenes*>(self)->cutscenes = std::move(scenes);
      return true;
    }
    return false;
  }
  // Writes one field of a component from its text in the level data. The shot lists go first
  // because the registry has no setter for them; other values have their "@name" parts turned into
  // object paths and go through the registry's setter. Failures are logged with `where`, and the
  // build goes on.
  void write(const engine::TypeInfo& type, void* self, const std::string& field, const std::string& value,
             const std::string& where) const {
    if (write_shots(type, self, field, value, where)) return;
    const engine::FieldInfo* f = type.field(field);
    if (!f || !f->set) {
      error(where + " has no writable field '" + type.name() + "." + field + "'");
      return;
    }
    if (!f->set(self, expand(value), w)) error(where + " cannot take '" + value + "' in '" + type.name() + "." + field + "'");
  }
};

// Links two functions: make_object gives the pivots this name and hand_traffic_wheels finds them
// by it. It must differ from "Wheel", the name of the tyres, which hang one level lower.
constexpr const char* kTrafficWheel = "WheelPivot";

// A traffic car's wheel pivots, in the order its model made them, unless its level data names
// some.
void hand_traffic_wheels(GameObject& traffic) {
  game::TrafficAI* ai = traffic.get<game::TrafficAI>();
  GameObject* model = traffic.find_child("Model");
  // A list that already has entries came from the level's own fields, so it is kept. This works
  // because build_level calls here after those fields are written.
  if (!ai || !model || !ai->wheels.empty()) return;
  for (GameObject* c : model->children())
    if (c->name() == kTrafficWheel) ai->wheels.emplace_back(c);
}

// Makes one object from its spec: the bare object by its special kind, then its pose, looks,
// colliders and the parts its kind needs, and at the end its entry in the name table. Components
// listed in the data are not added here but in a later pass of build_level.
GameObject& make_object(Built& b, const ObjectSpec& s) {
  // A parent must come before its children in the level's list, since the table holds just the
  // objects already made. An empty parent name means the level object itself.
  GameObject* parent = s.parent.empty() ? &b.level : b.find(s.parent);
  GameObject* made = nullptr;
  // The two cameras are made whole by their own classes and templates by the world, without a
  // parent; the steps below then treat the result like any other object.
  if (s.special == "car_camera")
    made = &platform::CarCamera::make(b.w, s.name, parent).game_object();
  else if (s.special == "rig_camera")
    made = &platform::CharacterRig::make_camera(b.w, s.name, parent);
  else if (s.special == "template")
    made = &b.w.create_template(s.name);
  else
    made = &b.w.create(s.name, parent);
  GameObject& o = *made;
  o.transform().set_local_position(s.at);
  o.transform().set_local_euler_angles(s.rot);
  engine::Color color = kDefaultPaint;
  if (!s.material.empty()) kit::material_color(s.material, color);
  // An object with a trigger passes false for solid whatever its data says, so the shape does not
  // block what is meant to pass through the trigger.
  if (!s.shape.empty()) kit::shape(b.w, o, s.shape, s.size, color, s.solid && !s.trigger);
  if (s.trigger) {
    auto& box = o.add<engine::BoxCollider>();
    box.size = *s.trigger;
    // Half the height lifts the box so that it stands on the object's origin: a trigger 4 high is
    // centred at 2 and reaches from 0 to 4.
    box.center = {0.0f, s.trigger->y * 0.5f, 0.0f};
    box.is_trigger = true;
    box.set_enabled(s.collider_enabled);
  }
  if (s.box) {
    // Unlike the trigger box, this one keeps the collider's default centre and is not a trigger.
    // Both kinds take collider_enabled, so data can have them start switched off.
    auto& box = o.add<engine::BoxCollider>();
    box.size = *s.box;
    box.set_enabled(s.collider_enabled);
  }
  if (!s.vehicle.empty()) kit::vehicle(b.w, o, s.vehicle, color);
  if (s.special == "on_foot" || s.special == "enemy") {
    // A height of 1.8 centred at 0.9 puts the capsule's bottom at the origin, so the object's
    // position is where the feet stand. Rotation is frozen so that collisions cannot tip the body
    // over.
    auto& capsule = o.add<engine::CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    capsule.center = {0.0f, 0.9f, 0.0f};
    o.add<engine::Rigidbody>().freeze_rotation = true;
    kit::person(b.w, o, color);
    if (s.special == "on_foot") o.add<platform::CharacterRig>().kind = platform::RigKind::OnFootShooter;
  }
  if (s.special == "traffic") {
    // Traffic rolls along its path, moved by its mover: a kinematic body the player can ram.
    o.add<engine::Rigidbody>().is_kinematic = true;
    // The box is 1.4 high and centred at 0.8, so it reaches from 0.1 to 1.5 and clears the ground
    // under the car by 0.1.
    auto& box = o.add<engine::BoxCollider>();
    box.size = {2.0f, 1.4f, 4.4f};
    box.center = {0.0f, 0.8f, 0.0f};
    GameObject& model = b.w.create("Model", &o);
    models::vehicle(b.w, model, "car", color);
    // Its controller spins wheels about their own x axis, so each tyre (a cylinder turned onto
    // its axle) hangs from an unturned pivot at its place.
    const std::vector<GameObject*> tyres = model.children();
    // The loop walks a copy of the child list, because making pivots and moving tyres changes the
    // model's own list while it runs.
    for (GameObject* tyre : tyres) {
      if (tyre->name() != "Wheel") continue;
      GameObject& pivot = b.w.create(kTrafficWheel, &model);
      // The tyre's place is read before it goes under the pivot; afterwards its local position
      // would be relative to the pivot and no longer to the model.
      pivot.transform().set_local_position(tyre->transform().local_position());
      tyre->set_parent(&pivot);
    }
    auto& mover = o.add<platform::WaypointMover>();
    mover.points = s.path;
    mover.speed = s.speed;
    mover.start_on_enable = true;
  }
  if (s.special == "sun") {
    // A level's own sun, for the modes that switch the scene's off.
    auto& light = o.add<engine::Light>();
    light.type = engine::LightType::Directional;
    light.intensity = 1.2f;
  }
  if (s.special == "button") {
    auto& button = o.add<engine::Button>();
    // The button is bound to the level's controller by the handler name in `press`, which is why
    // the controller exists before any object is made. A button without one stays unbound here.
    if (!s.press.empty()) engine::bind(button, b.controller, s.press);
  }
  if (!s.tag.empty()) o.set_tag(s.tag);
  // A template keeps the state the world gave it; its `active` value in the data has no effect.
  if (s.special != "template") o.set_active(s.active);
  // If two objects share a name, emplace keeps the first, and later lookups by that name find that
  // one. The key is a view of the spec's string, not a copy.
  b.named.emplace(s.name, &o);
  return o;
}

// Entry i of the list `member` from the object "F[i]", for i from 0 while they exist (object
// lists are filled by scene builders, not through the registry).
template <class T>
void fill_list(const Built& b, T& c, const char* field, game::ObjectList T::*member) {
  // Whatever the controller held is dropped first. The numbering must have no gaps: with
  // "VehicleNo[0]", "VehicleNo[1]" and "VehicleNo[3]" in the level, the list gets two entries,
  // because the search ends at the missing 2.
  game::ObjectList& list = c.*member;
  list.clear();
  for (int i = 0;; ++i) {
    GameObject* o = b.find(std::string(field) + "[" + std::to_string(i) + "]");
    if (!o) break;
    list.emplace_back(o);
  }
}

// Finds the controller's class by cast and fills the lists that class has. A list added to a
// controller has to be named here too, since these are not filled from the registered fields.
void fill_lists(const Built& b) {
  engine::Component& c = b.controller;
  if (auto* l = dynamic_cast<game::LevelViewModel_Handler*>(&c)) {
    using L = game::LevelViewModel_Handler;
    fill_list(b, *l, "No_of_Parkings", &L::No_of_Parkings);
    fill_list(b, *l, "VehicleNo", &L::VehicleNo);
    fill_list(b, *l, "Transformations", &L::Transformations);
    fill_list(b, *l, "checkpoints", &L::checkpoints);
    fill_list(b, *l, "dummies", &L::dummies);
  } else if (auto* t = dynamic_cast<game::TransformationMode_Handler*>(&c)) {
    using T = game::TransformationMode_Handler;
    fill_list(b, *t, "No_of_Parkings", &T::No_of_Parkings);
    fill_list(b, *t, "VehicleNo", &T::VehicleNo);
    fill_list(b, *t, "Transformations", &T::Transformations);
    fill_list(b, *t, "checkpoints", &T::checkpoints);
    fill_list(b, *t, "dummies", &T::dummies);
  } else if (auto* f = dynamic_cast<game::FreeModeHandler*>(&c)) {
    using F = game::FreeModeHandler;
    fill_list(b, *f, "VehicleNo", &F::VehicleNo);
    fill_list(b, *f, "CoinPos", &F::CoinPos);
    fill_list(b, *f, "RingPos", &F::RingPos);
  } else if (auto* st = dynamic_cast<game::StuntModeHandler*>(&c)) {
    fill_list(b, *st, "VehicleNo", &game::StuntModeHandler::VehicleNo);
  } else if (auto* ch = dynamic_cast<game::ChalangeModehandler*>(&c)) {
    fill_list(b, *ch, "VehicleNo", &game::ChalangeModehandler::VehicleNo);
    fill_list(b, *ch, "carMesh", &game::ChalangeModehandler::carMesh);
  } else if (auto* sh = dynamic_cast<game::ShootModeHandler*>(&c)) {
    fill_list(b, *sh, "VehicleNo", &game::ShootModeHandler::VehicleNo);
    fill_list(b, *sh, "GunNo", &game::ShootModeHandler::GunNo);
  }
}

// The controllers' object members by their registered names. The object is written straight
// in: resolving its path instead walks every object of the world, for each of some six hundred
// fields a build. A registered field missing here is written through the registry.
template <class T>
using Member = std::pair<std::string_view, game::ObjectRef T::*>;
// The level and transformation controllers share most of theirs.
template <class C>
constexpr Member<C> kCareerMembers[] = {{"mainCutscene", &C::mainCutscene},
                                        {"skipCutscene", &C::skipCutscene},
                                        {"StartingCutScene", &C::StartingCutScene},
                                        {"spawnPos", &C::spawnPos},
                                        {"secondSpawnPos", &C::secondSpawnPos},
                                        {"carCam", &C::carCam},
                                        {"dummyTruck", &C::dummyTruck},
                                        {"LevelCompleteAnim", &C::LevelCompleteAnim}};
using LevelC = game::LevelViewModel_Handler;
// Holds what the level controller has beyond the shared table, and is searched after it. The names
// are compared with those the registry gives, so a misspelt one is never matched and its field
// takes the slower way through the registry.
constexpr Member<LevelC> kLevelMembers[] = {{"planeTrigger", &LevelC::planeTrigger}};
using TransformationC = game::TransformationMode_Handler;
constexpr Member<TransformationC> kTransformationMembers[] = {
    {"checkpoins", &TransformationC::checkpoins},
    {"dummyPlaneStart", &TransformationC::dummyPlaneStart},
    {"dummyPlane_Level10", &TransformationC::dummyPlane_Level10}};
using FreeC = game::FreeModeHandler;
constexpr Member<FreeC> kFreeMembers[] = {{"carCam", &FreeC::carCam},
                                          {"spawnPos", &FreeC::spawnPos},
                                          {"secondSpawnPos", &FreeC::secondSpawnPos},
                                          {"dummyPlaneStart", &FreeC::dummyPlaneStart},
                                          {"checkpoins", &FreeC::checkpoins},
                                          {"cityMap", &FreeC::cityMap},
                                          {"Planedata", &FreeC::Planedata}};
// The stunt and challenge controllers hold the same members.
template <class C>
constexpr Member<C> kCourseMembers[] = {{"carCam", &C::carCam},
                                        {"spawnPos", &C::spawnPos},
                                        {"dummyPlaneStart", &C::dummyPlaneStart},
                                        {"checkpoins", &C::checkpoins},
                                        {"levelcompletecam", &C::levelcompletecam}};
using ShootC = game::ShootModeHandler;
constexpr Member<ShootC> kShootMembers[] = {{"cutScene", &ShootC::cutScene},
                                            {"mainCutScene", &ShootC::mainCutScene},
                                            {"skipCutScene", &ShootC::skipCutScene},
                                            {"gangsters", &ShootC::gangsters},
                                            {"carCam", &ShootC::carCam},
                                            {"carControls", &ShootC::carControls},
                                            {"spawnPos", &ShootC::spawnPos},
                                            {"playerSpawnPos", &ShootC::playerSpawnPos},
                                            {"fps", &ShootC::fps},
                                            {"fpsPlayerGO", &ShootC::fpsPlayerGO},
                                            {"fpsControls", &ShootC::fpsControls},
                                            {"fpsCanvas", &ShootC::fpsCanvas},
                                            {"fireButton", &ShootC::fireButton}};

// Stores the object straight into the member registered as `field`. False means that the component
// is of another class or the table lacks the name; either way nothing was written and the caller
// may try another table or the registry.
template <class T, std::size_t N>
bool write_member(engine::Component& c, const Member<T> (&members)[N], std::string_view field, GameObject& o) {
  auto* self = dynamic_cast<T*>(&c);
  if (!self) return false;
  for (const auto& [name, member] : members)
    if (name == field) {
      self->*member = &o;
      return true;
    }
  return false;
}

// Chooses the tables by mode. Where there are two, || tries the second just when the first has no
// such name.
bool write_member(engine::Component& c, PlayedMode mode, std::string_view field, GameObject& o) {
  switch (mode) {
    case PlayedMode::Level:
      return write_member(c, kCareerMembers<LevelC>, field, o) || write_member(c, kLevelMembers, field, o);
    case PlayedMode::Transformation:
      return write_member(c, kCareerMembers<TransformationC>, field, o) ||
             write_member(c, kTransformationMembers, field, o);
    case PlayedMode::Free: return write_member(c, kFreeMembers, field, o);
    case PlayedMode::Stunt: return write_member(c, kCourseMembers<game::StuntModeHandler>, field, o);
    case PlayedMode::Challenge: return write_member(c, kCourseMembers<game::ChalangeModehandler>, field, o);
    case PlayedMode::Shoot: return write_member(c, kShootMembers, field, o);
  }
  return false;
}

// The controller's object fields from the objects named after them, list fields from "F[i]".
void fill_controller(Built& b) {
  const engine::TypeInfo* type = engine::Registry::get().type_of(b.controller);
  // A controller class the registry does not know gets neither its objects, its lists nor its data
  // values.
  if (!type) return;
  void* self = type->cast(b.controller);
  for (const engine::FieldInfo& f : type->fields()) {
    if (!f.set) continue;
    if (f.kind == engine::ValueKind::Object) {
      GameObject* o = b.find(f.name);
      // The object is taken by the field's own name, so a level object called "spawnPos" lands in
      // the field spawnPos. Templates are passed over here; wire_mode hands out the coin and ring
      // ones. The setter with a path is used just when no table has the field.
      if (o && !o->is_template() && !write_member(b.controller, b.file.mode, f.name, *o))
        f.set(self, engine::object_path(*o), b.w);
    }
  }
  fill_lists(b);
  // The values written out in the level data come last, so they win over the object found by name.
  for (const auto& [field, value] : b.spec.controller) b.write(*type, self, field, value, "the controller");
}

// What a level needs beyond its named objects: the shooter's camera and panel, the free map's
// templates, the challenge colours.
void wire_mode(Built& b, PlayedMode mode) {
  if (mode == PlayedMode::Shoot) {
    // The rig sits on the player object itself. Its camera and controls are found by name like any
    // other object, and become null if the level has none.
    if (GameObject* player = b.find("fpsPlayerGO"))
      if (auto* rig = player->get<platform::CharacterRig>()) {
        rig->camera = b.find("fpsCamera");
        rig->controls = b.find("fpsControls child 0");
      }
  } else if (mode == PlayedMode::Free) {
    // The static cast holds because add_controller made this class for the same mode.
    auto& c = static_cast<game::FreeModeHandler&>(b.controller);
    c.CoinPrefab = b.find("CoinPrefab");
    c.RingPrefab = b.find("RingPrefab");
  } else if (mode == PlayedMode::Challenge) {
    auto& c = static_cast<game::ChalangeModehandler&>(b.controller);
    const char* colours[kChallengeMaterials] = {"red", "blue", "yellow", "green"};
    for (const char* name : colours) {
      auto m = std::make_shared<engine::Material>("Standard", std::string("challenge_") + name);
      engine::Color color;
      kit::material_color(name, color);
      m->set_color("_Color", color);
      // The materials are appended in the order of the names above, so index 0 is red and index 3
      // is green in a list that started empty.
      c.carMaterials.push_back(std::move(m));
    }
  }
}

// Makes an empty entry that has its mode's controller but no objects. It is switched off before
// the controller is added, so the controller never lands on an active object.
GameObject& placeholder(World& w, const std::string& name, PlayedMode mode, GameObject* parent) {
  GameObject& o = w.create(name, parent);
  o.set_active(false);
  add_controller(o, mode);
  return o;
}

}  // namespace

// Gives names such as "Level 3" or "Stunt 0". The free mode has a single map, so its number is
// ignored.
std::string level_object_name(PlayedMode mode, int number) {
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

// Makes one level tree under `parent` and returns it still inactive; nothing here switches it on.
// The spec must stay alive throughout, since the name table points into its strings.
GameObject& build_level(World& w, const LevelFile& file, const LevelSpec& spec, GameObject* parent) {
  GameObject& level = w.create(level_object_name(file.mode, spec.number), parent);
  level.set_active(false);
  // The controller is added before any object, so that buttons can be bound to it while they are
  // made.
  Built b{w, file, spec, level, add_controller(level, file.mode), {}};
  for (const ObjectSpec& s : spec.objects) make_object(b, s);
  // Every component first, then their fields, so that a field may name any component of the
  // level (a pickup's sound source on its own object).
  std::vector<std::pair<const ComponentSpec*, engine::Component*>> added;
  for (const ObjectSpec& s : spec.objects) {
    GameObject* o = b.find(s.name);
    for (const ComponentSpec& c : s.components) added.emplace_back(&c, &(*kit::component(c.type))(*o));
  }
  // `k` counts on over all the objects while `j` starts again for each. With two components on the
  // first object and one on the second, `k` runs 0, 1, 2, matching the order in which `added` was
  // filled; both loops must keep the same order.
  for (std::size_t i = 0, k = 0; i < spec.objects.size(); ++i)
    for (std::size_t j = 0; j < spec.objects[i].components.size(); ++j, ++k) {
      const auto& [c, component] = added[k];
      const engine::TypeInfo* type = engine::Registry::get().find(c->type);
      for (const auto& [field, value] : c->fields)
        b.write(*type, type->cast(*component), field, value, "object '" + spec.objects[i].name + "'");
    }
  // A shoot level's own HUD gets its look as the scene's HUD does.
  if (GameObject* hud = b.find("fpsCanvas")) dress_shoot_hud(*hud);
  // Runs after the component fields are written, so that wheels named in the level data are
  // already in the list and are not added to.
  for (const ObjectSpec& s : spec.objects)
    if (s.special == "traffic") hand_traffic_wheels(*b.find(s.name));
  wire_mode(b, file.mode);
  // Comes after wire_mode, so a controller value given in the level data has the last word over
  // what that step set.
  fill_controller(b);
  LevelRoutes& routes = LevelRoutes::of(w);
  for (const RouteSpec& r : spec.routes) routes.add(Route{b.find(r.goal), &level, r.flight, r.hazard, r.points});
  return level;
}

namespace {

// Every Next and restart reloads the scene: a file read again as it was is not parsed again.
struct ParsedFile {
  // The exact text that `file` was parsed from, compared with the fresh text to decide whether to
  // parse again.
  std::string text;
  LevelFile file;
};
// A map, because its elements stay where they are when others are inserted: build_levels keeps
// pointers to entries while it is still adding more.
std::map<std::string, ParsedFile, std::less<>>& parsed_files() {
  static std::map<std::string, ParsedFile, std::less<>> parsed;
  return parsed;
}

// The files whose text changed, parsed side by side, each from its own text on its own. Helper
// threads and the calling one each take the next file no one has taken, largest first, so the
// build never waits for a helper the system has not started yet; the last helpers to wake may
// find nothing left. The batch lives as long as its last thread.
struct ParseBatch {
  struct Job {
    // The threads read just the file's name through this pointer. The cache entry itself is
    // changed by the calling thread, once the whole batch is done.
    ParsedFile* slot;
    std::string text;
    LevelFile file;
  };
  std::vector<Job> jobs;
  // The index of the next job to take. It runs past the end of the list, since each thread takes
  // one index too many before it stops.
  std::atomic<std::size_t> next{0};
  // Jobs finished, guarded by `m`. It is counted apart from `next`, because a job that has been
  // taken may still be parsing.
  std::size_t done = 0;
  std::mutex m;
  std::condition_variable finished;

  void run() {
    // fetch_add gives each index to one thread, so a job's text can be read without the lock. A
    // helper that starts late gets an index past the end and leaves without touching a job.
    for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();) {
      LevelFile file = read_level_file(jobs[i].slot->file.name, jobs[i].text);
      {
        // The result and the count change under one lock, so once the waiting thread sees the full
        // count it also sees every parsed file. The parse itself runs outside the lock, or the
        // threads would take turns.
        const std::lock_guard lock(m);
        jobs[i].file = std::move(file);
        ++done;
      }
      finished.notify_all();
    }
  }
};

constexpr std::size_t kParseHelpers = 3;

void parse_changed(std::vector<std::pair<ParsedFile*, std::string>>& changed) {
  if (changed.empty()) return;
  auto batch = std::make_shared<ParseBatch>();
  // The text is moved out of `changed`. The job list must be complete and sorted before the first
  // thread starts, because the threads read it without a lock.
  for (auto& [slot, text] : changed) batch->jobs.push_back({slot, std::move(text), {}});
  std::stable_sort(batch->jobs.begin(), batch->jobs.end(),
                   [](const ParseBatch::Job& a, const ParseBatch::Job& b) { return a.text.size() > b.text.size(); });
  // Starts at 1 because the calling thread works too: one job needs no helper, three jobs get two,
  // and six get the limit of three.
  for (std::size_t i = 1; i < batch->jobs.size() && i <= kParseHelpers; ++i) {
    try {
      // A detached thread may outlast this call, so it holds its own share of the batch.
      std::thread([batch] { batch->run(); }).detach();
    } catch (const std::system_error&) {
      break;  // no thread to spare: this one reads the rest
    }
  }
  batch->run();
  std::unique_lock lock(batch->m);
  // The condition is tested before sleeping, so nothing is lost when the last job finished before
  // this thread got here.
  batch->finished.wait(lock, [&] { return batch->done == batch->jobs.size(); });
  for (ParseBatch::Job& job : batch->jobs) {
    job.slot->file = std::move(job.file);
    // The text goes into the cache together with the file parsed from it, so the two match at the
    // next comparison.
    job.slot->text = std::move(job.text);
  }
}

}  // namespace

// Makes the next build parse every file it can read. It destroys the cached entries, so no pointer
// to one may still be in use.
void forget_level_files() { parsed_files().clear(); }

void build_levels(World& w, G& fields) {
  std::vector<ParsedFile*> read;
  std::vector<std::pair<ParsedFile*, std::string>> changed;
  for (const char* name : kLevelFiles) {
    std::optional<std::string> text = engine::TextResources::of(w).read(name);
    if (!text) continue;  // read() has logged it
    ParsedFile& last = parsed_files()[name];
    // A new entry has an empty text, which would equal that of an empty file; the missing name
    // shows that it has never been parsed.
    if (last.text != *text || last.file.name.empty()) {
      last.file = LevelFile{};
      // The name is set before the parse, because the batch hands it to the reader.
      last.file.name = name;
      changed.emplace_back(&last, std::move(*text));
    }
    // Holds cached and changed files alike, in the order of kLevelFiles. The changed ones have
    // their contents once parse_changed returns.
    read.push_back(&last);
  }
  parse_changed(changed);
  std::map<PlayedMode, const LevelFile*> files;
  for (const ParsedFile* p : read) {
    // The errors are kept with the parsed file, so they are logged again on each build, even when
    // the file was not parsed anew.
    for (const std::string& e : p->file.errors) w.log().error(e);
    // A file refused whole has no mode: it must not take the place of the one that has.
    if (!p->file.refused) files[p->file.mode] = &p->file;
  }
  // Null means that no accepted file has this mode or that its file lacks the number; `entry`
  // treats both alike.
  auto spec_of = [&](PlayedMode mode, int number) -> const LevelSpec* {
    const auto f = files.find(mode);
    if (f == files.end()) return nullptr;
    for (const LevelSpec& s : f->second->levels)
      if (s.number == number) return &s;
    return nullptr;
  };
  // Entry `number` of `mode` under `holder`: built from its data, else an empty stand-in that
  // keeps the numbers of the others (null when `placeholder_ok` is off).
  auto entry = [&](PlayedMode mode, int number, GameObject& holder, bool placeholder_ok) -> GameObject* {
    if (const LevelSpec* s = spec_of(mode, number)) return &build_level(w, *files[mode], *s, &holder);
    if (number == 0) return &placeholder(w, level_object_name(mode, 0), mode, &holder);
    w.log().error("content: no level data for " + level_object_name(mode, number));
    if (!placeholder_ok) return nullptr;
    return &placeholder(w, level_object_name(mode, number) + " (not built)", mode, &holder);
  };

  GameObject& levels = w.create("Levels");
  GameObject& level_parent = w.create("totalLevels_Parent", &levels);
  level_parent.set_active(false);
  fields.totalLevels_Parent = &level_parent;
  for (int n = 0; n < kLevelCount; ++n) entry(PlayedMode::Level, n, level_parent, true);
  GameObject& transformation_parent = w.create("totalTransformationLevels", &levels);
  transformation_parent.set_active(false);
  fields.totalTransformationLevels = &transformation_parent;
  for (int n = 0; n < kTransformationCount; ++n) entry(PlayedMode::Transformation, n, transformation_parent, true);

  struct ListOf {
    const char* holder;
    PlayedMode mode;
    int count;
    game::ObjectList G::*list;
  };
  for (const ListOf& l : {ListOf{"StuntLevels", PlayedMode::Stunt, kStuntCount, &G::StuntLevels},
                          ListOf{"challengeLevels", PlayedMode::Challenge, kChallengeCount, &G::challengeLevels},
                          ListOf{"totalLevelsShoot", PlayedMode::Shoot, kShootCount, &G::totalLevelsShoot}}) {
    GameObject& holder = w.create(l.holder, &levels);
    // Missing levels go in as null to keep the index equal to the number: without data for 2,
    // list[2] is null and list[3] is still level 3. The holders are not switched off here, unlike
    // the two parents above, but the levels under them are inactive themselves.
    for (int n = 0; n < l.count; ++n) (fields.*l.list).emplace_back(entry(l.mode, n, holder, false));
  }
  // The free map is entry 1 of its file. Without it the field still gets an object with the right
  // controller, and no error is logged at this point.
  if (const LevelSpec* free_map = spec_of(PlayedMode::Free, 1))
    fields.FreeModeData = &build_level(w, *files[PlayedMode::Free], *free_map, &levels);
  else
    fields.FreeModeData = &placeholder(w, "FreeModeData", PlayedMode::Free, &levels);
  // This object and the parking one below are made empty and inactive, so that the handler's
  // fields refer to real objects.
  GameObject& challenge_data = w.create("ChallengeModeData", &levels);
  challenge_data.set_active(false);
  fields.ChallengeModeData = &challenge_data;
  GameObject& parking = w.create("Envoirnment_parking", &levels);
  parking.set_active(false);
  fields.Envoirnment_parking = &parking;
}

}  // namespace content
