#pragma once
#include "engine/core/Component.h"
#include "engine/core/Statics.h"
#include "gameplay/SceneRefs.h"

namespace game {

// The wreck swap of an aeroplane level. When it starts it is published in `alf` and copies
// `dummyPlane` (the wreck) and `realPlane` from the gameplay controller.
//
// CrashPlaneActive(): the blast cue; the wreck put 3 units above the plane's world position,
// with its rotation, and shown; the plane hidden. On an object named "AircraftPropeller",
// anything entering logs that name, swaps in the wreck and fails the level 5 s of game time
// later.
class AirportLevelFail : public engine::Behaviour<AirportLevelFail> {
 public:
  static constexpr float kWreckRise = 3.0f;
  static constexpr double kPropellerFailSeconds = 5.0;
  static constexpr const char* kPropellerName = "AircraftPropeller";

  // The instance that started last; null once it is destroyed and in every new world.
  static engine::Published<AirportLevelFail> alf;

  ObjectRef dummyPlane;
  ObjectRef realPlane;

  void CrashPlaneActive();

  void on_start() override;
  void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
