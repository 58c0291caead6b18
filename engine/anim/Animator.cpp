/*
 * Keeps named parameters and a current state, and changes state on triggers. set_trigger() only
 * records the trigger; on_update() later uses it up on the first fitting transition, in the order
 * they were added. State entries go through enter(), so the state log holds them all, repeats
 * included.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

namespace engine {

void Animator::set_trigger(std::string_view name) {
  put(triggers_, name, true);
  trigger_log_.emplace_back(name);
}

void Animator::reset_trigger(std::string_view name) {
  if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}

bool Animator::is_trigger_set(std::string_view name) const { return triggers_.contains(name); }

bool Animator::get_bool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

float Animator::get_float(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

int Animator::get_integer(std::string_view name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}

void Animator::enter(std::string_view state) {
  state_ = std::string(state);
  state_log_.push_back(state_);
}

void Animator::play(std::string_view state) { enter(state); }

void Animator::set_default_state(std::string state) {
  default_state_ = std::move(state);
  // Covers a default given after on_enable() has run, which had nothing to enter then.
  if (is_active_and_enabled() && state_.empty() && !default_state_.empty()) enter(default_state_);
}

void Animator::add_transition(std::string trigger, std::string to, std::string from) {
  transitions_.push_back({std::move(trigger), std::move(to), std::move(from)});
}

std::size_t Animator::trigger_count(std::string_view name) const {
  // Counts calls of set_trigger(), including triggers since reset or used up.
  return static_cast<std::size_t>(std::count(trigger_log_.begin(), trigger_log_.end(), name));
}

void Animator::on_enable() {
  if (!default_state_.empty()) enter(default_state_);
}

void Animator::on_disable() {
  // The logs, transitions and default state are kept, so enabling again enters the default state.
  triggers_.clear();
  bools_.clear();
  floats_.clear();
  ints_.clear();
  state_.clear();
}

void Animator::on_update() {
  // At speed 0 triggers stay set and take effect once the speed changes.
  if (speed == 0.0f || triggers_.empty()) return;
  for (const Transition& t : transitions_) {
    // An empty `from` fits whatever the current state is.
    if (!t.from.empty() && t.from != state_) continue;
    auto it = triggers_.find(t.trigger);
    if (it == triggers_.end()) continue;
    triggers_.erase(it);
    enter(t.to);
    return;  // one transition a frame
  }
}

}  // namespace engine
