/*
 * Enabling the component starts one coroutine, which hides the entries, draws an index, shows that
 * entry's object and sleeps for its clip's length before going round again. The index stays in
 * currentCutsceneID. An entry whose object is gone still takes its turn, with nothing shown.
 */
#include "level/Cutscenes.h"

#include <string>

#include "engine/core/World.h"
#include "engine/registry/ObjectPath.h"
#include "engine/registry/Registry.h"
#include "engine/text/ExactText.h"
#include "level/LevelObjects.h"

namespace game {

namespace {
const engine::Registration<Cutscenes> registration("Cutscenes", [](auto& t) {
  t.read_only("cutscenes",
               [](const Cutscenes& c) {
                 // "path (clip)" for each entry.
                 std::string out;
                 for (std::size_t i = 0; i < c.cutscenes.size(); ++i) {
                   if (i) out += ", ";
                   // A missing object leaves its path blank but keeps its place, so positions
                   // still match currentCutsceneID.
                   if (const engine::GameObject* o = c.cutscenes[i].cutscene.get()) out += engine::object_path(*o);
                   out += " (" + asset_text(c.cutscenes[i].cutsceneClip) + ")";
                 }
                 return out;
               })
      .field("currentCutsceneID", &Cutscenes::currentCutsceneID);
});
}  // namespace

void Cutscenes::on_enable() { start_routine(cycle()); }

engine::Routine Cutscenes::cycle() {
  // Tested once, before the loop, because the draw below needs at least one entry to index.
  if (cutscenes.empty()) {
    world().log().warning("Cutscenes on '" + game_object().name() + "' has no cut-scenes to play", log_context());
    co_return;
  }
  for (;;) {
    for (const CutsceneData& entry : cutscenes)
      if (engine::GameObject* o = entry.cutscene.get()) o->set_active(false);
    // The result indexes the vector unchecked, so the upper bound has to be exclusive: three
    // entries give 0, 1 or 2.
    currentCutsceneID = world().random().range(0, static_cast<int>(cutscenes.size()));
    const CutsceneData& chosen = cutscenes[static_cast<std::size_t>(currentCutsceneID)];
    if (engine::GameObject* o = chosen.cutscene.get()) o->set_active(true);
    if (!chosen.cutsceneClip) {
      // Without a length the cycle would start again every frame.
      world().log().warning("Cutscenes on '" + game_object().name() + "': cut-scene " +
                                engine::text::of(currentCutsceneID) + " has no clip",
                            log_context());
      // The entry without a clip stays shown, since hiding happens only at the top of the loop.
      co_return;
    }
    co_await engine::wait_real(static_cast<double>(chosen.cutsceneClip->length));
  }
}

}  // namespace game
