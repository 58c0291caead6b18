// Shoot mode on the gameplay fixture: set-up, the drive to the meeting point, the fight on foot
// (shots, hit points, kills, the enemies' hunt and the player's health) and the cut-scenes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Controls.h"
#include "gameplay/ShootModeHandler.h"
#include "gameplay/StartEnemy.h"
#include "tests/gameplay/ModeSceneFixture.h"
#include "platform/vehicles/CarController.h"
#include "state/PrefKeys.h"

namespace {

using namespace mode_test;
using game::GameConstant;
using game::ShootModeHandler;
using game::StartEnemy;

// Builds shoot-mode scenes on the shared gameplay fixture and checks them by stepping simulated
// time and reading the handler, the enemies and the stored keys. begin() starts the scene from
// stored selections and must come first, since the other helpers work on the level and handler it
// finds. on_foot() then skips the drive, after which place(), lone_enemy() and wait_and_fire()
// arrange targets and shots around the player. The tests move from set-up through the drive and
// the fight to the cut-scenes, and usually pin a limit by trying a value on either side of it.
struct ShootScene : ModeScene {
  ShootModeHandler* shoot = nullptr;
  GameObject* level = nullptr;

  // The level number is also the index into totalLevelsShoot, and current_vehicle is what the
  // garage key holds. Both are handed to start() so that they are stored before the level sets
  // itself up.
  void begin(int n = 2, int current_vehicle = 1) {
    start({{GameConstant::ModePref, game::ModeNumber::shoot},
           {GameConstant::currentShootLevelPref, n},
           {game::keys::CurrentVehicle, current_vehicle}});
    level = g->totalLevelsShoot[static_cast<std::size_t>(n)].get();
    shoot = level->get<ShootModeHandler>();
  }
  GameObject& meeting_point() const { return *level->find_child("MeetingPoint"); }
  // Goes by child index, so it works while the group is still hidden and after an enemy has been
  // switched off.
  GameObject& enemy(int i) const { return *shoot->gangsters->child(static_cast<std::size_t>(i)); }
  StartEnemy& foe(int i) const { return *enemy(i).get<StartEnemy>(); }
  float health() const { return shoot->healthFiller->fill_amount(); }

