// The terminal front end's pictures and choices: the menu listing with keys, the top-down map,
// the status line, where `play` goes, and the pedal steps of the keyboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/play/PlayCommand.h"
#include "app/terminal/LevelMap.h"
#include "app/terminal/LevelStatus.h"
#include "app/terminal/MenuView.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/registry/ButtonBinding.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

namespace {

using app::terminal::MenuView;
using engine::GameObject;
using engine::World;

// The rows fix an order of precedence. Asking for the terminal wins even when there is a display;
// otherwise a display gives the window, with or without a tty; with neither asked for, a tty gives
// the terminal and its absence gives autoplay.
TEST(PlayTarget, ChosenByTheEnvironment) {
  using app::play::PlayTarget;
  struct Case {
    bool asked, display, tty;
    PlayTarget want;
  };
  const Case cases[] = {
      {false, true, true, PlayTarget::Window},    {false, true, false, PlayTarget::Window},
      {false, false, true, PlayTarget::Terminal}, {false, false, false, PlayTarget::Autoplay},
      {true, true, false, PlayTarget::Terminal},  {true, false, false, PlayTarget::Terminal},
  };
  for (const Case& c : cases)
    EXPECT_EQ(app::play::choose_target(c.asked, c.display, c.tty), c.want) << c.asked << c.display << c.tty;
}

// A canvas with buttons (one not interactable, one under a hidden parent) and texts.
struct MenuScene {
  World w;
  GameObject* canvas;
  GameObject* play;
  MenuScene() {
    canvas = &w.create("Canvas");
    canvas->add<engine::Canvas>();
    play = &w.create("Play", canvas);
    play->add<engine::Button>();
    engine::bind(*play->get<engine::Button>(), *canvas, "GameObject.set_active false");
    GameObject& locked = w.create("Locked", canvas);
    locked.add<engine::Button>().interactable = false;
    GameObject& hidden = w.create("Hidden", canvas);
    // Only the parent is switched off. `Inside` stays active itself, so leaving it out of the menu
    // depends on looking at its parents too.
    hidden.set_active(false);
    w.create("Inside", &hidden).add<engine::Button>();
    w.create("Title", canvas).add<engine::Text>().text = "Two\nlines";
    w.create("Empty", canvas).add<engine::Text>();
    // Buttons outside every canvas are not the UI.
    w.create("Loose").add<engine::Button>();
  }
};

// Of the scene's four buttons only `Play` qualifies: `Locked` is not interactable, `Inside` has a
// hidden parent and `Loose` is under no canvas. `Empty` likewise adds no entry to the texts.
TEST(MenuView, ListsThePressableButtonsOfActiveCanvasesWithKeysAndTheirTexts) {
  MenuScene s;
  const MenuView v = app::terminal::read_menu(s.w);
  ASSERT_EQ(v.buttons.size(), 1u);
  EXPECT_EQ(v.buttons[0].name, "Play");
  EXPECT_EQ(v.buttons[0].key, '1');
  EXPECT_EQ(v.buttons[0].calls, "GameObject.set_active false");
  EXPECT_EQ(v.button_for('1'), s.play);
  EXPECT_EQ(v.button_for('2'), nullptr);
  ASSERT_EQ(v.texts.size(), 1u);
  // The line break becomes a space, so a text of several lines takes one row of the listing.
  EXPECT_EQ(v.texts[0].text, "Two lines");
  const auto lines = app::terminal::menu_lines(v, 80, 10);
  EXPECT_EQ(lines.at(0), "[1] Play  (GameObject.set_active false)");
}

TEST(MenuView, KeysLeaveTheDrivingKeysFreeAndManyButtonsGoInColumns) {
  // These characters must stay out of the keys given to buttons, or one key press could mean both
  // a button and a driving command.
  for (char k : std::string("wasdcrptbfq?"))
    EXPECT_EQ(app::terminal::button_keys().find(k), std::string::npos) << k;
  World w;
  GameObject& canvas = w.create("Canvas");
  canvas.add<engine::Canvas>();
  for (int i = 0; i < 30; ++i) w.create("level[" + std::to_string(i) + "]", &canvas).add<engine::Button>();
  const MenuView v = app::terminal::read_menu(w);
  ASSERT_EQ(v.buttons.size(), 30u);
  // Thirty buttons in at most 12 rows need three columns or more, since two columns would hold
  // only 24.
  const auto lines = app::terminal::menu_lines(v, 80, 12);
  ASSERT_LE(lines.size(), 12u);
  // Every button is still listed with its key.
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  // The closing bracket in a name such as `level[1]` keeps it from also matching `level[12]`, so
  // each search finds its own button.
  for (const auto& b : v.buttons)
    EXPECT_NE(all.find(std::string("[") + b.key + "] " + b.name), std::string::npos) << b.name << "\n" << all;
}

TEST(LevelMap, HeadingArrowsByYaw) {
  // Angles wrap round and go to the nearest of eight directions: 270 is the same as -90, 359 is
  // one degree from 0 and gives `^`, and -181 equals 179, which gives `v`.
  const std::pair<float, char> cases[] = {{0, '^'}, {90, '>'}, {180, 'v'}, {-90, '<'}, {270, '<'},
                                          {45, '/'}, {135, '\\'}, {359, '^'}, {-181, 'v'}};
  for (auto [yaw, glyph] : cases) EXPECT_EQ(app::terminal::heading_glyph(yaw), glyph) << yaw;
}

TEST(LevelMap, ThePlayerInTheMiddleWithWallsAndEnemiesAroundIt) {
  World w;
  GameObject& player = w.create("Car");
  player.set_tag("Player");
  // The player is turned, yet the enemy at +x is still expected on the right and the wall at +z at
  // the top. The map keeps north up, and only the player's glyph turns.
  player.transform().set_rotation(engine::euler(0.0f, 90.0f, 0.0f));  // heading +x
  GameObject& enemy = w.create("Enemy");
  enemy.set_tag("Enemy");
  enemy.transform().set_position({10.0f, 0.0f, 0.0f});
  GameObject& wall = w.create("Wall");
  wall.transform().set_position({0.0f, 1.0f, 8.0f});
  wall.add<engine::BoxCollider>().size = {6.0f, 3.0f, 2.0f};
  GameObject& road = w.create("Road");  // flat: not drawn
  road.transform().set_position({0.0f, 0.0f, -8.0f});
  road.add<engine::BoxCollider>().size = {6.0f, 0.1f, 2.0f};
  w.step();
  // With 21 columns and 11 rows the player is at column 10, row 5. At one metre a column, the
  // enemy 10 m to the east lands on column 20, the last one.
  const auto rows = app::terminal::draw_level_map(w, player, 21, 11, 1.0f);
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows[5][10], '>');
  EXPECT_EQ(rows[5][20], 'E');  // 10 m east, one column a metre
  // 8 m north: two metres a row, four rows up; six metres wide, a cell a metre.
  EXPECT_EQ(rows[1], "        ######       ");
  // The road's centre is 8 m south, four rows below the player, so these are the rows where it
  // would show if flat boxes were drawn.
  for (const auto& r : {rows[9], rows[8]}) EXPECT_EQ(r.find('#'), std::string::npos) << r;
  // Off the map: nothing drawn, nothing out of bounds.
  enemy.transform().set_position({500.0f, 0.0f, 0.0f});
  const auto far = app::terminal::draw_level_map(w, player, 21, 11, 1.0f);
  for (const auto& r : far) EXPECT_EQ(r.find('E'), std::string::npos);
  // A map with no columns gives no rows at all, not five empty ones.
  EXPECT_TRUE(app::terminal::draw_level_map(w, player, 0, 5, 1.0f).empty());
}

TEST(LevelStatus, TheLineShowsWhatIsThere) {
  app::terminal::LevelStatus s;
  s.coins = 1500;
  // Only coins and speed are shown at all times; the time, parking and altitude parts are left out
  // while they are unset.
  EXPECT_EQ(app::terminal::status_line(s), "coins 1500 | 0 km/h");
  s.timer = "01:20";
  s.parking = 0.5f;
  s.flying = true;
  s.altitude = 120;
  s.speed = 54;
  // Half parked fills five of the bar's ten cells. Flying adds the altitude and changes the unit
  // of speed from km/h to m/s, with the 54 printed as given and not converted.
  EXPECT_EQ(app::terminal::status_line(s), "coins 1500 | time 01:20 | parking [#####.....] | alt 120 m 54 m/s");
}

}  // namespace
