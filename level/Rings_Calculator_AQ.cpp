/*
 * Compares the chain's count with a target each frame; Total_Rings_Count on the same object does
 * the counting.
 */
#include "level/Rings_Calculator_AQ.h"

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "level/Total_Rings_Count.h"

namespace game {

namespace {
const engine::Registration<Rings_Calculator_AQ> registration("Rings_Calculator_AQ", [](auto& t) {
  t.field("ring_count", &Rings_Calculator_AQ::ring_count, &Rings_Calculator_AQ::set_ring_count)
      .field("total_Rings_TOget", &Rings_Calculator_AQ::total_Rings_TOget)
      .field("parking_spot", &Rings_Calculator_AQ::parking_spot);
});
}  // namespace

// Replaces a `ring_count` set before the start.
void Rings_Calculator_AQ::on_start() { ring_count_ = total_Rings_TOget; }

void Rings_Calculator_AQ::on_update() {
  const Total_Rings_Count* chain = game_object().get<Total_Rings_Count>();
  // The match is exact: a target of 5 needs a frame that sees 5, and a target of 0 matches an
  // untouched chain.
  if (chain && chain->ring_count == ring_count_) set_shown(parking_spot, true);
}

}  // namespace game
