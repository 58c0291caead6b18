#pragma once
#include "engine/core/Component.h"

namespace engine {

// A particle effect as data: when it emits and how long its particles live. Play and stop
// act on the effects of the children too unless asked not to, as an effect hierarchy does.
// Time is game time unless `use_unscaled_time`.
class ParticleSystem : public Behaviour<ParticleSystem> {
 public:
  enum class StopBehavior { StopEmitting, StopEmittingAndClear };

  float duration = 5.0f;
  bool loop = true;
  bool play_on_awake = true;
  float start_lifetime = 5.0f;  // how long the last particles live after emission ends
  float simulation_speed = 1.0f;
  bool use_unscaled_time = false;

  // Starts from the beginning (a playing system restarts). Does nothing on an inactive one.
  void play(bool with_children = true);
  void stop(bool with_children = true, StopBehavior behavior = StopBehavior::StopEmitting);
  void clear(bool with_children = true);

  // Playing: started and not stopped, and (unless looping) within duration + particle life.
  bool is_playing() const;
  // Emitting: playing and (unless looping) still within the duration.
  bool is_emitting() const;
  bool is_stopped() const { return !is_playing(); }
  // Particles exist: playing, or stopped without clearing while the last ones still live.
  bool is_alive() const;
  int play_count() const { return play_count_; }

  void on_enable() override;
  void on_disable() override;

 private:
  template <class Fn>
  void each(bool with_children, Fn fn);
  double now() const;
  double elapsed() const;

  bool playing_ = false;
  bool alive_after_stop_ = false;
  double started_ = 0;
  double stopped_ = 0;
  int play_count_ = 0;
};

}  // namespace engine
