#pragma once
// A scene event on a trigger: when the player's vehicle (a collider tagged "Player") enters,
// the operation `call` ("stunttime", "Gameplay_Script_Handler.stunttime") runs on `target`, as a
// button bound by name would run it. The levels use it for what the scene starts itself, as
// the stunt finish's timed sequence.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace content {

class TriggerCall : public engine::Behaviour<TriggerCall> {
 public:
  engine::Ref<engine::GameObject> target;  // empty: the gameplay controller of the scene
  std::string call;
  bool once = true;      // the first entry only
  bool anyBody = false;  // any collider, not only the player's

  void on_trigger_enter(engine::Collider& other) override;

 private:
  bool done_ = false;
};

}  // namespace content
