#pragma once
#include "engine/core/Component.h"
#include "gameplay/SceneRefs.h"

namespace game {

// The target of a ring chain, beside its `Total_Rings_Count`. Every frame, once the chain's
// count equals `ring_count` (set from `total_Rings_TOget` when it starts), `parking_spot` is
// shown. Nothing hides it again, so more rings afterwards keep it open.
class Rings_Calculator_AQ : public engine::Behaviour<Rings_Calculator_AQ> {
 public:
  int total_Rings_TOget = 0;
  ObjectRef parking_spot;

  int ring_count() const { return ring_count_; }
  void set_ring_count(int count) { ring_count_ = count; }

  void on_start() override;
  void on_update() override;

 private:
  int ring_count_ = 0;
};

}  // namespace game
