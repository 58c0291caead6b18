/*
 * Runs a shoot level from set-up to its end. on_enable resets the counters and readies the
 * vehicle, the cut-scene routines hand the view back to the car camera, and MeetingPointReached
 * swaps the car for the on-foot rig and the enemies. From then on FireButton leads through shoot
 * to an enemy's Hit, while EnemyDown and PlayerHit take reports back and end the level through the
 * gameplay controller. The one-shot flags gangsters_killed_ and player_down_ keep each ending from
 * being announced twice.
 */
#include "gameplay/ShootModeHandler.h"

#include <limits>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/registry/Registry.h"
#include "engine/text/ExactText.h"
#include "frontend/ListFields.h"
#include "gameplay/Gameplay_Script_Handler.h"
#include "gameplay/HandOver.h"
#include "gameplay/ModeCutScenes.h"
#include "gameplay/ModeVehicles.h"
#include "gameplay/StartEnemy.h"
#include "platform/vehicles/CharacterRig.h"
#include "state/PrefKeys.h"

namespace game {

namespace {

using C = ShootModeHandler;

// Game time moves in frame steps, so a shot exactly one interval after the last may read a
// hair under it.
constexpr double kIntervalSlack = 1e-6;

// Binds the public fields and operations to their names. The private state is left out on purpose
// of set-up: on_enable gives current_ and the flags their starting values.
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
  t.field("fireButton", &C::fireButton);
  t.field("fireInterval", &C::fireInterval);
  t.field("shotRange", &C::shotRange);
  t.field("shotCone", &C::shotCone);
  t.op("cutSceneInitialized", &C::cutSceneInitialized);
  t.op("SkipMainCutScene", &C::SkipMainCutScene);
  t.op("ResetCar", &C::ResetCar);
  t.op("GangstersKilled", &C::GangstersKilled);
  t.op("FireButton", &C::FireButton);
  t.op("MeetingPointReached", &C::MeetingPointReached);
});

int enemies_under(const ObjectRef& group) {
  const engine::GameObject* g = group.get();
  return g ? static_cast<int>(g->get_all_in_children<StartEnemy>(true).size()) : 0;
}

// Where a shot from `eye` along `forward` aims at an enemy: the point of its body nearest to the
// line of sight (a shot at its head or feet counts as one at its middle), pulled a little inside
// so that the ray towards it meets the body rather than grazing it. Without a collider, its origin.
engine::Vector3 aim_point(const StartEnemy& enemy, const engine::Vector3& eye, const engine::Vector3& forward) {
  const auto* collider = enemy.game_object().get<engine::Collider>();
  if (!collider) return enemy.transform().position();
  const engine::Vector3 middle = collider->world_bounds().center();
  // Takes the point on the line of sight as far away as the body's middle, then the body point
  // closest to it. If that point is at height 1.8 and the middle at 1.0, the tenth pulled inwards
  // gives 1.72.
  const engine::Vector3 along_sight = eye + forward * glm::distance(eye, middle);
  const engine::Vector3 nearest = collider->closest_point(along_sight);
  return nearest + (middle - nearest) * 0.1f;
}

}  // namespace

void ShootModeHandler::on_cloned(const engine::CloneMap& map) {
  // Points the copied references at their counterparts in the clone. A reference field added to
  // the class needs remapping here too, or the clone would keep the original's object.
  for (auto* list : {&VehicleNo, &GunNo})
    for (auto& r : *list) r = map.remap(r);
  for (auto* r : {&cutScene, &mainCutScene, &skipCutScene, &gangsters, &carCam, &carControls, &spawnPos,
                  &playerSpawnPos, &fps, &fpsPlayerGO, &fpsControls, &fpsCanvas, &fireButton})
    *r = map.remap(*r);
  enemyCount = map.remap(enemyCount);
  healthFiller = map.remap(healthFiller);
}

