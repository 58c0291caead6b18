#pragma once
#include "engine/core/Component.h"
#include "revora/AnalyticsManager.h"

namespace revora {

// A pattern for games: registers the game's remote hooks with the facade when it starts. Its
// defaults hook adds four integer keys of its own ("Var`", "Var1", "Var2", "Var3"); its pull hook
// only logs, where a game would read its values back with the facade's remote getters. It may
// sit in any scene or none; the package works the same without it.
class SetAnalyticsDefaults : public engine::Behaviour<SetAnalyticsDefaults> {
 public:
  void on_start() override;

  // The hooks it registers, usable without the component. They log to the engine log of
  // `world`.
  static void customRemote(engine::World& world, AnalyticsManager::RemoteDefaults& defaults);
  static void fetchRemoteValues(engine::World& world);
};

}  // namespace revora
