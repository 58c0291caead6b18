/*
 * Checks that level components can be reached through the registry by name alone. A table gives,
 * for each class name, the fields with a text value to write and the operations it must offer. One
 * component of each listed class is then put on a single inactive object, and the shared helper
 * expect_registered goes through the object with the table. The table and the list of added
 * components must therefore stay in step, and the scene objects named as field values have to
 * exist before the helper runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/registry/Target.h"
#include "frontend/Rotate.h"
#include "level/Blast_effect.h"
#include "level/CameraChanger.h"
#include "level/CarCamTriger.h"
#include "level/CutSceneHandler.h"
#include "level/Cutscenes.h"
#include "level/CutsceneTweener.h"
#include "level/DayNightManager.h"
#include "level/Demo_material.h"
#include "level/Distructable.h"
#include "level/EnvironmentSwitch.h"
#include "level/FollowCamera.h"
#include "level/ForkLifterCamTriger.h"
#include "level/FrameCount.h"
#include "level/LightAnimation.h"
#include "level/MirrorReflection.h"
#include "level/Mirrors.h"
#include "level/OnOff.h"
#include "level/ReflectionCameraControl.h"
#include "level/RingColectingHelp.h"
#include "level/RunWay_Lights_Handler.h"
#include "level/SciFiOffSet.h"
#include "level/SlowDownTriger.h"
#include "level/StartingCutscene.h"
#include "level/TextureOffSet.h"
#include "level/TiltHelp.h"
#include "level/WaterFall_Texture.h"
#include "level/bowling_effect.h"
#include "level/turncameraon.h"
#include "level/explosionForce.h"
#include "level/slowmo_effect.h"
#include "platform/vehicles/CarCamera.h"
#include "tests/level/RegistryCasesFixture.h"

using namespace engine;

namespace {

// Scenes and scripts reach every level component by its class name, its fields by theirs (a
// value written reads back as written; asset fields read only) and its operations by theirs.
TEST(LevelRegistry, EveryComponentFieldAndOperationGoesByItsName) {
  // Each row holds a class name, its fields as name and value pairs, and its operation names.
  // Values are text and must read back the same, so they are spelled as the registry prints them:
  // a vector as "0 90 0", a flag as "True", a number as "12.5". A null value marks a field for
  // which there is no text to write, such as `parts` or `cutscenes`. Empty braces mean that the
  // row lists no fields or no operations, as for OnOff, whose presence under its name is then what
  // the row is about.
  const std::vector<level_test::RegistryCase> cases = {
      {"TiltHelp", {{"tiltHelp", "Target"}}, {}},
      {"SlowDownTriger", {{"slowdownText", "Target"}}, {}},
      {"RingColectingHelp", {{"ringCollectHelp", "Target"}}, {}},
      {"slowmo_effect", {{"Side_camera", "Target"}}, {}},
      {"Blast_effect", {}, {}},
      {"bowling_effect", {}, {}},
      {"explosionForce",
       {{"radius", "6"}, {"power", "250"}, {"waitTime", "4"}, {"damage", "75.5"}, {"explodeSounds", nullptr},
        {"myrotation", "0 90 0"}, {"isPlayerFired", "True"}},
       {}},
      {"Distructable", {{"parts", nullptr}}, {}},
      {"EnvironmentSwitch", {{"city", "Target"}, {"Airport", "Target"}}, {}},
      {"Demo_material", {{"Ramp1", "Target"}, {"Ramp2", "Target"}}, {}},
      {"FollowCamera", {{"target", "Target"}, {"offsetPosition", "0 2 -4"}, {"offsetPositionSpace", "0"}, {"lookAt", "False"}},
       {"Refresh"}},
      {"CarCamTriger", {{"carcam", "Rig"}}, {}},
      {"turncameraon", {{"camera_fog", "Target"}}, {}},
      {"ForkLifterCamTriger", {{"miniCam", "Target"}}, {}},
      {"Mirrors", {{"leftMirror", "Target"}, {"rightMirror", "Target"}, {"backMirror", "Target"}},
       {"CameraOnBack", "CameraOffBack", "CameraOnSide", "CameraOffSide"}},
      {"StartingCutscene", {{"cutscenes", nullptr}, {"durations", "2 1 4"}}, {}},
      {"CameraChanger", {{"cutScenes", nullptr}, {"durations", "0.5 3"}}, {}},
      {"CutSceneHandler", {{"CutScene1", "True"}, {"CutScene2", "True"}, {"CutScene3", "True"}, {"CutScene4", "True"}}, {}},
      {"Cutscenes", {{"cutscenes", nullptr}, {"currentCutsceneID", "2"}}, {}},
      {"CutsceneTweener",
       {{"isRandom", "True"}, {"isLoop", "True"}, {"cameraObject", "Target"}, {"fadeImage", nullptr},
        {"cutscenes", nullptr}, {"sceneIndex", "3"}},
       {}},
      {"DayNightManager",
       {{"TimeOfDay", "12.5"}, {"TimeSpeed", "0.25"}, {"AmbientColor", nullptr}, {"DirectionalColor", nullptr},
        {"Sun", nullptr}, {"StarsFx", "Target"}, {"CloudsFx", "Target"}, {"CityBuildings", nullptr}},
       {}},
      {"TextureOffSet", {{"scrollSpeed", "0.5"}}, {}},
      {"SciFiOffSet", {{"scrollSpeed", "-0.1"}}, {}},
      {"WaterFall_Texture", {{"speed", "1.5"}}, {}},
      {"LightAnimation", {{"once", "True"}}, {}},
      {"RunWay_Lights_Handler", {{"delay", "0.2"}, {"temp", "3"}, {"lightNumber", "Target"}}, {}},
      {"Rotate", {{"rot", "0 45 0"}, {"speed", "2"}, {"stopped", "True"}}, {"StopRotation"}},
      {"OnOff", {}, {}},
      {"MirrorReflection",
       {{"m_TextureSize", "256"}, {"m_ClipPlaneOffset", "0.05"}, {"m_ReflectLayers", "7"}, {"m_ReflectionCamera", nullptr},
        {"m_ReflectionTexture", nullptr}, {"oceanMaterial", nullptr}, {"cam", nullptr},
        {"enableMirrorReflection", "False"}, {"alpha", "0.5"}},
       {}},
      {"ReflectionCameraControl", {}, {}},
      {"FrameCount",
       {{"directLight", nullptr}, {"mirrorReflection", nullptr}, {"oceanMat", nullptr}, {"intevalTime", "0.5"},
        {"frameCount", "30"}, {"lightColor", "1 0.5 0 1"}, {"reflectionIntensity", "0.6"},
        {"shoreLineIntensity", "2"}, {"alpha", "0.4"}},
       {}},
  };
  World w;
  // Fields that refer to scene objects are written by object name, so an object called "Target"
  // has to be in the world before the table is applied. Renaming it here means changing the rows
  // too.
  w.create("Target");
  // Only the `carcam` field of CarCamTriger names "Rig". It is built by CarCamera::make, not as a
  // bare object like "Target".
  platform::CarCamera::make(w, "Rig");
  GameObject& holder = w.create("Holder");
  // This has to come before the first add. On an active object the components would start to run
  // as they are added, and could change the very fields the table is about to write and read back.
  holder.set_active(false);  // fields only: no hooks
  // The components are added in the order of the table rows, which makes a gap easy to spot. A new
  // level component needs both a row above and a line here.
  holder.add<game::TiltHelp>();
  holder.add<game::SlowDownTriger>();
  holder.add<game::RingColectingHelp>();
  holder.add<game::slowmo_effect>();
  holder.add<game::Blast_effect>();
  holder.add<game::bowling_effect>();
  holder.add<game::explosionForce>();
  holder.add<game::Distructable>();
  holder.add<game::EnvironmentSwitch>();
  holder.add<game::Demo_material>();
  holder.add<game::FollowCamera>();
  holder.add<game::CarCamTriger>();
  holder.add<game::turncameraon>();
  holder.add<game::ForkLifterCamTriger>();
  holder.add<game::Mirrors>();
  holder.add<game::StartingCutscene>();
  holder.add<game::CameraChanger>();
  holder.add<game::CutSceneHandler>();
  holder.add<game::Cutscenes>();
  holder.add<game::CutsceneTweener>();
  holder.add<game::DayNightManager>();
  holder.add<game::TextureOffSet>();
  holder.add<game::SciFiOffSet>();
  holder.add<game::WaterFall_Texture>();
  holder.add<game::LightAnimation>();
  holder.add<game::RunWay_Lights_Handler>();
  holder.add<game::Rotate>();
  holder.add<game::OnOff>();
  holder.add<game::MirrorReflection>();
  holder.add<game::ReflectionCameraControl>();
  holder.add<game::FrameCount>();
  // Comes last because it needs the full holder and both named objects. The table is passed along
  // with the holder, so the expectations themselves are made in the helper and not in this test.
  level_test::expect_registered(holder, cases);
}

}  // namespace
