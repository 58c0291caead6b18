/*
 * Keeps the ring count that Rings_Calculator_AQ reads each frame, and registers change_count as a
 * named operation.
 */
#include "level/Total_Rings_Count.h"

#include "engine/registry/Registry.h"
#include "frontend/SoundManager_Script.h"

namespace game {

namespace {
const engine::Registration<Total_Rings_Count> registration("Total_Rings_Count", [](auto& t) {
  t.field("ring_count", &Total_Rings_Count::ring_count).op("change_count", &Total_Rings_Count::change_count);
});
}  // namespace

// Drops a count set through the field before the start.
void Total_Rings_Count::on_start() { ring_count = 0; }

void Total_Rings_Count::change_count() {
  ++ring_count;
  with_sound_manager([](SoundManager_Script& s) { s.dingSoundEffect(); });
}

}  // namespace game
