/*
 * Runs the game in a terminal at wall-clock speed. Each pass of run_terminal finds the player and
 * its Drive, handles the waiting keys, sends the held inputs, steps the frames that are due and,
 * at most 30 times a second, draws what compose() lays out. The menu is read afresh after a key
 * has gone to the game and after the steps, so that keys and picture follow the buttons now
 * active. The state of the loop lives in run_terminal's locals; the other functions work from what
 * they are passed.
 */
#include "app/terminal/TerminalFrontEnd.h"

#include <algorithm>
#include <chrono>
#include <ostream>
#include <thread>

#include "app/terminal/LevelMap.h"
#include "app/terminal/LevelStatus.h"
#include "app/terminal/Screen.h"
#include "content/GameScenes.h"
#include "engine/core/World.h"
#include "engine/registry/Target.h"
#include "platform/services/ads/AdNetworkSdk.h"
#include "platform/services/mediation/MediationSdk.h"

namespace app::terminal {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// A slow machine catches up a few frames at a time rather than freezing the screen.
constexpr int kMaxFramesPerPass = 8;
constexpr double kDrawSeconds = 1.0 / 30.0;

std::string cut(std::string s, int width) {
  if (width <= 0) return {};
  if (static_cast<int>(s.size()) > width) s.resize(static_cast<std::size_t>(width));
  return s;
}

// Exactly `width` bytes come back, cut or filled with spaces; none when the width is 0 or less.
std::string pad(std::string s, int width) {
  s = cut(std::move(s), width);
  if (static_cast<int>(s.size()) < width) s.append(static_cast<std::size_t>(width) - s.size(), ' ');
  return s;
}

std::vector<std::string> help_lines() {
  std::vector<std::string> lines{"Keys (? hides this)"};
  for (const KeyHelp& k : key_table()) lines.push_back("  " + pad(k.keys, 18) + k.does);
  lines.emplace_back("Map:");
  std::string legend;
  for (const MapLegend& m : map_legend()) {
    const std::string item = std::string(1, m.glyph) + " " + std::string(m.meaning);
    if (legend.size() + item.size() > 70) {
      lines.push_back("  " + legend);
      legend.clear();
    }
    legend += (legend.empty() ? "" : ", ") + item;
  }
  if (!legend.empty()) lines.push_back("  " + legend);
  return lines;
}

}  // namespace

// An empty result is how callers know that no ad is up. Mediation is asked first, so its unit is
// the one named if both are showing.
std::string showing_ad(engine::World& world) {
  auto& mediation = platform::MediationSdk::of(world);
  if (!mediation.showing_unit().empty()) return "mediation " + mediation.showing_unit();
  if (platform::AdNetworkSdk::of(world).showing()) return "ad network";
  return {};
}

// The first part with either name decides; a player with neither is driven as a car.
Drive drive_of(engine::GameObject& player) {
  for (const engine::Target& part : engine::Target::all(player)) {
    const std::string& n = part.type().name();
    if (n == "AeroplaneController") return Drive::Aeroplane;
    if (n == "CharacterRig") return Drive::Walker;
  }
  return Drive::Car;
}

engine::GameObject* level_player(engine::World& world) {
  if (world.scenes().active_name() != content::kGameplayScene) return nullptr;
  return world.find_with_tag("Player");
}

Frame compose(play::PlaySession& game, const MenuView& menu, int width, int height, bool help, float metres,
              const std::string& message) {
  Frame f;
  engine::World& world = game.world();
  const engine::Time& t = world.time();
  char clock[96];
  std::snprintf(clock, sizeof clock, " | %.1f s, frame %llu | ? keys, q quits", t.real_time(),
                static_cast<unsigned long long>(t.frame()));
  // Padded to the full width so that the inverted bar reaches the right edge.
  f.lines.push_back(pad("Torquebound | " + world.scenes().active_name() + clock, width));
  f.reverse_rows.push_back(0);
  // One row is kept for the title and one for the message.
  const int body = std::max(0, height - 2);
  std::vector<std::string> lines;
  if (help) {
    lines = help_lines();
  } else if (const std::string ad = showing_ad(world); !ad.empty()) {
    // The rows pad to w - 1 and add the closing bar, matching the border: at w = 60, 59 + 1
    // against 1 + 58 + 1.
    const int w = std::min(width, 60);
    lines = {"", "+" + std::string(static_cast<std::size_t>(std::max(0, w - 2)), '-') + "+",
             pad("| A full-screen ad is on screen (" + ad + ")", w - 1) + "|",
             pad("| [x] close it now, or wait while it plays", w - 1) + "|",
             "+" + std::string(static_cast<std::size_t>(std::max(0, w - 2)), '-') + "+"};
  } else if (engine::GameObject* player = level_player(world)) {
    // At 120 x 40 the body is 38 rows: the panel takes 40 columns, the bar 1 and the map 79, and
    // 37 map rows plus the status line fill the body. The minimum sizes can exceed a small
    // terminal; the final loop cuts the surplus.
    const int side = std::clamp(width / 3, 20, 48);
    const int map_w = std::max(10, width - side - 1);
    const int map_h = std::max(4, body - 1);
    const std::vector<std::string> map = draw_level_map(world, *player, map_w, map_h, metres);
    const std::vector<std::string> panel = menu_lines(menu, side, map_h);
    for (int r = 0; r < map_h; ++r) {
      std::string row = pad(r < static_cast<int>(map.size()) ? map[static_cast<std::size_t>(r)] : "", map_w) + "|";
      if (r < static_cast<int>(panel.size())) row += panel[static_cast<std::size_t>(r)];
      lines.push_back(std::move(row));
    }
    lines.push_back(status_line(read_status(world, *player)));
  } else {
    lines = menu_lines(menu, width, body);
  }
  // Short content is filled up with empty rows, which keeps the message on the last line.
  for (int r = 0; r < body; ++r) f.lines.push_back(r < static_cast<int>(lines.size()) ? cut(lines[static_cast<std::size_t>(r)], width) : "");
  f.lines.push_back(cut(message, width));
  return f;
}

