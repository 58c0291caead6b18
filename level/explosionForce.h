#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game {

// An explosion, once, when its object starts: it takes the orientation `myrotation`, removes
// itself `waitTime` seconds of game time later, plays one of `explodeSounds` on its own sound
// source at a slightly random pitch, and pushes every body whose collider lies within `radius`
// (once per collider in reach) with an upward lift of 3. Every object hit, and each of its
// parents, is sent "Damage" (`damage`, a float) and "HasPlayerFiredGrenade" (`isPlayerFired`,
// a bool); an object that handles neither is no error.
//
// The sound is drawn from index 1 up, never 0, when there are two clips or more; a single clip
// is played as it is, and with none nothing plays.
class explosionForce : public engine::Behaviour<explosionForce> {
 public:
  static constexpr float kUpwardsModifier = 3.0f;

  float radius = 5.0f;
  float power = 200.0f;
  float waitTime = 5.0f;
  float damage = 150.0f;
  std::vector<engine::ClipRef> explodeSounds;
  engine::Vector3 myrotation{0.0f};
  bool isPlayerFired = false;

  void on_start() override;

  // The index of the clip an explosion plays given a uniform draw `draw` (index 1 to count - 1
  // when count >= 2), or none when the list is empty.
  static std::optional<std::size_t> sound_index(std::size_t count, int draw);

 private:
  void play_sound();
  void blast();
};

}  // namespace game
