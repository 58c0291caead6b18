/*
 * Runs the whole explosion from its start call: orientation, timed removal, sound, then blast. The
 * sound and the blast are independent, so a missing clip or source costs a warning but the push
 * and damage still happen.
 */
#include "level/explosionForce.h"

#include <any>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/Registry.h"
#include "level/LevelObjects.h"

namespace game {

namespace {
using E = explosionForce;
const engine::Registration<E> registration("explosionForce", [](auto& t) {
  t.field("radius", &E::radius)
      .field("power", &E::power)
      .field("waitTime", &E::waitTime)
      .field("damage", &E::damage)
      .read_only("explodeSounds", [](const E& e) { return asset_text(e.explodeSounds); })
      .field("myrotation", &E::myrotation)
      .field("isPlayerFired", &E::isPlayerFired);
});
}  // namespace

// With 3 clips a draw of 1 or 2 is used as the index unchanged. With a single clip the draw is
// ignored, since index 1 would lie past the end.
std::optional<std::size_t> explosionForce::sound_index(std::size_t count, int draw) {
  if (count == 0) return std::nullopt;
  if (count == 1) return 0;
  return static_cast<std::size_t>(draw);
}

void explosionForce::on_start() {
  transform().set_rotation(engine::euler(myrotation));
  world().destroy(game_object(), static_cast<double>(waitTime));
  play_sound();
  blast();
}

void explosionForce::play_sound() {
  const int count = static_cast<int>(explodeSounds.size());
  // Both random values are taken before any check, so an explosion without clips or source uses up
  // as many as one that plays.
  const int draw = world().random().range(1, count);
  // A random value of 0.5 gives a pitch of 0.95.
  const float pitch = 0.9f + 0.1f * world().random().value();
  const std::optional<std::size_t> index = sound_index(explodeSounds.size(), draw);
  if (!index) {
    world().log().warning("explosionForce on '" + game_object().name() + "' has no explosion sounds", log_context());
    return;
  }
  auto* source = game_object().get<engine::AudioSource>();
  if (!source) {
    world().log().warning("explosionForce on '" + game_object().name() + "' has no sound source", log_context());
    return;
  }
  source->clip = explodeSounds[*index];
  source->pitch = pitch;
  source->play();
}

void explosionForce::blast() {
  const engine::Vector3 centre = transform().position();
  // Refs: a receiver of the messages may destroy what the rest of the walk would visit.
  std::vector<engine::Ref<engine::Collider>> hit;
  for (engine::Collider* c : world().physics().overlap_sphere(centre, radius)) hit.emplace_back(c);
  for (const engine::Ref<engine::Collider>& ref : hit) {
    engine::Collider* c = ref.get();
    if (!c) continue;
    engine::GameObject& target = c->game_object();
    // Only a body on the collider's own object is pushed; parents are not searched here, though
    // the messages below do climb to them.
    if (auto* body = target.get<engine::Rigidbody>())
      body->add_explosion_force(power, centre, radius, kUpwardsModifier);
    target.send_message_upwards("Damage", std::any(damage));
    // The damage message may have destroyed this collider, and `target` with it, so the reference
    // is checked again before the second message.
    if (!ref) continue;
    target.send_message_upwards("HasPlayerFiredGrenade", std::any(isPlayerFired));
  }
}

}  // namespace game