int run_terminal(const TerminalOptions& options, std::ostream& err) {
  // Built before the game, so it is destroyed after it and the terminal is still held while the
  // game shuts down.
  Screen screen;
  if (!screen.ok()) {
    err << "error: cannot use the terminal: " << screen.error() << "\n";
    return 1;
  }
  // The log callback holds a reference to this, so it must be declared before the game and outlive
  // it.
  std::string message;
  play::PlayOptions po = options.play;
  po.record = !options.record_file.empty();
  po.on_log = [&message](const std::string& line, bool problem) {
    if (problem) message = line;
  };
  play::PlaySession game(po);
  TerminalControls controls;
  using clock = std::chrono::steady_clock;
  const auto start = clock::now();
  // Due frames are counted from here, as the session may not start at frame 0.
  const std::uint64_t first_frame = game.frame();
  bool help = false, quit = false, focused = true;
  float metres = 2.0f;
  // Below 0 means draw on this pass without waiting; a resize sets it again.
  double last_draw = -1;
  // Kept for comparison and never dereferenced, since the object may be gone by the next pass.
  const engine::GameObject* last_player = nullptr;
  MenuView menu = read_menu(game.world());
  while (!quit && !game.quit()) {
    const double now = std::chrono::duration<double>(clock::now() - start).count();
    engine::GameObject* player = level_player(game.world());
    const Drive drive = player ? drive_of(*player) : Drive::Car;
    if (player != last_player) {
      controls.release(game);  // a new vehicle starts at rest
      last_player = player;
    }
    // Keys, in order; a key that runs a frame itself (back, focus) ends this pass's keys.
    for (int k = screen.key(); k != kKeyNone; k = screen.key()) {
      const std::uint64_t before = game.frame();
      if (k == kKeyQuit || k == 'q') {
        quit = true;
        break;
      }
      if (k == kKeyResize) {
        last_draw = -1;
        continue;
      }
      if (k == '?') {
        help = !help;
        continue;
      }
      // While an ad is up, keys that reach this point stop here, so x closes the ad rather than
      // pressing the menu button listed under x.
      if (!showing_ad(game.world()).empty()) {
        if (k == 'x' && !game.close_ad()) message = "the ad cannot be closed now";
        continue;
      }
      if (k == '+') {
        metres = std::max(0.25f, metres / 2);
        continue;
      }
      if (k == '-') {
        metres = std::min(32.0f, metres * 2);
        continue;
      }
      if (k == '\t') {
        focused = !focused;
        game.focus(focused);
      } else {
        controls.key(k, now, game, menu, drive);
      }
      // The key may have opened another menu, and the next waiting key must be matched against its
      // buttons.
      menu = read_menu(game.world());
      if (game.frame() != before) break;
    }
    if (quit) break;
    // Comes before the steps so that this pass's frames already run with the new inputs.
    controls.apply(now, game, drive);
    // Real time: the frames the wall clock asks for, at the runner's fixed frame length.
    const auto due = first_frame + static_cast<std::uint64_t>(now / kFrameSeconds);
    // Frames a key has already run count towards `due`. When 20 frames behind, a pass runs 8 and
    // leaves 12 to later ones.
    for (int i = 0; i < kMaxFramesPerPass && game.frame() < due && !game.quit(); ++i) game.step();
    menu = read_menu(game.world());
    if (now - last_draw >= kDrawSeconds || last_draw < 0) {
      const Frame f = compose(game, menu, screen.width(), screen.height(), help, metres, message);
      screen.draw(f.lines, f.reverse_rows);
      last_draw = now;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
  }
  // Reached whether the player or the game quit; a recording that cannot be written turns the exit
  // code into 1.
  if (!options.record_file.empty()) {
    std::string error;
    if (!game.write_recording(options.record_file, error)) {
      err << "error: " << error << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace app::terminal
