#include "gameplay/LevelFixtures.h"

#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/ChalangeModehandler.h"
#include "gameplay/FreeModeHandler.h"
#include "gameplay/LevelViewModel_Handler.h"
#include "gameplay/ShootModeHandler.h"
#include "gameplay/StuntModeHandler.h"
#include "gameplay/TransformationMode_Handler.h"
#include "platform/vehicles/CarController.h"

namespace game {

namespace {

using engine::GameObject;
using engine::World;

// Vehicles stand a little above the ground, where they come to rest on their wheels.
constexpr float kSpawnHeight = 1.2f;
constexpr float kGroundSize = 400.0f;
// Vehicles of a level, and cars a stunt or shoot level offers by "CurrentVehicle".
constexpr int kLevelVehicles = 2;
constexpr int kGarageVehicles = 4;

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

GameObject& point(World& w, const std::string& name, GameObject& level, const engine::Vector3& at) {
  GameObject& o = w.create(name, &level);
  o.transform().set_local_position(at);
  return o;
}

GameObject& car(World& w, const std::string& name, GameObject& level, float x) {
  GameObject& o = w.create(name, &level);
  o.set_tag("Player");
  o.transform().set_local_position({x, kSpawnHeight, 0.0f});
  o.add<engine::Rigidbody>();
  o.add<engine::BoxCollider>().size = {2.0f, 1.5f, 4.0f};
  o.add<platform::CarController>();
  o.set_active(false);
  return o;
}

ObjectList cars(World& w, GameObject& level, int count) {
  ObjectList out;
  for (int i = 0; i < count; ++i)
    out.emplace_back(&car(w, "VehicleNo[" + std::to_string(i) + "]", level, 6.0f * static_cast<float>(i)));
  return out;
}

ObjectList hidden_list(World& w, GameObject& level, const std::string& field, int count) {
  ObjectList out;
  for (int i = 0; i < count; ++i) {
    GameObject& o = w.create(field + "[" + std::to_string(i) + "]", &level);
    o.set_active(false);
    out.emplace_back(&o);
  }
  return out;
}

GameObject& hidden(World& w, const std::string& name, GameObject& level) {
  GameObject& o = w.create(name, &level);
  o.set_active(false);
  return o;
}

}  // namespace

GameObject& build_level_object(World& world, PlayedMode mode, int number, GameObject* parent) {
  GameObject& level = world.create(level_name(mode, number), parent);
  level.set_active(false);
  world.create("Ground", &level).add<engine::MeshCollider>().mesh = engine::MeshCollider::plane(kGroundSize, kGroundSize);
  const std::string objective = "Objectives " + std::to_string(number);

  switch (mode) {
    case PlayedMode::Level: {
      auto& c = level.add<LevelViewModel_Handler>();
      c.objectiveText = objective;
      c.VehicleNo = cars(world, level, kLevelVehicles);
      c.spawnPos = &point(world, "spawnPos", level, {0.0f, kSpawnHeight, 0.0f});
      c.secondSpawnPos = &point(world, "secondSpawnPos", level, {20.0f, kSpawnHeight, 0.0f});
      c.No_of_Parkings = hidden_list(world, level, "No_of_Parkings", 2);
      c.Transformations = hidden_list(world, level, "Transformations", 1);
      c.LevelCompleteAnim = &hidden(world, "LevelCompleteAnim", level);
      break;
    }
    case PlayedMode::Transformation: {
      auto& c = level.add<TransformationMode_Handler>();
      c.objectiveText = objective;
      c.VehicleNo = cars(world, level, kLevelVehicles);
      c.spawnPos = &point(world, "spawnPos", level, {0.0f, kSpawnHeight, 0.0f});
      c.secondSpawnPos = &point(world, "secondSpawnPos", level, {20.0f, kSpawnHeight, 0.0f});
      c.No_of_Parkings = hidden_list(world, level, "No_of_Parkings", 2);
      c.Transformations = hidden_list(world, level, "Transformations", 2);
      c.LevelCompleteAnim = &hidden(world, "LevelCompleteAnim", level);
      break;
    }
    case PlayedMode::Free: {
      auto& c = level.add<FreeModeHandler>();
      c.objectiveText = "Objectives of the free mode";
      c.VehicleNo = cars(world, level, 3);
      c.spawnPos = &point(world, "spawnPos", level, {0.0f, kSpawnHeight, 0.0f});
      break;
    }
    case PlayedMode::Stunt: {
      auto& c = level.add<StuntModeHandler>();
      c.objectiveText = objective;
      c.VehicleNo = cars(world, level, kGarageVehicles);
      c.spawnPos = &point(world, "spawnPos", level, {0.0f, kSpawnHeight, 0.0f});
      break;
    }
    case PlayedMode::Challenge: {
      auto& c = level.add<ChalangeModehandler>();
      c.objectiveText = objective;
      c.VehicleNo = cars(world, level, 2);
      c.spawnPos = &point(world, "spawnPos", level, {0.0f, kSpawnHeight, 0.0f});
      break;
    }
    case PlayedMode::Shoot: {
      auto& c = level.add<ShootModeHandler>();
      c.objectiveText = objective;
      c.VehicleNo = cars(world, level, kGarageVehicles);
      c.spawnPos = &point(world, "spawnPos", level, {0.0f, kSpawnHeight, 0.0f});
      c.fps = &hidden(world, "fps", level);
      c.fpsControls = &hidden(world, "fpsControls", level);
      world.create("Child", c.fpsControls.get());
      c.fpsCanvas = &hidden(world, "fpsCanvas", level);
      break;
    }
  }
  return level;
}

}  // namespace game