  // The vehicle put into the meeting point's volume; on foot once the physics has seen it.
  void on_foot() {
    play();
    GameObject* car = shoot->current_vehicle();
    // Setting the position skips the drive, but the trigger contact still has to come from a
    // physics step, hence the wait of up to one second.
    car->transform().set_position(meeting_point().transform().position());
    // ASSERT_TRUE returns from this helper alone; the failure is recorded, but the calling test
    // carries on.
    ASSERT_TRUE(world->run_until([&] { return shown(shoot->fps); }, 1.0));
    world->run_frames(2);  // the player settles, the enemies take their quarry
  }
  // Only enemy `i` stays, standing `distance` metres out at `degrees` to the right of the sight.
  void lone_enemy(int i, float distance, float degrees = 0.0f) {
    // Switches the others off but never switches enemy i on, so i must already be active. A test
    // that wants a second enemy has to reactivate it afterwards.
    for (int k = 0; k < 3; ++k)
      if (k != i) enemy(k).set_active(false);
    place(i, distance, degrees);
  }
  // The angle is taken from world +z towards +x, which matches the sight only while the player
  // faces +z. For example, 20 m at 8 degrees lands about 2.8 m to the side and 19.8 m ahead, and
  // 180 degrees puts the enemy straight behind.
  void place(int i, float distance, float degrees = 0.0f) {
    const Vector3 from = shoot->fpsPlayerGO->transform().position();
    const float r = degrees * engine::kDeg2Rad;
    enemy(i).transform().set_position(from + Vector3(std::sin(r), 0.0f, std::cos(r)) * distance);
  }
  // A shot once the fire interval since the last has passed.
  void wait_and_fire() {
    // The wait comes before the shot and is longer than the quarter-second interval, so the shot
    // is accepted whatever was fired before. Enemies in sight keep walking meanwhile, about 0.9 m
    // at 3 m/s.
    world->run_for(0.3);
    shoot->FireButton();
  }
};

TEST(ShootMode, SetUpDrivesTheGarageCarWithTheLevelsOwnCamera) {
  ShootScene s;
  // Given before begin(), so the device already reports this memory while the level is set up.
  s.w().device().system_memory_mb = 2048;
  s.begin(2, 1);
  GameObject* car = s.shoot->current_vehicle();
  EXPECT_EQ(car, s.shoot->VehicleNo[1].get());
  EXPECT_TRUE(shown(car));
  EXPECT_FALSE(shown(s.shoot->VehicleNo[0]));
  expect_standing_at(*car, *s.shoot->spawnPos, "the garage car at the spawn point");
  EXPECT_TRUE(shown(s.shoot->carCam));
  EXPECT_EQ(car_camera(s.shoot->carCam).target.get(), car);
  EXPECT_EQ(car_camera(s.shoot->carCam).view(), platform::CarCameraView::ThirdPerson);
  EXPECT_EQ(car_camera(s.shoot->carCam).camera->far_clip_plane, 60.0f);
  EXPECT_EQ(s.shoot->enemyCount->text, "0/3");
  EXPECT_EQ(s.health(), 1.0f);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(s.w().prefs().get_int(game::keys::isfps, -1), 0);
  EXPECT_TRUE(s.w().log().has("Selected Level Shoot: 2"));
  EXPECT_EQ(platform::CarController::behaviour(), platform::CarBehaviour::SemiArcade);
  EXPECT_FALSE(shown(s.shoot->fps));
  EXPECT_FALSE(shown(s.shoot->gangsters)) << "the enemies come with the meeting point";
  EXPECT_EQ(s.shoot->fps->transform().position(), s.shoot->playerSpawnPos->transform().position());
  s.play();
  EXPECT_TRUE(shown(s.g->carControls));
  EXPECT_TRUE(car_camera(s.shoot->carCam).isusable);

  // A level whose count of enemies disagrees with its group says so when it is set up.
  s.shoot->totalEnemies = 5;
  // Switching the level off and on runs its set-up again, now with the wrong total. The enemies
  // are counted although their group is still hidden.
  s.level->set_active(false);
  s.level->set_active(true);
  EXPECT_TRUE(s.log_has("totalEnemies is 5 but gangsters holds 3 enemies"));
}

// Mend: a "CurrentVehicle" past the level's list drives entry 0 and the key is left alone.
TEST(ShootMode, UnknownGarageVehicleDrivesTheFirstAndResetsIt) {
  ShootScene s;
  s.begin(1, 9);
  EXPECT_TRUE(s.log_has("CurrentVehicle 9 has no entry"));
  EXPECT_EQ(s.shoot->current_vehicle(), s.shoot->VehicleNo[0].get());
  EXPECT_TRUE(shown(s.shoot->VehicleNo[0]));
  // The default of 0 differs from the expected 9, so a deleted key would fail here as well as an
  // overwritten one.
  EXPECT_EQ(s.w().prefs().get_int(game::keys::CurrentVehicle, 0), 9);
  s.play();
  // The reset has to act on the fallback vehicle, not on the missing entry 9. An up.y above 0.99
  // means it stands within about 8 degrees of upright.
  tip_over(*s.shoot->VehicleNo[0]);
  s.g->ResetCar1();
  EXPECT_GT(s.shoot->VehicleNo[0]->transform().up().y, 0.99f);
}

TEST(ShootMode, DrivingIntoTheMeetingPointPutsThePlayerOnFootOnce) {
  ShootScene s;
  s.begin();
  s.play();
  GameObject* car = s.shoot->current_vehicle();
  // The one set-up check that really drives into the volume, where on_foot() only places the car
  // there; ten seconds is the limit for arriving.
  s.driver()->set_throttle(1.0f);
  ASSERT_TRUE(s.w().run_until([&] { return shown(s.shoot->fps); }, 10.0)) << "the car drives into the meeting point";
  EXPECT_FALSE(shown(car));
  EXPECT_FALSE(shown(s.shoot->carCam));
  EXPECT_FALSE(shown(s.shoot->carControls));
  EXPECT_FALSE(shown(s.g->groundMap));
  EXPECT_EQ(s.w().prefs().get_int(game::keys::isfps, 0), 1);
  EXPECT_TRUE(shown(s.shoot->fpsControls));
  EXPECT_TRUE(shown(s.shoot->fpsCanvas));
  EXPECT_TRUE(shown(s.shoot->gangsters));
  EXPECT_FALSE(shown(&s.meeting_point()));

  // A second vehicle driven into the same place finds the meeting point gone.
  GameObject* second = s.shoot->VehicleNo[3].get();
  second->set_active(true);
  // The hidden meeting point still has a position to read. Half a second gives the physics time to
  // report a contact if the volume were still active, and the second vehicle would then be hidden
  // like the first.
  second->transform().set_position(s.meeting_point().transform().position());
  s.w().run_for(0.5);
  EXPECT_TRUE(shown(second));
  EXPECT_TRUE(s.w().log().count("Meeting point") == 0);
}

TEST(ShootMode, AShotHitsWithinRangeAndConeAndNotThroughWalls) {
  struct Case {
    const char* what;
    float distance;
    float degrees;
    bool wall;
    bool hit;
  };
  // The rows bracket the limits: range lies between 55 and 65 m, and the half-angle of the cone
  // between 8 and 15 degrees. Every row gets a fresh scene, so hit points start at 3 and no
  // earlier shot holds back the next.
  const Case cases[] = {
      {"straight ahead", 20.0f, 0.0f, false, true},
      {"far but within range", 55.0f, 0.0f, false, true},
      {"beyond range", 65.0f, 0.0f, false, false},
      {"inside the cone", 20.0f, 8.0f, false, true},
      {"outside the cone", 20.0f, 15.0f, false, false},
      {"behind the player", 10.0f, 180.0f, false, false},
      {"behind a wall", 20.0f, 0.0f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShootScene s;
    s.begin();
    s.on_foot();
    s.lone_enemy(0, c.distance, c.degrees);
    if (c.wall) {
      GameObject& wall = s.w().create("Wall", s.level);
      // Halfway to the enemy at 20 m. The box is 3 m high and centred 1.5 m up, so it reaches from
      // the player's own height to 3 m above it and blocks the straight line.
      wall.transform().set_position(s.shoot->fpsPlayerGO->transform().position() + Vector3(0.0f, 1.5f, 10.0f));
      wall.add<engine::BoxCollider>().size = {6.0f, 3.0f, 0.5f};
    }
    // No frame runs between placing and firing, so the enemy has not moved and the shot must work
    // from the positions just set.
    s.shoot->FireButton();
    EXPECT_EQ(s.foe(0).hitPoints, c.hit ? 2 : 3);
  }
}

TEST(ShootMode, AShotHitsTheNearerOfTwoEnemies) {
  // Both orders are tried, so that picking the first enemy in the list cannot pass for picking the
  // nearer one. At 2 degrees to either side both are inside the cone and neither hides the other.
  for (bool first_nearer : {true, false}) {
    SCOPED_TRACE(first_nearer ? "first nearer" : "second nearer");
    ShootScene s;
    s.begin();
    s.on_foot();
    s.lone_enemy(0, first_nearer ? 20.0f : 30.0f, 2.0f);
    // lone_enemy() has just switched this one off.
    s.enemy(1).set_active(true);
    s.place(1, first_nearer ? 30.0f : 20.0f, -2.0f);
    s.shoot->FireButton();
    EXPECT_EQ(s.foe(0).hitPoints, first_nearer ? 2 : 3);
    EXPECT_EQ(s.foe(1).hitPoints, first_nearer ? 3 : 2);
  }
}

TEST(ShootMode, ThreeHitsAKillOneShotAQuarterSecondAndTheLastKillCompletesOnce) {
  ShootScene s;
  s.begin();
  s.on_foot();
  // They stand in one line at 15, 25 and 35 m, so the shots work through them from front to back:
  // nine hits in all, three for each enemy.
  for (int i = 0; i < 3; ++i) s.place(i, 15.0f + 10.0f * static_cast<float>(i));

  s.shoot->FireButton();
  s.shoot->FireButton();
  EXPECT_EQ(s.foe(0).hitPoints, 2) << "one shot in the same moment";
  s.w().run_for(0.2);
  s.shoot->FireButton();
  EXPECT_EQ(s.foe(0).hitPoints, 2) << "0.2 s is within the fire interval";
  // This shot comes 0.26 s after the first accepted one but only 0.06 s after the refused one. It
  // counts, so a refused press does not restart the interval.
  s.w().run_for(0.06);
  s.shoot->FireButton();
  EXPECT_EQ(s.foe(0).hitPoints, 1);
  // A wait of exactly the interval is already enough.
  s.w().run_for(0.25);
  s.shoot->FireButton();
  EXPECT_EQ(s.foe(0).hitPoints, 0);
  EXPECT_FALSE(s.enemy(0).active_self()) << "down for good";
  EXPECT_EQ(s.shoot->enemiesKilled, 1);
  EXPECT_EQ(s.shoot->enemyCount->text, "1/3");

  for (int i = 0; i < 3; ++i) s.wait_and_fire();
  EXPECT_EQ(s.shoot->enemyCount->text, "2/3");
  EXPECT_FALSE(shown(s.g->WinMessage)) << "no completion before the last kill";
  EXPECT_EQ(s.g->WinSound1->play_count(), 0);

  for (int i = 0; i < 3; ++i) s.wait_and_fire();
  EXPECT_EQ(s.shoot->enemyCount->text, "3/3");
  EXPECT_TRUE(shown(s.g->WinMessage));
  EXPECT_EQ(s.g->WinSound1->play_count(), 1);
  // One more shot and a direct call both try to start the completion again; the sound count must
  // stay at 1.
  s.wait_and_fire();
  s.shoot->GangstersKilled();
  s.w().run_for(5.5);
  EXPECT_EQ(s.g->WinSound1->play_count(), 1) << "the completion sequence runs once";
  EXPECT_TRUE(shown(s.g->level_complete));
}

TEST(ShootMode, EnemiesInSightWalkUpAndWearTheHealthDown) {
  struct Case {
    float distance;
    bool in_sight;
  };
  // The two distances bracket the sight limit. The nearer enemy covers about 15 m in five seconds
  // and is still some 30 m away, so the stop near the player does not affect the distance
  // measured.
  for (const Case& c : {Case{45.0f, true}, Case{55.0f, false}}) {
    SCOPED_TRACE(std::to_string(c.distance) + " m");
    ShootScene s;
    s.begin();
    s.on_foot();
    s.lone_enemy(0, c.distance);
    const Vector3 was = s.enemy(0).transform().position();
    // Read after on_foot(), whose last frames may already have cost some health, so the loss is
    // compared with this value and not with 1.
    const float health = s.health();
    s.w().run_for(5.0);
    if (c.in_sight) {
      EXPECT_NEAR(s.health(), health - 0.02f * 5.0f, 0.002f);
      // 3 m/s, less what the ground's friction takes between steps.
      const float walked = glm::distance(s.enemy(0).transform().position(), was);
      EXPECT_GT(walked, 14.0f);
      EXPECT_LT(walked, 15.05f);
    } else {
      EXPECT_EQ(s.health(), health);
      EXPECT_LT(glm::distance(s.enemy(0).transform().position(), was), 0.05f);
    }
  }

  ShootScene s;
  s.begin();
  s.on_foot();
  s.lone_enemy(0, 20.0f);
  // From 20 m to the 4 m stop is 16 m, about 5.3 s at 3 m/s; eight seconds leaves time to show
  // that it stays there.
  s.w().run_for(8.0);
  Vector3 gap = s.enemy(0).transform().position() - s.shoot->fpsPlayerGO->transform().position();
  EXPECT_NEAR(gap.y, 0.0f, 0.1f) << "on the ground";
  gap.y = 0.0f;
  EXPECT_NEAR(glm::length(gap), 4.0f, 0.3f) << "it stops 4 m short";
}

TEST(ShootMode, StayingInTheEnemiesReachFailsTheLevelOnce) {
  ShootScene s;
  s.begin();
  s.on_foot();
  // The clock starts a few frames after the enemies appear, which the half-second tolerance
  // covers. Full health at 0.06 a second lasts about 16.7 s.
  const double began = s.w().time().game_time();
  ASSERT_TRUE(s.w().run_until([&] { return shown(s.g->level_fail); }, 30.0));
  // Three enemies at 0.02 a second each.
  EXPECT_NEAR(s.w().time().game_time() - began, 1.0 / 0.06, 0.5);
  EXPECT_EQ(s.health(), 0.0f);
  EXPECT_TRUE(s.g->level_complete_or_fail_event);
  EXPECT_EQ(s.w().device().vibrations(), 1);
  s.w().run_for(3.0);
  EXPECT_EQ(s.w().device().vibrations(), 1) << "the failure is not raised again";
}

TEST(ShootMode, ALevelIsWonByFiring) {
  ShootScene s;
  s.begin();
  s.play();
  s.driver()->set_throttle(1.0f);
  ASSERT_TRUE(s.w().run_until([&] { return shown(s.shoot->fps); }, 10.0));
  s.driver()->release();
  ASSERT_TRUE(s.w().run_until(
      [&] {
        // Fired every time the condition is checked; the handler drops presses inside the
        // interval. Nine hits need at least eight intervals, about two seconds, well before three
        // enemies could use up the health. No enemy is placed by hand here.
        s.shoot->FireButton();
        return shown(s.g->level_complete);
      },
      20.0));
  EXPECT_EQ(s.shoot->enemyCount->text, "3/3");
  EXPECT_FALSE(shown(s.g->level_fail));
  EXPECT_GT(s.health(), 0.0f);
}

TEST(ShootMode, TheSecondActivationRevivesNoneAndLeavesTheLivingAsTheyAre) {
  ShootScene s;
  s.begin();
  s.on_foot();
  // Out of sight, so nobody walks or hurts.
  s.place(0, 15.0f);
  // At 30 degrees these two are outside the cone, so the three shots below can only hit enemy 0.
  s.place(1, 55.0f, 30.0f);
  s.place(2, 58.0f, -30.0f);
  for (int i = 0; i < 3; ++i) s.wait_and_fire();
  ASSERT_FALSE(s.enemy(0).active_self());
  // 55 m is within shooting range but beyond sight, so enemy 1 can be wounded while it stays where
  // it is. The call also switches enemy 2 off, which is why it is switched on again next.
  s.lone_enemy(1, 55.0f);
  s.enemy(2).set_active(true);
  s.wait_and_fire();
  ASSERT_EQ(s.foe(1).hitPoints, 2);

  s.w().run_for(10.0);
  EXPECT_FALSE(s.enemy(0).active_self()) << "the dead stay down";
  EXPECT_TRUE(shown(&s.enemy(1)));
  EXPECT_TRUE(shown(&s.enemy(2)));
  EXPECT_EQ(s.foe(1).hitPoints, 2);
  EXPECT_EQ(s.foe(2).hitPoints, 3);
  EXPECT_EQ(s.shoot->enemiesKilled, 1);
  EXPECT_EQ(s.shoot->enemyCount->text, "1/3");
}

TEST(ShootMode, NoShotWhilePaused) {
  ShootScene s;
  s.begin();
  s.on_foot();
  s.lone_enemy(0, 20.0f);
  engine::Button& fire = *s.shoot->fireButton->get<engine::Button>();
  s.g->pause_game_play();
  EXPECT_FALSE(fire.press()) << "the fire button's panel is hidden";
  // The direct call goes round the hidden button, so the handler itself must refuse while paused.
  // No time runs before the press after resuming, so the refused call cannot have started the fire
  // interval either.
  s.shoot->FireButton();
  EXPECT_EQ(s.foe(0).hitPoints, 3);
  s.g->resume_game_play();
  EXPECT_TRUE(fire.press());
  EXPECT_EQ(s.foe(0).hitPoints, 2);
}

TEST(ShootCutScenes, ShortCutSceneThenObjectivesTouchPanelAndCamera) {
  ShootScene s;
  s.begin();
  s.play();
  // Hidden first, so that finding it active at the end proves the cut-scene's finish switched it
  // on.
  game::set_shown(s.g->CarCanvas, false);
  s.shoot->hasCutScenes = true;
  s.shoot->containsCutScene = true;
  s.g->loadShootScreenDisplay();
  EXPECT_FALSE(shown(s.shoot->carCam));
  EXPECT_FALSE(shown(s.shoot->carControls));
  EXPECT_TRUE(shown(s.shoot->cutScene));
  // Checks at 2.9 s and 3.1 s bracket the three seconds the short cut-scene lasts.
  s.w().run_for(2.9);
  EXPECT_FALSE(shown(s.g->objective_dailoug));
  s.w().run_for(0.2);
  EXPECT_FALSE(shown(s.shoot->cutScene));
  EXPECT_TRUE(shown(s.g->objective_dailoug));
  // Switched on; it shows with the car panel it sits in, which the objectives OK hands over.
  EXPECT_TRUE(s.g->CarCanvas->active_self());
  EXPECT_TRUE(shown(s.shoot->carCam));
}

TEST(ShootCutScenes, FirstMainCutSceneIsUnskippableAndTheSkipFinishesInRealTime) {
  ShootScene s;
  s.begin();
  s.play();
  s.shoot->hasCutScenes = true;
  // Only the main cut-scene is asked for, yet the short one follows it: 8 s and then 3 s, so the
  // dialog is up after 11.1 s.
  s.shoot->containsMainCutScene = true;
  s.g->loadShootScreenDisplay();
  EXPECT_FALSE(shown(s.shoot->skipCutScene));
  EXPECT_EQ(s.w().prefs().get_int(game::keys::FirstTimeShoot, 0), 1);
  EXPECT_TRUE(shown(s.shoot->mainCutScene));
  s.w().run_for(8.1);
  EXPECT_FALSE(shown(s.shoot->mainCutScene));
  EXPECT_TRUE(shown(s.shoot->cutScene));
  s.w().run_for(3.0);
  EXPECT_TRUE(shown(s.g->objective_dailoug));

  s.g->Ok_dailoug_pressed();
  // The first run stored FirstTimeShoot as 1, so this second run offers the skip button.
  s.g->loadShootScreenDisplay();
  ASSERT_TRUE(shown(s.shoot->skipCutScene));
  ASSERT_TRUE(s.shoot->skipCutScene->get<engine::Button>()->press());
  EXPECT_TRUE(s.shoot->cutSceneSkipped);
  EXPECT_FALSE(shown(s.shoot->mainCutScene));
  EXPECT_TRUE(shown(s.shoot->cutScene));
  // With game time stopped, a wait counted in game time would never end.
  s.w().time().set_time_scale(0.0f);
  s.w().run_for(3.1);
  EXPECT_TRUE(shown(s.g->objective_dailoug)) << "the skip's wait is real time";
  EXPECT_FALSE(shown(s.shoot->cutScene));
}

// Mend: a level that asks for cut-scenes but has neither finishes at once instead of leaving
// its controls hidden.
TEST(ShootCutScenes, AskingForCutScenesWithoutAnyFinishesAtOnce) {
  ShootScene s;
  s.begin();
  s.play();
  game::set_shown(s.g->CarCanvas, false);
  s.shoot->hasCutScenes = true;
  // Neither contains flag is set by the test, and no time is run before the checks: the finish
  // must happen within this call.
  s.g->loadShootScreenDisplay();
  EXPECT_TRUE(shown(s.g->objective_dailoug));
  // Switched on; it shows with the car panel it sits in, which the objectives OK hands over.
  EXPECT_TRUE(s.g->CarCanvas->active_self());
  EXPECT_TRUE(shown(s.shoot->carCam));
}

}  // namespace
