#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A state machine of named animation states driven by parameters. No poses are computed:
// what matters to the game is which triggers were set and which state plays.
//
// A trigger stays set until a transition consumes it or it is reset. Transitions (trigger →
// state, optionally only from one state) are checked once a frame while the animator runs.
// Deactivating the object clears the parameters; activating it again enters the default state.
// Every set_trigger and every state entered is recorded, in order, for tests and scripts.
class Animator : public Behaviour<Animator> {
 public:
  float speed = 1.0f;

  void set_trigger(std::string_view name);
  void reset_trigger(std::string_view name);
  bool is_trigger_set(std::string_view name) const;

  void set_bool(std::string_view name, bool v) { put(bools_, name, v); }
  bool get_bool(std::string_view name) const;
  void set_float(std::string_view name, float v) { put(floats_, name, v); }
  float get_float(std::string_view name) const;
  void set_integer(std::string_view name, int v) { put(ints_, name, v); }
  int get_integer(std::string_view name) const;

  // Enters the state at once, whatever the transitions say.
  void play(std::string_view state);
  const std::string& current_state() const { return state_; }
  bool is_in_state(std::string_view state) const { return state_ == state; }

  // The state entered when the animator becomes active (and at once if it is running).
  void set_default_state(std::string state);
  // When `trigger` is set (and the current state is `from`, if given), the next frame enters
  // `to` and consumes the trigger.
  void add_transition(std::string trigger, std::string to, std::string from = {});

  const std::vector<std::string>& trigger_log() const { return trigger_log_; }
  const std::vector<std::string>& state_log() const { return state_log_; }
  // How often set_trigger was called with this name.
  std::size_t trigger_count(std::string_view name) const;

  void on_enable() override;
  void on_disable() override;
  void on_update() override;

 private:
  template <class T>
  using Table = std::map<std::string, T, std::less<>>;
  template <class T>
  static void put(Table<T>& t, std::string_view k, T v) {
    if (auto it = t.find(k); it != t.end())
      it->second = v;
    else
      t.emplace(std::string(k), v);
  }
  void enter(std::string_view state);

  struct Transition {
    std::string trigger, to, from;
  };
  Table<bool> triggers_;
  Table<bool> bools_;
  Table<float> floats_;
  Table<int> ints_;
  std::string default_state_;
  std::string state_;
  std::vector<Transition> transitions_;
  std::vector<std::string> trigger_log_;
  std::vector<std::string> state_log_;
};

}  // namespace engine