void ShootModeHandler::on_enable() {
  Gameplay_Script_Handler* g = controller(*this);
  if (g) shootSelectedLevelPrefs = g->shootSelectedLevelPrefs;
  enemiesKilled = 0;
  gangsters_killed_ = false;
  player_down_ = false;
  // last_shot_ needs no reset: while has_fired_ is false the interval is not checked, so the first
  // shot is always allowed.
  has_fired_ = false;
  show_kills();
  if (engine::Image* health = healthFiller.get()) health->set_fill_amount(1.0f);
  // The count matters because the level completes only when the kills equal totalEnemies: with a
  // total of 5 and only 4 enemies, four kills would leave it at 4/5.
  if (const int found = enemies_under(gangsters); found != totalEnemies)
    world().log().warning("Shoot level " + engine::text::of(shootSelectedLevelPrefs) + ": totalEnemies is " +
                              engine::text::of(totalEnemies) + " but gangsters holds " + engine::text::of(found) +
                              " enemies",
                          log_context());

  // The checked index is kept in current_, so later resets and the meeting point use the same
  // vehicle even if the preference changes. With an empty list it is 0 and current_vehicle() is
  // null.
  current_ = checked_index(*this, VehicleNo, world().prefs().get_int(keys::CurrentVehicle, 0), "CurrentVehicle");
  if (engine::GameObject* vehicle = current_vehicle()) {
    start_ground_vehicle(g, *vehicle, spawnPos.get(), carCam.get(), kAtvClipMemoryMb,
                         platform::CarBehaviour::SemiArcade);
    car_camera_third_person(carCam.get());
  } else {
    world().log().warning("Shoot level has no vehicles in VehicleNo", log_context());
  }
  world().log().info("Selected Level Shoot: " + engine::text::of(shootSelectedLevelPrefs), log_context());
  world().prefs().set_int(keys::isfps, 0);
  if (engine::GameObject* rig = fps.get(); rig && playerSpawnPos)
    rig->transform().set_position_and_rotation(playerSpawnPos->transform().position(),
                                               playerSpawnPos->transform().rotation());
}

void ShootModeHandler::cutSceneInitialized() {
  set_shown(carControls, false);
  set_shown(carCam, false);
  start_routine(cut_scenes());
}

engine::Routine ShootModeHandler::cut_scenes() {
  // The main cut-scene takes precedence when both flags are set, and it is followed by the short
  // one whether or not containsCutScene is set.
  if (containsCutScene && !containsMainCutScene) {
    set_shown(cutScene, true);
    co_await engine::wait_game(static_cast<double>(cutSceneDuration));
    finish_cut_scenes();
  } else if (containsMainCutScene) {
    show_skip_unless_first(world(), keys::FirstTimeShoot, skipCutScene);
    set_shown(mainCutScene, true);
    co_await engine::wait_game(static_cast<double>(mainCutSceneDuration));
    set_shown(mainCutScene, false);
    set_shown(skipCutScene, false);
    // Without this return a skipped level would show the short scene again and finish twice. With
    // a 20 second main scene, a 5 second short one and a skip at 4, the skip finishes at about 9
    // and this routine wakes at 20 and stops.
    if (cutSceneSkipped) co_return;  // the skip finishes on its own
    set_shown(cutScene, true);
    co_await engine::wait_game(static_cast<double>(cutSceneDuration));
    finish_cut_scenes();
  } else {
    // A level that asks for cut-scenes but has none would keep its controls hidden for good.
    finish_cut_scenes();
  }
}

void ShootModeHandler::finish_cut_scenes() {
  set_shown(cutScene, false);
  Gameplay_Script_Handler* g = controller(*this);
  if (g) {
    g->showPrimaryObjectives();
    set_shown(g->CarCanvas, true);
  }
  set_shown(carCam, true);
}

void ShootModeHandler::SkipMainCutScene() {
  set_shown(mainCutScene, false);
  // Set so that the cut_scenes routine, still waiting out the main scene, ends when it wakes
  // instead of playing the short scene itself.
  cutSceneSkipped = true;
  set_shown(cutScene, true);
  start_routine(finish_after_real(static_cast<double>(cutSceneDuration)));
}

engine::Routine ShootModeHandler::finish_after_real(double seconds) {
  // Counted in real time, unlike the game-time waits in cut_scenes, so a changed game speed does
  // not alter the length of this wait.
  co_await engine::wait_real(seconds);
  finish_cut_scenes();
}

void ShootModeHandler::ResetCar() { reset_entry(*this, VehicleNo, current_); }

void ShootModeHandler::MeetingPointReached(engine::GameObject& entering) {
  set_shown(carCam, false);
  set_shown(carControls, false);
  // The driven vehicle is hidden through its list entry and the entering object separately at the
  // end, since the collider's object need not be the vehicle's own entry.
  set_shown(current_vehicle(), false);
  if (Gameplay_Script_Handler* g = controller(*this)) {
    set_shown(g->groundMap, false);
    // The car's pedals have nothing to drive once the player is on foot.
    g->CarControlsDeActive();
  }
  world().prefs().set_int(keys::isfps, 1);
  set_shown(fps, true);
  set_shown(fpsControls, true);
  set_shown(fpsCanvas, true);
  set_shown(gangsters, true);
  start_routine(second_activation());
  entering.set_active(false);
}

