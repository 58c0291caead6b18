#include "gameplay/ShootModeHandler.h"

#include "engine/registry/Registry.h"
#include "frontend/ListFields.h"
#include "gameplay/TextListField.h"

namespace game {

namespace {

using C = ShootModeHandler;

const engine::Registration<C> registration("ShootModeHandler", [](auto& t) {
  t.field("objectiveText", &C::objectiveText);
  t.field("hasCutScenes", &C::hasCutScenes);
  t.field("containsCutScene", &C::containsCutScene);
  t.field("cutScene", &C::cutScene);
  t.field("cutSceneDuration", &C::cutSceneDuration);
  t.field("containsMainCutScene", &C::containsMainCutScene);
  t.field("mainCutScene", &C::mainCutScene);
  t.field("mainCutSceneDuration", &C::mainCutSceneDuration);
  t.field("skipCutScene", &C::skipCutScene);
  t.field("cutSceneSkipped", &C::cutSceneSkipped);
  object_list_field(t, "VehicleNo", &C::VehicleNo);
  object_list_field(t, "GunNo", &C::GunNo);
  t.field("shootSelectedLevelPrefs", &C::shootSelectedLevelPrefs);
  t.field("totalEnemies", &C::totalEnemies);
  t.field("enemiesKilled", &C::enemiesKilled);
  t.field("enemyCount", &C::enemyCount);
  t.field("healthFiller", &C::healthFiller);
  t.field("gangsters", &C::gangsters);
  t.field("carCam", &C::carCam);
  t.field("carControls", &C::carControls);
  t.field("spawnPos", &C::spawnPos);
  t.field("playerSpawnPos", &C::playerSpawnPos);
  t.field("fps", &C::fps);
  t.field("fpsPlayerGO", &C::fpsPlayerGO);
  t.field("fpsControls", &C::fpsControls);
  t.field("fpsCanvas", &C::fpsCanvas);
  t.op("cutSceneInitialized", &C::cutSceneInitialized);
  t.op("SkipMainCutScene", &C::SkipMainCutScene);
  t.op("ResetCar", &C::ResetCar);
  t.op("GangstersKilled", &C::GangstersKilled);
});

}  // namespace

void ShootModeHandler::on_enable() {}
void ShootModeHandler::cutSceneInitialized() {}
void ShootModeHandler::SkipMainCutScene() {}
void ShootModeHandler::ResetCar() {}
void ShootModeHandler::GangstersKilled() {}

}  // namespace game
