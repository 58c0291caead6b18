/*
 * Schedules the level's failure once, on start, through the shared delayed-fail helper; no
 * collision is needed.
 */
#include "level/LevelFailCrash.h"

#include "engine/registry/Registry.h"
#include "level/LevelReports.h"

namespace game {

namespace {
const engine::Registration<LevelFailCrash> registration("LevelFailCrash", [](auto&) {});
}  // namespace

void LevelFailCrash::on_start() { fail_level_after(*this, kDelaySeconds); }

}  // namespace game