engine::Routine ShootModeHandler::second_activation() {
  co_await engine::wait_real(kSecondActivationSeconds);
  // Enemies already down stay down: they are hidden on their own, under an active group.
  set_shown(gangsters, true);
}

void ShootModeHandler::FireButton() {
  // The button lives on the on-foot panel, which pause hides: a hidden panel cannot fire.
  if (const engine::GameObject* button = fireButton.get(); button && !button->active_in_hierarchy()) return;
  if (!is_shown(fps)) return;
  const double now = world().time().game_time();
  // With an interval of 0.25, a shot at 10.0 blocks a press at 10.2 and lets one at 10.25 through,
  // even if rounding makes the gap read 0.2499995.
  if (has_fired_ && now - last_shot_ < static_cast<double>(fireInterval) - kIntervalSlack) return;
  has_fired_ = true;
  last_shot_ = now;
  shoot();
}

void ShootModeHandler::shoot() {
  engine::GameObject* player = fpsPlayerGO.get();
  const platform::CharacterRig* rig = player ? player->get<platform::CharacterRig>() : nullptr;
  // Falls back to searching under the on-foot rig when fpsPlayerGO is empty or carries no
  // CharacterRig.
  if (!rig && fps) rig = fps->get_in_children<platform::CharacterRig>();
  if (!rig) {
    world().log().warning("FireButton: the on-foot player has no rig to shoot from", log_context());
    return;
  }
  // The rig's camera stands at its eye, looking where it faces.
  const engine::Transform& body = rig->transform();
  const engine::Vector3 eye = body.position() + engine::Vector3(0.0f, rig->eye_height, 0.0f);
  const engine::Vector3 forward = body.forward();

  StartEnemy* target = nullptr;
  engine::Vector3 aim{0.0f};
  float nearest = std::numeric_limits<float>::max();
  // Without a gangsters group, enemies are looked for in the whole world.
  const std::vector<StartEnemy*> enemies =
      gangsters ? gangsters->get_all_in_children<StartEnemy>() : world().find_components<StartEnemy>();
  for (StartEnemy* enemy : enemies) {
    if (!enemy->is_active_and_enabled() || enemy->down()) continue;
    const engine::Vector3 at = aim_point(*enemy, eye, forward);
    const float distance = glm::distance(eye, at);
    // A zero distance is rejected because the direction to the aim point could not be normalized,
    // nor its angle measured.
    if (distance > shotRange || distance <= 0.0f) continue;
    if (engine::angle(forward, at - eye) > shotCone) continue;
    if (distance < nearest) {
      nearest = distance;
      target = enemy;
      aim = at;
    }
  }
  if (!target) return;
  engine::RaycastHit hit;
  if (!world().physics().raycast(eye, glm::normalize(aim - eye), shotRange, &hit) || !hit.collider) return;
  // The collider may sit on a child of the enemy, so the owner is looked up through its parents. A
  // wall or another enemy in the way makes the shot miss.
  if (hit.collider->game_object().get_in_parent<StartEnemy>() != target) return;
  target->Hit();
}

void ShootModeHandler::EnemyDown(StartEnemy&) {
  ++enemiesKilled;
  show_kills();
  // Tests for equality after counting, so each enemy must report its fall just once; a double
  // report would complete the level early.
  if (enemiesKilled == totalEnemies) GangstersKilled();
}

void ShootModeHandler::GangstersKilled() {
  // The operation can also be called directly, so the flag sits here rather than in EnemyDown.
  if (gangsters_killed_) return;
  gangsters_killed_ = true;
  if (Gameplay_Script_Handler* g = controller(*this)) g->GangstersKilled();
}

void ShootModeHandler::PlayerHit(float fill) {
  engine::Image* health = healthFiller.get();
  if (player_down_ || !health) return;
  // Starting from a full bar, hits of 0.25 leave 0.75, 0.5 and 0.25, and the fourth empties it and
  // fails the level. Later hits return early at the player_down_ check.
  health->set_fill_amount(health->fill_amount() - fill);
  if (health->fill_amount() > 0.0f) return;
  player_down_ = true;
  if (Gameplay_Script_Handler* g = controller(*this)) g->level_fail_dailoug();
}

void ShootModeHandler::show_kills() {
  if (engine::Text* count = enemyCount.get())
    count->text = engine::text::of(enemiesKilled) + "/" + engine::text::of(totalEnemies);
}

}  // namespace game
