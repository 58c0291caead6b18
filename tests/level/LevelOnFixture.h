#pragma once
// The level objects on the gameplay fixture: a level of the gameplay scene is played (its init
// call made first), its vehicle stands on the level's ground, and the objects under test are
// built into the running scene around it. Contacts come from the physics.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../gameplay/GameplayRun.h"
#include "tests/level/LevelSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace level_test {

using engine::GameObject;
using engine::Vector3;
using game::Gameplay_Script_Handler;

class OnFixture : public gameplay_test::GameplayRun {
 protected:
  // A level played past its start: objectives confirmed, controls handed over.
  Gameplay_Script_Handler& playing(const gameplay_test::Way& way) {
    Gameplay_Script_Handler& g = play(way);
    run_game(2.1);
    return g;
  }

  // The player's vehicle now in play (the active object tagged "Player").
  GameObject& player() {
    GameObject* p = world.find_with_tag("Player");
    if (!p) throw std::logic_error("no vehicle of the player is in play");
    return *p;
  }
  engine::Rigidbody& body(GameObject& o) { return *o.get<engine::Rigidbody>(); }

  // A trigger volume carrying T around `at`, its fields filled before its hooks run.
  template <class T>
  T& volume(const std::string& name, const Vector3& at, const std::function<void(T&)>& fill = nullptr,
            const Vector3& size = Vector3(4.0f)) {
    return trigger<T>(world, name, at, fill, size);
  }
  // A trigger volume carrying T placed over the player's vehicle: it enters at the next step.
  template <class T>
  T& over_player(const std::string& name, const std::function<void(T&)>& fill = nullptr,
                 const Vector3& size = Vector3(6.0f)) {
    return volume<T>(name, player().transform().position(), fill, size);
  }

  // Drives the player's vehicle: a steady speed along world z from where it stands.
  void drive(float speed) { body(player()).velocity = Vector3(0.0f, 0.0f, speed); }

  void physics_steps(int n) {
    for (int i = 0; i < n; ++i) {
      const double until = world.time().game_time() + world.time().fixed_delta();
      while (world.time().game_time() < until - 1e-9) world.step();
    }
  }

  bool failed() { return shown(Gameplay_Script_Handler::gsh->level_fail); }
  bool complete_dialog() { return shown(Gameplay_Script_Handler::gsh->level_complete); }
  // Completion calls leave the outcome recorded and pay; the dialog follows in the sequence.
  int score() { return prefs().get_int("Score", 0); }
};

// Counts the fail calls the gameplay controller receives: each frame it clears the recorded
// outcome, so every later call records (and logs its event) again, and keeps time running.
struct OutcomeReset : engine::Behaviour<OutcomeReset> {
  void on_update() override {
    if (Gameplay_Script_Handler* g = Gameplay_Script_Handler::gsh.get()) g->level_complete_or_fail_event = false;
    world().time().set_time_scale(1.0f);
  }
};

}  // namespace level_test
