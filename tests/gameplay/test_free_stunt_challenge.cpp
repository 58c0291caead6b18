// Free mode's vehicles and pickups, stunt and challenge set-up, on the gameplay fixture.
#include <gtest/gtest.h>

#include "engine/anim/MeshRenderer.h"
#include "gameplay/ChalangeModehandler.h"
#include "gameplay/FreeModeHandler.h"
#include "gameplay/StuntModeHandler.h"
#include "ModeScene.h"
#include "platform/vehicles/AeroplaneController.h"
#include "platform/vehicles/CarController.h"
#include "platform/vehicles/MotorbikeCamera.h"
#include "platform/vehicles/MotorbikeController.h"
#include "state/PrefKeys.h"

namespace {

using namespace mode_test;
using game::GameConstant;
using platform::CarBehaviour;
using platform::CarController;

// Starts free, stunt and challenge levels on the gameplay fixture and checks the vehicle each one
// picks, where it stands, which camera follows it and how a reset rights it. Each scene struct
// adds a begin that writes the mode, level and vehicle choice first and only then calls start,
// because building the fixture runs the start-up that acts on them. begin then fetches the mode's
// handler from the level object, so map or level is null until it has run. Free mode is also
// stepped frame by frame to follow its pickups.
struct FreeScene : ModeScene {
  game::FreeModeHandler* map = nullptr;
  void begin(int current_vehicle = 0) {
    start({{GameConstant::ModePref, game::ModeNumber::free}, {game::keys::CurrentVehicle, current_vehicle}});
    map = g->FreeModeData->get<game::FreeModeHandler>();
  }
  std::size_t count(const char* tag) const { return world->find_all_with_tag(tag).size(); }
  GameObject* vehicle(int i) const { return game::entry(map->VehicleNo, i); }
};

// No frame is run after begin, so all of this has to be done by the start-up itself, with no
// loading second before the objectives.
TEST(FreeMode, StartsTheFirstCarAndShowsTheObjectivesAtOnce) {
  FreeScene s;
  s.begin();
  GameObject* car = s.vehicle(0);
  EXPECT_TRUE(shown(car));
  expect_standing_at(*car, *s.map->spawnPos, "the first car at the spawn point");
  EXPECT_EQ(car_camera(s.g->RCamera).target.get(), car);
  EXPECT_EQ(CarController::behaviour(), CarBehaviour::SemiArcade);
  EXPECT_TRUE(shown(s.g->objective_dailoug));
  EXPECT_EQ(s.g->objectives->text, "Objectives of the free mode");
}

TEST(FreeMode, TopsUpOneCoinAndOneRingAFrameUpToTenAndSix) {
  FreeScene s;
  s.begin();
  EXPECT_EQ(s.count("Coin"), 0u);
  s.w().run_frames(1);
  EXPECT_EQ(s.count("Coin"), 1u);
  EXPECT_EQ(s.count("Ring"), 1u);
  // One frame plus five gives six of each. Ten more would make sixteen, but the coins stop at ten
  // and the rings at six.
  s.w().run_frames(5);
  EXPECT_EQ(s.count("Coin"), 6u);
  EXPECT_EQ(s.count("Ring"), 6u);
  s.w().run_frames(10);
  EXPECT_EQ(s.count("Coin"), 10u);
  EXPECT_EQ(s.count("Ring"), 6u);
  EXPECT_EQ(s.map->Coinindex, 10);
  EXPECT_EQ(s.map->Ringindex, 0) << "six rings went round the six points";

  // Rings take their point's rotation, coins none.
  for (const GameObject* ring : s.w().find_all_with_tag("Ring")) {
    int at = -1;
    // A ring does not record its point, so the point is found by exact position; this relies on
    // the position being copied unchanged.
    for (std::size_t i = 0; i < s.map->RingPos.size(); ++i)
      if (s.map->RingPos[i]->transform().position() == ring->transform().position()) at = static_cast<int>(i);
    ASSERT_GE(at, 0);
    EXPECT_LT(engine::angle(ring->transform().forward(),
                            s.map->RingPos[static_cast<std::size_t>(at)]->transform().forward()),
              0.01f);
  }
  for (const GameObject* coin : s.w().find_all_with_tag("Coin")) EXPECT_GT(coin->transform().up().y, 0.999f);

  // All coins collected at once: refilled one a frame, on from point 10, round past the last.
  for (GameObject* coin : s.w().find_all_with_tag("Coin")) s.w().destroy(*coin);
  // Destroyed coins still count while this frame runs, so the top-up sees ten and adds none. The
  // first refill comes in the next frame.
  s.w().run_frames(1);  // they are gone at the end of this frame
  EXPECT_EQ(s.count("Coin"), 0u);
  s.w().run_frames(1);
  std::vector<GameObject*> coins = s.w().find_all_with_tag("Coin");
  ASSERT_EQ(coins.size(), 1u);
  // The index carries on from where the first ten coins left it, not from the freed points. This
  // coin takes point 10, the next takes point 11 and wraps the index to 0, and the one after takes
  // point 0.
  EXPECT_EQ(coins[0]->transform().position(), s.map->CoinPos[10]->transform().position());
  s.w().run_frames(1);
  EXPECT_EQ(s.map->Coinindex, 0) << "point 11 was the last of twelve";
  s.w().run_frames(1);
  EXPECT_EQ(s.map->Coinindex, 1);
  s.w().run_frames(20);
  EXPECT_EQ(s.count("Coin"), 10u);
}

TEST(FreeMode, CoinIndexAtTheLastOfTwelvePointsPlacesThereAndWraps) {
  FreeScene s;
  s.begin();
  ASSERT_EQ(s.map->CoinPos.size(), 12u);
  // Set before the first frame, so the very first coin uses the last valid index. The index must
  // wrap after the placing: 11 is used, and 12 becomes 0.
  s.map->Coinindex = 11;
  s.w().run_frames(1);
  std::vector<GameObject*> coins = s.w().find_all_with_tag("Coin");
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_EQ(coins[0]->transform().position(), s.map->CoinPos[11]->transform().position());
  EXPECT_EQ(s.map->Coinindex, 0);
}

TEST(FreeMode, VehicleButtonsNeverHideTheVehicleDrivenBefore) {
  FreeScene s;
  s.begin();
  s.play();
  s.map->PlaneActive();
  // The aeroplane is the last entry of the map's list, so adding a vehicle after it would break
  // this test.
  const int plane = static_cast<int>(s.map->VehicleNo.size()) - 1;
  EXPECT_EQ(GameConstant::vehicleNo.get(), plane);
  EXPECT_TRUE(shown(s.map->Planedata));
  // The choice and Planedata change at once, but the aeroplane itself appears only after four
  // seconds: still hidden at 3.9, there at 4.1.
  s.w().run_for(3.9);
  EXPECT_FALSE(shown(s.vehicle(plane))) << "4 seconds of game time";
  s.w().run_for(0.2);
  ASSERT_TRUE(shown(s.vehicle(plane)));
  EXPECT_TRUE(s.vehicle(plane)->get<platform::AeroplaneController>());
  EXPECT_TRUE(shown(s.g->planeMap));
  EXPECT_FALSE(shown(s.map->dummyPlaneStart));
  EXPECT_TRUE(shown(s.map->checkpoins));
  EXPECT_FALSE(shown(s.g->planeControls)) << "the panel waits for the count-down";

  s.map->RedcarActive();
  EXPECT_EQ(GameConstant::vehicleNo.get(), 1);
  EXPECT_TRUE(shown(s.vehicle(1)));
  EXPECT_TRUE(shown(s.vehicle(plane))) << "the aeroplane stays active";
  EXPECT_TRUE(shown(s.vehicle(0)));
  EXPECT_TRUE(shown(s.map->carCam));
  EXPECT_EQ(car_camera(s.map->carCam).target.get(), s.vehicle(1));
}

// Mend: "CurrentVehicle" past the map's list drives entry 0 and leaves the key alone.
TEST(FreeMode, GarageCarButtonWithAnUnknownVehicleDrivesTheFirst) {
  FreeScene s;
  s.begin(7);
  s.map->WhitecarActive();
  EXPECT_TRUE(s.log_has("CurrentVehicle 7 has no entry"));
  EXPECT_EQ(GameConstant::vehicleNo.get(), 0);
  EXPECT_EQ(car_camera(s.map->carCam).target.get(), s.vehicle(0));
  EXPECT_EQ(s.w().prefs().get_int(game::keys::CurrentVehicle, 0), 7);
  // The key still says 7, so the reset needs the same fallback to entry 0. Tipped by 80 degrees,
  // the car's up.y is about 0.17, far below the 0.99 asked for.
  tip_over(*s.vehicle(0));
  s.g->ResetCar1();
  EXPECT_GT(s.vehicle(0)->transform().up().y, 0.99f);
}

struct StuntScene : ModeScene {
  game::StuntModeHandler* level = nullptr;
  void begin(int n, int current_vehicle) {
    start({{GameConstant::ModePref, game::ModeNumber::stunt},
           {GameConstant::currentStuntLevelpref, n},
           {game::keys::CurrentVehicle, current_vehicle}});
    level = g->StuntLevels[static_cast<std::size_t>(n)]->get<game::StuntModeHandler>();
  }
};

TEST(StuntMode, CurrentVehicleIndexesTheLevelsOwnList) {
  struct Case {
    int current;
    int driven;
    bool logged;
  };
  // Both ends of the range are tried: 9 is past the list and -1 is before it. Each falls back to
  // entry 0 and is logged, while a plain 0 drives the same entry without a log line.
  for (const Case& c : {Case{2, 2, false}, Case{0, 0, false}, Case{9, 0, true}, Case{-1, 0, true}}) {
    SCOPED_TRACE("CurrentVehicle " + std::to_string(c.current));
    StuntScene s;
    s.begin(3, c.current);
    GameObject* driven = game::entry(s.level->VehicleNo, c.driven);
    for (int i = 0; i < static_cast<int>(s.level->VehicleNo.size()); ++i)
      EXPECT_EQ(shown(s.level->VehicleNo[static_cast<std::size_t>(i)]), i == c.driven) << "entry " << i;
    expect_standing_at(*driven, *s.level->spawnPos, "the stunt vehicle at the spawn point");
    EXPECT_EQ(s.level->stuntselectedLevel_Prefs, 3);
    EXPECT_TRUE(shown(s.level->carCam));
    EXPECT_EQ(car_camera(s.level->carCam).target.get(), driven);
    EXPECT_TRUE(shown(s.g->carControls));
    EXPECT_EQ(CarController::behaviour(), CarBehaviour::Racing);
    EXPECT_EQ(s.log_has("has no entry"), c.logged);
    EXPECT_EQ(s.w().prefs().get_int(game::keys::CurrentVehicle, 0), c.current) << "the key is never rewritten";

    // The view is moved away at once, so that the return to ThirdPerson can be seen: not yet at
    // 1.9 seconds, done at 2.1.
    car_camera(s.level->carCam).next_view();
    s.w().run_for(1.9);
    EXPECT_NE(car_camera(s.level->carCam).view(), platform::CarCameraView::ThirdPerson);
    s.w().run_for(0.2);
    EXPECT_EQ(car_camera(s.level->carCam).view(), platform::CarCameraView::ThirdPerson) << "2 real seconds on";

    tip_over(*driven);
    s.g->ResetCar1();
    EXPECT_GT(driven->transform().up().y, 0.99f);
  }
}

TEST(StuntMode, CutSceneShowsTheObjectivesAfterSixSeconds) {
  StuntScene s;
  s.begin(1, 0);
  // Set after start-up but before the loading second ends, which is early enough for the level to
  // take the cut-scene path. The objectives are then due at about 1 + 6 = 7 seconds: hidden at
  // 6.9, shown at 7.2.
  s.level->containsCutScene = true;
  s.w().run_for(kPastLoading);
  EXPECT_FALSE(shown(s.g->objective_dailoug));
  s.w().run_for(5.8);
  EXPECT_FALSE(shown(s.g->objective_dailoug));
  s.w().run_for(0.3);
  EXPECT_TRUE(shown(s.g->objective_dailoug));
}

struct ChallengeScene : ModeScene {
  game::ChalangeModehandler* level = nullptr;
  void begin(int n, int vehicle) {
    world->prefs().set_int(GameConstant::challenge_currentLevelPref, n);
    GameConstant::challengeVehicleNo = vehicle;
    // start writes the challenge flag on every call, with "no" as its default, so the flag has to
    // be passed here; a value written beforehand would be overwritten.
    start({{GameConstant::ModePref, game::ModeNumber::challenge}}, GameConstant::challengeModeYes);
    level = g->challengeLevels[static_cast<std::size_t>(n)]->get<game::ChalangeModehandler>();
  }
};

TEST(ChallengeMode, CarWearsTheMaterialOfItsLevelNumber) {
  struct Case {
    int level;
    int material;
  };
  // The pairs fit a check for division by 4, then 3, then 2, giving materials 3, 2 and 1, with 0
  // for the rest. Level 12 divides by all three and takes 3, so the order matters.
  for (const Case& c : {Case{12, 3}, Case{9, 2}, Case{10, 1}, Case{13, 0}, Case{4, 3}, Case{21, 2}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    ChallengeScene s;
    s.begin(c.level, 1);
    ASSERT_EQ(s.level->challengeselectedLevel_Prefs, c.level);
    // Without this an empty list would let the loop below pass with nothing checked.
    ASSERT_FALSE(s.level->carMesh.empty());
    for (const auto& mesh : s.level->carMesh)
      EXPECT_EQ(mesh->get<engine::MeshRenderer>()->shared_material(),
                s.level->carMaterials[static_cast<std::size_t>(c.material)]);
  }
}

TEST(ChallengeMode, ChangeMaterialRefusesANumberWithoutAMaterial) {
  ChallengeScene s;
  s.begin(13, 1);
  const engine::MaterialRef before = s.level->carMesh[0]->get<engine::MeshRenderer>()->shared_material();
  s.level->ChangeMaterial(4);
  EXPECT_TRUE(s.log_has("ChangeMaterial: no material 4"));
  EXPECT_EQ(s.level->carMesh[0]->get<engine::MeshRenderer>()->shared_material(), before);
}

// Mend: the challenge reset addresses the chosen challenge vehicle, checked against the list.
TEST(ChallengeMode, StartsAndResetsTheChosenVehicleOrTheFirstWhenTheChoiceIsUnknown) {
  struct Case {
    int chosen;
    int driven;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{5, 0}}) {
    SCOPED_TRACE("challengeVehicleNo " + std::to_string(c.chosen));
    ChallengeScene s;
    s.begin(2, c.chosen);
    GameObject* driven = game::entry(s.level->VehicleNo, c.driven);
    EXPECT_TRUE(shown(driven));
    // The level has two vehicles, so 1 - driven is the other one, which must stay hidden.
    EXPECT_FALSE(shown(game::entry(s.level->VehicleNo, 1 - c.driven)));
    EXPECT_EQ(car_camera(s.level->carCam).target.get(), driven);
    EXPECT_EQ(CarController::behaviour(), CarBehaviour::SemiArcade);
    expect_standing_at(*driven, *s.level->spawnPos, "the challenge vehicle at the spawn point");
    s.play();
    s.w().run_for(0.5);
    tip_over(*driven);
    s.g->ResetCar1();
    EXPECT_GT(driven->transform().up().y, 0.99f);
    // The fallback applies only to the vehicle driven: a choice of 5 drives entry 0 and is still 5
    // afterwards.
    EXPECT_EQ(GameConstant::challengeVehicleNo.get(), c.chosen);
  }
}

TEST(ChallengeMode, BikeButtonPlacesTheChosenBikeForTheMotorbikeCamera) {
  ChallengeScene s;
  s.begin(3, 0);
  GameObject* bike = s.level->VehicleNo[0].get();
  ASSERT_TRUE(bike->get<platform::MotorbikeController>());
  // Moved well away first, so that standing at the spawn point again can only come from
  // BikeActive.
  bike->transform().set_position({30.0f, 5.0f, 30.0f});
  s.level->BikeActive();
  expect_standing_at(*bike, *s.level->spawnPos, "the bike back at the spawn point");
  EXPECT_EQ(s.g->bikeCamera->get<platform::MotorbikeCamera>()->target.get(), bike);
}

}  // namespace
