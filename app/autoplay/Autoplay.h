#pragma once
// The autoplay bot: boots the game (PlaySession, as a person's run starts), goes through the
// menus with the real buttons (picked by the operations they are bound to), presses OK on the
// objectives and Start on a count-down, drives each of the level's routes with the vehicle's
// own controls (the session runner's route driver: ground, flight, walking), presses the
// transform button where a route cannot be finished without it and the level offers it,
// shoots the shoot-mode gang with the fire operation, watches or closes ads (chosen by the
// seed), and goes on with Next or Home. Headless, as fast as the machine allows.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/autoplay/AutoplaySummary.h"
#include "app/autoplay/ModePlan.h"

namespace app::play {
class PlaySession;
}

namespace app::autoplay {

struct AutoplayOptions {
  std::filesystem::path data_dir;
  std::uint32_t seed = 1;
  std::vector<const ModeInfo*> modes;
  LevelRange levels;
  // Called before each level and once at the end (done == total).
  std::function<void(std::size_t done, std::size_t total, const std::string& what)> progress;
  // Called before each frame the bot runs, with the game (the soak injects its faults here).
  std::function<void(play::PlaySession& game)> on_frame;
  // Errands at each visit of the main menu, on the way to the level: ask this many times for
  // each rewarded video the menu offers (the store's video, the mode screen's level unlock),
  // a few seconds apart, watching or closing each show like any full-screen ad.
  int rewarded_asks = 0;
  // And browse to the next item of the garage, the gun screen and the showroom, press its buy
  // (or unlock) button, and browse back, so the item chosen stays the same.
  bool buy = false;
};

Summary run_autoplay(const AutoplayOptions& options);

}  // namespace app::autoplay
