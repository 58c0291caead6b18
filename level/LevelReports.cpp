/*
 * Helpers through which level objects reach the gameplay controller, physics bodies and the pickup
 * sound; a body or sound source that is absent is logged and skipped. Both ways to fail the level
 * end in fail_level, which looks the controller up at the moment it runs, so a delayed failure
 * reaches whichever controller is running when it falls due. warn_once keeps its memory in an
 * extension of the world, shared by all its callers there.
 */
#include "level/LevelReports.h"

#include <set>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/Gameplay_Script_Handler.h"
#include "gameplay/HandOver.h"

namespace game {

namespace {

// Lines already written in a world.
struct ReportedOnce {
  explicit ReportedOnce(engine::World&) {}
  // std::less<> lets contains() compare a string_view directly, without building a std::string for
  // each lookup.
  std::set<std::string, std::less<>> lines;
};

}  // namespace

Gameplay_Script_Handler* running_controller(const engine::Component& who) { return controller(who); }

void fail_level(const engine::Component& who) {
  if (Gameplay_Script_Handler* g = running_controller(who)) g->level_fail_dailoug();
}

void fail_level_after(const engine::Component& who, double seconds) {
  const engine::Ref<const engine::Component> self(&who);
  who.world().after_game(
      seconds,
      [self] {
        const engine::Component* c = self.get();
        // An object removed at the end of this frame no longer counts.
        if (c && !c->game_object().destroy_requested()) fail_level(*c);
      },
      &who);
}

bool is_ground(const engine::Collider& collider) {
  const engine::GameObject& o = collider.game_object();
  return o.compare_tag("Tarren") || o.compare_tag("Road");
}

void set_kinematic(const engine::Component& who, engine::GameObject* object, bool kinematic) {
  // A null object and an object without a body share the warning below; the null one is written as
  // "(none)".
  engine::Rigidbody* body = object ? object->get<engine::Rigidbody>() : nullptr;
  if (!body) {
    who.world().log().warning(who.game_object().name() + ": '" + (object ? object->name() : std::string("(none)")) +
                                  "' has no physics body to " + (kinematic ? "freeze" : "release"),
                              who.log_context());
    return;
  }
  body->is_kinematic = kinematic;
}

void warn_once(const engine::Component& who, std::string_view line) {
  auto& reported = who.world().extension<ReportedOnce>().lines;
  // The text itself is the key: the same line from two components is logged once, with the first
  // one's context, while lines that differ in a single name are logged separately.
  if (reported.contains(line)) return;
  reported.emplace(line);
  who.world().log().warning(std::string(line), who.log_context());
}

void play_pickup_sound(const engine::Component& who) {
  // Looked up by name on each call, so a "PickUp" that appears after the warning is still used
  // from then on.
  engine::GameObject* pickup = who.world().find("PickUp");
  engine::AudioSource* source = pickup ? pickup->get<engine::AudioSource>() : nullptr;
  if (!source) {
    warn_once(who, "No object named 'PickUp' with a sound source: pickup sounds are skipped");
    return;
  }
  source->play();
}

}  // namespace game
