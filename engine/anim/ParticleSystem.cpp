/*
 * Works out the state of an effect from two flags and two timestamps, with no per-frame update.
 * Playing stamps the start and stopping stamps the end; the queries compare the time since then,
 * scaled by the simulation speed, with the configured lengths. play, stop and clear share each(),
 * which runs the same step on this system alone or on the whole hierarchy.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

template <class Fn>
void ParticleSystem::each(bool with_children, Fn fn) {
  if (!with_children) {
    fn(*this);
    return;
  }
  for (ParticleSystem* p : game_object().get_all_in_children<ParticleSystem>(true)) fn(*p);
}

double ParticleSystem::now() const {
  const Time& t = world().time();
  return use_unscaled_time ? t.real_time() : t.game_time();
}

double ParticleSystem::elapsed() const { return (now() - started_) * static_cast<double>(simulation_speed); }

void ParticleSystem::play(bool with_children) {
  each(with_children, [](ParticleSystem& p) {
    if (!p.is_active_and_enabled()) return;
    p.playing_ = true;
    p.alive_after_stop_ = false;
    p.started_ = p.now();
    ++p.play_count_;
  });
}

void ParticleSystem::stop(bool with_children, StopBehavior behavior) {
  each(with_children, [behavior](ParticleSystem& p) {
    if (!p.playing_) {
      // A system already stopped keeps its first stop time, so a second stop cannot prolong the
      // last particles; asking to clear still removes them.
      if (behavior == StopBehavior::StopEmittingAndClear) p.alive_after_stop_ = false;
      return;
    }
    // Read before the flag is cleared: a non-looping effect that has already run out leaves no
    // particles behind.
    const bool was_playing = p.is_playing();
    p.playing_ = false;
    p.stopped_ = p.now();
    p.alive_after_stop_ = was_playing && behavior == StopBehavior::StopEmitting;
  });
}

void ParticleSystem::clear(bool with_children) {
  each(with_children, [](ParticleSystem& p) { p.alive_after_stop_ = false; });
}

bool ParticleSystem::is_playing() const {
  if (!playing_) return false;
  if (loop) return true;
  // With duration 5, lifetime 5 and speed 2, this turns false 5 seconds of clock time after the
  // start.
  return elapsed() < static_cast<double>(duration) + static_cast<double>(start_lifetime);
}

bool ParticleSystem::is_emitting() const {
  if (!playing_) return false;
  return loop || elapsed() < static_cast<double>(duration);
}

bool ParticleSystem::is_alive() const {
  if (is_playing()) return true;
  if (!alive_after_stop_) return false;
  return (now() - stopped_) * static_cast<double>(simulation_speed) < static_cast<double>(start_lifetime);
}

void ParticleSystem::on_enable() {
  if (play_on_awake) play(false);
}

void ParticleSystem::on_disable() {
  playing_ = false;
  alive_after_stop_ = false;
}

}  // namespace engine
