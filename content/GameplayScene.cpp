#include "content/GameplayScene.h"

#include "content/HudControls.h"
#include "content/HudLook.h"
#include "content/LevelBuilder.h"
#include "content/LevelRoutes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "gameplay/GameplayFixture.h"
#include "gameplay/ShootModeHandler.h"
#include "platform/vehicles/AeroplaneController.h"
#include "platform/vehicles/AeroplaneFollowCamera.h"
#include "platform/vehicles/CarCamera.h"

namespace content {

void build_gameplay_scene(engine::World& world) {
  // The routes of an earlier load went with its scene.
  LevelRoutes::of(world).clear();
  game::Gameplay_Script_Handler& controller = game::build_gameplay_scene_with(world, build_levels);
  // The HUD is a canvas, as every interface root of the game is, so the window lays it out and
  // front ends find it by its component; its buttons and dialogs get their faces.
  if (engine::GameObject* dialog = controller.objective_dailoug.get(); dialog && dialog->parent()) {
    engine::GameObject& hud = *dialog->parent();
    dress_gameplay_hud(hud);
    auto& controls = hud.add<HudControls>();
    controls.ResetButton = hud.find_child("gp_2/ResetButton");
    controls.liftUp = hud.find_child("forkLifterControls/liftUp");
    controls.liftDown = hud.find_child("forkLifterControls/liftDown");
  }
  // The on-foot panel of every shoot level is drawn as the HUD is.
  for (const game::ObjectRef& level : controller.totalLevelsShoot)
    if (level)
      if (auto* shoot = level->get<game::ShootModeHandler>())
        if (engine::GameObject* panel = shoot->fpsControls.get()) dress_on_foot_controls(*panel);
  // The pickup cue every coin, ring and marker plays.
  world.create("PickUp").add<engine::AudioSource>();
  // The sun over every level, high and from the side, so the primitives show their faces.
  if (engine::Light* sun = controller.dlighto.get()) {
    sun->game_object().transform().set_local_euler_angles({50.0f, -35.0f, 0.0f});
    sun->intensity = 1.2f;
  }
  // The aeroplane the count-down releases is the one of the level being played. Start-up shows
  // it once the scene's objects are active, so it is looked up at the first frame (only the
  // running level is active then).
  engine::Ref<game::Gameplay_Script_Handler> self(&controller);
  world.after_real(
      0.0,
      [self, &world] {
        if (!self) return;
        // A level whose controller points only its own camera (the challenge levels) is still
        // seen through the gameplay car camera: it follows the vehicle handed over.
        if (engine::GameObject* rig = self->RCamera.get())
          if (auto* camera = rig->get<platform::CarCamera>(); camera && !camera->target)
            camera->target = world.find_with_tag("Player");
        if (auto* plane = world.find_component<platform::AeroplaneController>()) {
          if (auto* body = plane->game_object().get<engine::Rigidbody>()) self->plane = body;
          self->realPlane = &plane->game_object();
          // Its follow camera is the view of the flight.
          if (platform::AeroplaneFollowCamera* camera = self->planecam.get()) {
            camera->target = &plane->game_object();
            camera->game_object().set_active(true);
          }
        }
      },
      &controller);
}

}  // namespace content
