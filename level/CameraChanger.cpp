/*
 * Hands both lists to the shared play_shots routine at every activation; the sequencing happens
 * there and no progress is kept in this class.
 */
#include "level/CameraChanger.h"

#include "engine/registry/Registry.h"
#include "frontend/ListFields.h"
#include "level/ShotSequence.h"

namespace game {

namespace {
const engine::Registration<CameraChanger> registration("CameraChanger", [](auto& t) {
  object_list_field(t, "cutScenes", &CameraChanger::cutScenes);
  number_list_field(t, "durations", &CameraChanger::durations);
});
}  // namespace

void CameraChanger::on_enable() { start_routine(play_shots(*this, cutScenes, durations)); }

}  // namespace game
