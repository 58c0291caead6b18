#pragma once
#include <string>

#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "gameplay/SceneRefs.h"
#include "gameplay/Singleton.h"

namespace game {

class StartEnemy;

// The controller of a shoot level object: the drive to the meeting point, then the fight on
// foot. Set up when the gameplay controller activates the level.
//
// The fight: the fire button (under the first child of `fpsControls`, so a panel hidden on
// pause cannot fire) shoots at most once per `fireInterval` of game time. A shot hits the
// nearest standing enemy within `shotRange` and `shotCone` of where the on-foot player looks,
// when a ray from the eye meets that enemy first (walls stop shots). Enemies in sight wear the
// health bar down; at empty the level fails, once. The last kill completes the level, once.
class ShootModeHandler : public Singleton<ShootModeHandler> {
 public:
  std::string objectiveText;
  bool hasCutScenes = false;
  bool containsCutScene = false;
  ObjectRef cutScene;
  float cutSceneDuration = 0.0f;
  bool containsMainCutScene = false;
  ObjectRef mainCutScene;
  float mainCutSceneDuration = 0.0f;
  ObjectRef skipCutScene;
  bool cutSceneSkipped = false;
  ObjectList VehicleNo;  // indexed by "CurrentVehicle"
  ObjectList GunNo;
  int shootSelectedLevelPrefs = 0;
  int totalEnemies = 0;
  int enemiesKilled = 0;
  engine::Ref<engine::Text> enemyCount;     // "kills/total"
  engine::Ref<engine::Image> healthFiller;  // the on-foot player's health, full at set-up
  ObjectRef gangsters;
  ObjectRef carCam;
  ObjectRef carControls;
  ObjectRef spawnPos;
  ObjectRef playerSpawnPos;
  ObjectRef fps;          // the on-foot rig
  ObjectRef fpsPlayerGO;  // its body: the one carrying the CharacterRig
  ObjectRef fpsControls;
  ObjectRef fpsCanvas;
  ObjectRef fireButton;   // under the first child of fpsControls
  float fireInterval = 0.25f;  // game seconds between shots, at least
  float shotRange = 60.0f;     // metres
  float shotCone = 10.0f;      // degrees off the line of sight

  // Real seconds after the meeting point at which `gangsters` is activated a second time.
  static constexpr double kSecondActivationSeconds = 10.0;

  // Set-up.
  void on_enable() override;

  void cutSceneInitialized();
  void SkipMainCutScene();
  void ResetCar();
  // Every enemy is down: the completion sequence, once per level.
  void GangstersKilled();
  void FireButton();

  // The meeting point was reached by `entering` (a collider's object tagged "Player"): out of
  // the vehicle and on foot, the enemies brought in.
  void MeetingPointReached(engine::GameObject& entering);
  // An enemy has lost its last hit point.
  void EnemyDown(StartEnemy& enemy);
  // An enemy in sight took `fill` of the health bar.
  void PlayerHit(float fill);

  // The entry of VehicleNo that "CurrentVehicle" names, entry 0 when it names none (logged at
  // set-up): the vehicle driven to the meeting point.
  int current_vehicle_index() const { return current_; }
  engine::GameObject* current_vehicle() const { return entry(VehicleNo, current_); }

  void on_cloned(const engine::CloneMap& map) override;

 private:
  engine::Routine cut_scenes();
  engine::Routine finish_after_real(double seconds);
  engine::Routine second_activation();
  void finish_cut_scenes();
  void shoot();
  void show_kills();

  int current_ = 0;
  bool has_fired_ = false;
  double last_shot_ = 0.0;
  bool gangsters_killed_ = false;
  bool player_down_ = false;
};

}  // namespace game
