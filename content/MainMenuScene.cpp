#include "content/MainMenuScene.h"

#include <optional>
#include <string>
#include <vector>

#include "content/GarageScreens.h"
#include "content/MenuData.h"
#include "content/SceneKit.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/registry/ButtonBinding.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "frontend/Menus_Script_Handler.h"
#include "frontend/MyStoreHandler.h"
#include "frontend/SoundManagerBuilder.h"
#include "frontend/TimedUnlock.h"
#include "frontend/menuanim/AnimationChanger.h"
#include "frontend/menuanim/AnimationHandler.h"
#include "frontend/tweens/HeartTweener.h"
#include "frontend/tweens/PathTweener.h"
#include "frontend/tweens/RectTweener.h"
#include "frontend/tweens/ScaleTween.h"
#include "frontend/tweens/TransformTweener.h"
#include "frontend/tweens/TweenManager.h"
#include "frontend/tweens/Vibrator.h"
#include "frontend/tweens/btnShine.h"

namespace content {

namespace {

using engine::GameObject;
using engine::World;
using game::Menus_Script_Handler;
using kit::button;
using kit::hidden;
using kit::shown;

constexpr const char* kMenu = "Menus_Script_Handler.";

// The menu's look: designed at 1920 x 1080, flat saturated colours on a dimmed sky.
namespace look {
using engine::Color;
// Offsets and sizes in this file are in these units. The menu canvas and the loading overlay both
// take it as their size, so changing it shifts whatever is placed from a far edge, and the mode
// cards divide by its width.
constexpr engine::Vector2 kDesign{1920.0f, 1080.0f};
constexpr Color kScreen{0.05f, 0.09f, 0.20f, 0.45f};
// Level screens open over the mode screen, so they hide it.
constexpr Color kListScreen{0.07f, 0.11f, 0.22f, 1.0f};
constexpr Color kDialog{0.09f, 0.13f, 0.26f, 0.97f};
constexpr Color kPlay{1.0f, 0.55f, 0.10f};
constexpr Color kBlue{0.17f, 0.50f, 0.92f};
constexpr Color kTeal{0.10f, 0.68f, 0.64f};
constexpr Color kGreen{0.28f, 0.72f, 0.30f};
constexpr Color kRed{0.86f, 0.26f, 0.24f};
constexpr Color kPurple{0.56f, 0.36f, 0.86f};
constexpr Color kGold{1.0f, 0.82f, 0.20f};
constexpr Color kBadge{0.10f, 0.11f, 0.15f, 0.9f};
constexpr Color kShade{0.0f, 0.0f, 0.0f, 0.35f};

// A screen fills the canvas, dimming the sky, with its title at the top.
void screen(GameObject& o, std::string title = {}, Color color = kScreen) {
  kit::stretch(o);
  kit::paint(o, color);
  if (!title.empty()) kit::label(o, std::move(title), 64, Color::white(), engine::Text::Alignment::UpperCenter);
}

// Anchored to the top left corner. y grows upward, so -40 moves the button 40 units down into the
// screen.
void back(GameObject& o) {
  kit::at(o, {0.0f, 1.0f}, {40.0f, -40.0f}, {200.0f, 100.0f});
  kit::face(o, kRed, "Back");
}

// A dialog's box, centred, with its close button in the top right corner.
void dialog(GameObject& o, engine::Vector2 size, std::string title) {
  kit::at(o, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
  kit::paint(o, kDialog);
  kit::label(o, std::move(title), 56, Color::white(), engine::Text::Alignment::UpperCenter);
}

// Anchor {1, 1} is the top right corner, so both offsets are negative to bring the button inside
// the box. Its parent has to be the dialog itself for this to hold.
void close(GameObject& o) {
  kit::at(o, {1.0f, 1.0f}, {-20.0f, -20.0f}, {90.0f, 90.0f});
  kit::face(o, kRed, "X", 48);
}

// Level buttons in rows of `columns`, centred a little below the middle of their parent.
void grid(const std::vector<GameObject*>& buttons, std::size_t columns, Color color) {
  // Columns must be at least 1, since the sums below divide by it. An empty list lays out nothing,
  // because the loop does not run.
  constexpr engine::Vector2 kCell{190.0f, 140.0f};
  constexpr float kGap = 40.0f;
  // Rounds up, so 12 buttons in 5 columns give (12 + 4) / 5 = 3 rows, the last one partly filled.
  const std::size_t rows = (buttons.size() + columns - 1) / columns;
  // One gap fewer than there are cells: 5 columns give 5 * 230 - 40 = 1110.
  const float width = static_cast<float>(columns) * (kCell.x + kGap) - kGap;
  const float height = static_cast<float>(rows) * (kCell.y + kGap) - kGap;
  for (std::size_t k = 0; k < buttons.size(); ++k) {
    // With 5 columns the first centre is at -555 + 95 = -460 and the fifth at -460 + 4 * 230 =
    // 460. A short last row starts at the left and is not centred.
    const float x = -width * 0.5f + kCell.x * 0.5f + static_cast<float>(k % columns) * (kCell.x + kGap);
    // Rows go downward, so the row offset is subtracted. With two rows the height is 320 and the
    // centres are at 160 - 70 - 40 = 50 and 50 - 180 = -130.
    const float y = height * 0.5f - kCell.y * 0.5f - static_cast<float>(k / columns) * (kCell.y + kGap) - 40.0f;
    GameObject& b = *buttons[k];
    auto& rt = kit::at(b, {0.5f, 0.5f}, {x, y}, kCell);
    // x and y above are cell centres, so the pivot must be the middle too.
    rt.pivot = {0.5f, 0.5f};
    // k counts from 0 and the label from 1, which matches the level number in the button's call as
    // long as the list is in creation order.
    kit::face(b, color, std::to_string(k + 1), 56);
  }
}

// The parts of a level button, found by name since plain and animated ones differ.
void level_parts(GameObject& b) {
  if (GameObject* face = b.find_child("Face")) {  // open: a green stripe along the bottom
    kit::at(*face, {0.5f, 0.0f}, {0.0f, 12.0f}, {150.0f, 14.0f});
    kit::paint(*face, kGreen);
  }
  if (GameObject* lock = b.find_child("Lock")) {
    kit::at(*lock, {1.0f, 1.0f}, {-8.0f, -8.0f}, {64.0f, 40.0f});
    kit::face(*lock, kBadge, "LOCK", 16);
  }
  if (GameObject* marker = b.find_child("Marker")) {  // the current level: a bar above it
    // Animated buttons lift their marker by its own local position; plain ones do not.
    const float lift = marker->transform().local_position().y;
    kit::at(*marker, {0.5f, 1.0f}, {0.0f, 26.0f - lift}, {120.0f, 14.0f});
    kit::paint(*marker, kGold);
  }
  if (GameObject* holder = b.find_child("Holder")) {
    kit::at(*holder, {0.5f, 0.0f}, {0.0f, -24.0f}, {150.0f, 12.0f});
    kit::paint(*holder, Color::white());
    if (GameObject* highlight = holder->find_child("Highlight")) {
      kit::stretch(*highlight);
      kit::paint(*highlight, kGold);
    }
  }
  if (GameObject* passed = b.find_child("Passed")) {
    kit::at(*passed, {0.0f, 1.0f}, {8.0f, -8.0f}, {48.0f, 40.0f});
    kit::face(*passed, kGreen, "OK", 18);
  }
  if (GameObject* ring = b.find_child("Ring")) {  // progress along the bottom
    kit::at(*ring, {0.5f, 0.0f}, {0.0f, 12.0f}, {150.0f, 14.0f});
    kit::paint(*ring, kGold);
  }
}

// Turns a list of references into plain pointers for grid(), keeping the order. The pointers own
// nothing and are used only while the scene is built. grid() and level_parts() dereference them,
// so no entry may be null.
template <class List>
std::vector<GameObject*> pointers(const List& list) {
  std::vector<GameObject*> out;
  for (const auto& ref : list) out.push_back(ref.get());
  return out;
}

// Dresses one finished level screen; the level buttons and the back button must already exist. The
// buttons come as a list so that other children, such as the back button, do not take a cell in
// the grid.
void level_screen(GameObject& screen_object, std::string title, const std::vector<GameObject*>& buttons,
                  std::size_t columns, Color color) {
  screen(screen_object, std::move(title), kListScreen);
  grid(buttons, columns, color);
  for (GameObject* b : buttons) level_parts(*b);
  if (GameObject* b = screen_object.find_child("backButton")) back(*b);
}

// A button that progress unlocks: its label across it, a lock badge and a shade while locked.
void lockable(GameObject& o, Color color, std::string caption) {
  kit::paint(o, color);
  if (GameObject* lock = o.find_child("Lock")) {
    kit::at(*lock, {1.0f, 1.0f}, {-10.0f, -10.0f}, {90.0f, 50.0f});
    kit::face(*lock, kBadge, "LOCK", 20);
  }
  if (GameObject* chain = o.find_child("Chain")) {
    kit::stretch(*chain);
    kit::paint(*chain, kShade);
  }
  if (GameObject* text = o.find_child("Label")) {
    kit::stretch(*text);
    kit::label(*text, std::move(caption), 48);
  }
}

// How an element takes its place on its parent.
enum class Fit {
  Anchored,  // its pivot at the anchor, moved by the offset
  Centred,   // the same, with its pivot at its middle
  Stretched  // across the whole parent (anchor, offset and size unused)
};

// One element's look: where it sits, its colour and its caption. The menu's elements are one
// table of these (menu_looks), so changing a button's look is changing its row.
struct Look {
  const char* path;  // from the canvas, child by child: "main_menu_screen/playButton"
  engine::Vector2 anchor;
  engine::Vector2 offset;
  engine::Vector2 size;
  std::optional<Color> colour;         // its rectangle; none: not painted
  std::optional<std::string> caption;  // its label ("" keeps what the text says); none: no label
  int font = 40;
  Color ink = Color::white();
  Fit fit = Fit::Anchored;
  bool lockable = false;  // colour and caption go to the lock's parts (see lockable)
  engine::Text::Alignment align = engine::Text::Alignment::MiddleCenter;
};

void apply(World& w, GameObject& canvas, const std::vector<Look>& looks) {
  for (const Look& l : looks) {
    GameObject* o = canvas.find_child(l.path);
    if (!o) {
      w.log().error(std::string("the menu's look names no object at '") + l.path + "'");
      continue;
    }
    if (l.fit == Fit::Stretched)
      kit::stretch(*o);
    else if (l.fit == Fit::Centred)
      kit::at(*o, l.anchor, l.offset, l.size).pivot = {0.5f, 0.5f};
    else
      kit::at(*o, l.anchor, l.offset, l.size);
    if (l.lockable) {
      lockable(*o, l.colour.value_or(Color::white()), l.caption.value_or(""));
      continue;
    }
    if (l.colour) kit::paint(*o, *l.colour);
    if (l.caption) kit::label(*o, *l.caption, l.font, l.ink, l.align);
  }
}
}  // namespace look

std::string menu(std::string_view op) { return kMenu + std::string(op); }

// Level, transformation and challenge buttons: open face, lock icon, current marker; locked.
GameObject& plain_level_button(World& w, GameObject& parent, std::string name, GameObject& controller,
                               const std::string& call) {
  engine::Button& b = button(w, std::move(name), &parent, controller, {call});
  // Starts locked in three ways: not pressable, Lock shown, Face hidden. Opening a level means
  // changing them together.
  b.interactable = false;
  GameObject& o = b.game_object();
  hidden(w, "Face", &o);
  shown(w, "Lock", &o);
  hidden(w, "Marker", &o);
  return o;
}

// Stunt and shoot buttons: lock icon, holder (with the current highlight), marker, passed
// badge, ring. Stunt buttons open when their level does; the shoot check leaves the
// interactable flag to the scene, so shoot buttons are laid out pressable.
GameObject& animated_level_button(World& w, GameObject& parent, std::string name, GameObject& controller,
                                  const std::string& call, bool interactable) {
  engine::Button& b = button(w, std::move(name), &parent, controller, {call});
  b.interactable = interactable;
  GameObject& o = b.game_object();
  shown(w, "Lock", &o);
  // Highlight is a child of Holder, so it can be seen only while Holder is active too. level_parts
  // looks for it there.
  GameObject& holder = hidden(w, "Holder", &o);
  hidden(w, "Highlight", &holder);
  GameObject& marker = hidden(w, "Marker", &o);
  marker.transform().set_local_position({0.0f, 40.0f, 0.0f});
  hidden(w, "Passed", &o);
  kit::image(w, "Ring", &o, 0.0f).game_object().set_active(false);
  return o;
}

// A button that progress unlocks: two lock decorations (the first answers a press with the
// explanation of the lock), then its label.
GameObject& lockable_button(World& w, std::string name, GameObject& parent, GameObject& controller,
                            const std::string& call, const std::string& lock_call) {
  engine::Button& b = button(w, std::move(name), &parent, controller, {call});
  b.interactable = false;
  GameObject& o = b.game_object();
  // A button in its own right: the outer one has interactable off, so a call bound there could not
  // answer a press.
  button(w, "Lock", &o, controller, {lock_call});
  shown(w, "Chain", &o);
  kit::text(w, "Label", &o);
  return o;
}

// An announcement or explanation, hidden, with a button that closes it.
GameObject& message(World& w, std::string name, GameObject& parent, std::string text) {
  GameObject& o = hidden(w, std::move(name), &parent);
  kit::text(w, "Text", &o, std::move(text));
  // The target is the message itself, so closing needs no handler method: the call just
  // deactivates o.
  button(w, "Close", &o, o, {"GameObject.set_active false"});
  return o;
}

// A dialog or panel that pops in from nothing each time it opens (real time, so a paused game
// still shows it).
void pop_in(GameObject& o, float seconds = 0.3f) {
  // The rectangle comes first, since the tweener scales it. OutBack goes slightly past full size
  // before settling at 1.
  o.add<engine::RectTransform>();
  auto& t = o.add<game::TweenLibraries::RectTweener>();
  t.tweenType = game::TweenLibraries::TweenType::Scale;
  t.startVector = engine::Vector3{0.0f};
  t.endVector = engine::Vector3{1.0f};
  t.duration = seconds;
  t.ease = engine::Ease::OutBack;
}

// An animated figure that takes its pose when it appears.
GameObject& figure(World& w, std::string name, GameObject& parent, bool game::AnimationChanger::*pose) {
  GameObject& o = w.create(std::move(name), &parent);
  o.add<engine::Animator>();
  auto& changer = o.add<game::AnimationChanger>();
  // pose is a pointer to a member, so the caller picks which flag of the changer is set: the home
  // screen passes gunIdle and the shoot screen passes hostage. The other flags keep their
  // defaults.
  changer.*pose = true;
  return o;
}

// Makes a camera on a root object of its own. Of the two menu cameras just one is created active,
// so the menu view and the shelf view do not both show at the start.
GameObject& camera(World& w, std::string name, bool on) {
  GameObject& o = on ? shown(w, std::move(name), nullptr) : hidden(w, std::move(name), nullptr);
  o.add<engine::Camera>();
  return o;
}

void home_screen(World& w, Menus_Script_Handler& m, GameObject& canvas, GameObject& c) {
  GameObject& home = hidden(w, "main_menu_screen", &canvas);
  m.main_menu_screen = &home;
  m.Coins = &kit::text(w, "Coins", &home);
  m.MMButtonsLight = &kit::image(w, "MMButtonsLight", &home, 0.0f);
  m.PlayButtonLight = &kit::image(w, "PlayButtonLight", &home, 0.0f);
  m.LeftLight = &kit::image(w, "LeftLight", &home, 0.0f);
  m.RightLight = &kit::image(w, "RightLight", &home, 0.0f);
  m.MMLogo = &kit::image(w, "MMLogo", &home);
  // The play button deals the mode cards onto the screen it opens.
  engine::Button& play = button(w, "playButton", &home, c, {menu("playButton")});
  engine::bind(play, c, "AnimationHandler.ModsSelectionAnimation");
  // It pops in each time the home screen opens.
  pop_in(play.game_object(), 0.5f);
  GameObject& shine = w.create("Shine", &play.game_object());
  shine.add<engine::RectTransform>();
  auto& sweep = shine.add<game::Vovedo::btnShine>();
  sweep.isX = true;
  sweep.startX = -200.0f;
  sweep.endX = 200.0f;
  engine::Button& settings = button(w, "SettingsButton", &home, c, {menu("settingsDialoug true")});
  GameObject& gear = w.create("Gear", &settings.game_object());
  auto& turn = gear.add<game::TweenLibraries::TransformTweener>();
  turn.tweenType = game::TweenLibraries::TweenType::Rotation;
  // A quarter turn over and over: the gear looks the same every quarter, so it turns on
  // without a jump (a whole turn would be no turn at all, the short way round).
  turn.endVector = engine::Vector3{0.0f, 0.0f, -90.0f};
  turn.duration = 1.0f;
  turn.isLoop = true;
  figure(w, "MenuSoldier", home, &game::AnimationChanger::gunIdle);
  // A car crossing the back of the home screen.
  GameObject& car = w.create("MenuBackdropCar", &home);
  auto& path = car.add<game::PathTweener>();
  path.tweenDuration = 3.0f;
  const float stops[][3] = {{-12.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 24.0f}, {12.0f, 0.0f, 20.0f}};
  for (std::size_t i = 0; i < std::size(stops); ++i) {
    GameObject& stop = w.create(kit::entry("pathTransforms", i), &home);
    stop.transform().set_local_position({stops[i][0], stops[i][1], stops[i][2]});
    path.pathTransforms.emplace_back(&stop);
  }
  button(w, "AboutButton", &home, c, {menu("aboutUsDialoug true")});
  button(w, "StoreButton", &home, c, {menu("OpenStore true")});
  button(w, "rateUSButton", &home, c, {menu("rateUSButton")});
  button(w, "moreAppsButton", &home, c, {menu("moreAppsButton")});
  button(w, "privacyButton_Click", &home, c, {menu("privacyButton_Click")});

  // The gear: two squares a quarter turn apart round a hub, turning.
  GameObject& teeth = w.create("Teeth", &gear);
  teeth.transform().set_local_euler_angles({0.0f, 0.0f, 45.0f});
  w.create("Hub", &gear);
  look::screen(home);
}

void mode_screen(World& w, Menus_Script_Handler& m, GameObject& canvas, GameObject& c) {
  GameObject& mode = hidden(w, "ModeSelectionScreen", &canvas);
  m.ModeSelectionScreen = &mode;
  // The mode cards, in the order they are dealt onto the screen; the handler on the controller
  // deals them and owns the card sound.
  auto& dealer = *c.get<game::AnimationHandler>();
  const auto card = [&](const char* name, std::initializer_list<std::string_view> calls) {
    GameObject& o = w.create(name, &mode);
    kit::make_button(o, c, calls);
    return engine::Ref<engine::RectTransform>(o.add<engine::RectTransform>());
  };
  dealer.arenaMod = card("arenaMod", {"Menus_Script_Handler.ShootingModeActive",
                                      "Menus_Script_Handler.levelSelectionInitializationShoot"});
  dealer.whirlpoolMod = card("whirlpoolMod", {"Menus_Script_Handler.TransformationModeActive"});
  dealer.stuntMod =
      card("stuntMod", {"Menus_Script_Handler.StuntMode", "Menus_Script_Handler.level_selection_initaliztion_STUNT"});
  dealer.raceMod = card("raceMod", {"Menus_Script_Handler.LevelModeActive"});
  dealer.freeMod = card("freeMod", {"Menus_Script_Handler.FreeModeActive"});
  GameObject& sound = w.create("modCardsSound", &mode);
  auto& source = sound.add<engine::AudioSource>();
  source.clip = engine::make_clip("modCardsSound", 0.3f);
  dealer.modCardsSound = &source;
  // The screen's title slides down with the card sound.
  GameObject& title = w.create("ModeTitle", &mode);
  title.add<engine::RectTransform>();
  auto& slide = title.add<game::Vovedo::TweenManager>();
  slide.startY = 300.0f;
  slide.endY = 0.0f;
  m.levelChalange_Parent =
      &lockable_button(w, "levelChalange_Parent", mode, c, menu("ChallengeModeSelection"), menu("ParkingLockClick"));
  m.rewardedAdsButton = &button(w, "rewardedAdsButton", &mode, c, {menu("showRewardedVideoAds")}).game_object();
  m.rewardedAdsButton->add<game::HeartTweener>();
  engine::Button& back = button(w, "ModeBackButton", &mode, c, {menu("ModeBackButton")});
  engine::bind(back, c, "AnimationHandler.ModsSelectionAnimationReverse");

  look::screen(mode);
  look::back(back.game_object());
}

void level_screens(World& w, Menus_Script_Handler& m, const MenuData& data, GameObject& canvas, GameObject& c) {
  GameObject& levels = hidden(w, "level_selection", &canvas);
  m.level_selection = &levels;
  // The level list scrolls sideways inside a viewport that clips it.
  GameObject& viewport = shown(w, "LevelViewport", &levels);
  GameObject& level_parent = shown(w, "levelParent", &viewport);
  level_parent.transform().set_local_position({data.level_list_x, 0.0f, 0.0f});
  m.levelParent = &level_parent;
  for (std::size_t k = 0; k < data.levels; ++k)
    plain_level_button(w, level_parent, kit::entry("level", k), c, menu("PlayLevel " + std::to_string(k + 1)));
  button(w, "backButton", &levels, c, {menu("backButton")});

  GameObject& transformation = hidden(w, "transformation_level_selection", &canvas);
  m.transformation_level_selection = &transformation;
  GameObject& transformation_parent = shown(w, "transformationLevelsParent", &transformation);
  m.transformationLevelsParent = &transformation_parent;
  for (std::size_t k = 0; k < data.transformation_levels; ++k)
    plain_level_button(w, transformation_parent, kit::entry("transformationLevels", k), c,
                       menu("PlayLevelTransformation " + std::to_string(k + 1)));
  button(w, "backButton", &transformation, c, {menu("backButton")});

  GameObject& free = hidden(w, "FreeModeScreen", &canvas);
  m.FreeModeScreen = &free;
  button(w, "BikeMode", &free, c, {menu("BikeMode")});
  // The plane start opens ten minutes after the screen is first shown.
  engine::Button& plane = button(w, "normalButton", &free, c, {menu("PlaneMode")});
  GameObject& timer = shown(w, "TimedUnlock", &free);
  auto& unlock = timer.add<game::TimedUnlock>();
  unlock.minutesToUnlock = data.timed_unlock_minutes;
  unlock.normalButton = &plane;
  unlock.timerTextComponent = &kit::text(w, "timerTextComponent", &timer);
  button(w, "backButton", &free, c, {menu("backButton")});

  GameObject& challenge_types = hidden(w, "ChallengeModeSelectionScreen", &canvas);
  m.ChallengeModeSelectionScreen = &challenge_types;
  // Challenge vehicle 0 is the car, 1 the motorbike.
  m.ChallengeCarMode =
      &lockable_button(w, "ChallengeCarMode", challenge_types, c, menu("ChallengeModeActive 0"), menu("CarLockClick"));
  button(w, "ChallengeBikeMode", &challenge_types, c, {menu("ChallengeModeActive 1")});
  button(w, "backButton", &challenge_types, c, {menu("backButton")});

  GameObject& challenges = hidden(w, "ChallengeModeScreen", &canvas);
  m.ChallengeModeScreen = &challenges;
  for (std::size_t k = 0; k < data.challenges; ++k)
    m.level_challenge.emplace_back(&plain_level_button(w, challenges, kit::entry("level_challenge", k), c,
                                                       menu("PlayLevel_challenge " + std::to_string(k + 1))));
  button(w, "backButton", &challenges, c, {menu("backButton")});

  GameObject& stunt = hidden(w, "StuntLevel", &canvas);
  m.StuntLevel = &stunt;
  for (std::size_t k = 0; k < data.stunt_levels; ++k)
    m.levelsStunt.emplace_back(&animated_level_button(w, stunt, kit::entry("levelsStunt", k), c,
                                                      menu("PlayLevelSTUNT " + std::to_string(k + 1)), false));
  button(w, "backButton", &stunt, c, {menu("backButton")});

  GameObject& shoot = hidden(w, "shootingLevelSelection", &canvas);
  m.shootingLevelSelection = &shoot;
  for (std::size_t k = 0; k < data.shoot_levels; ++k)
    m.shootingLevels.emplace_back(&animated_level_button(w, shoot, kit::entry("shootingLevels", k), c,
                                                         menu("PlayLevelShoot " + std::to_string(k + 1)), true));
  figure(w, "Hostage", shoot, &game::AnimationChanger::hostage);
  button(w, "backButton", &shoot, c, {menu("backButton")});

  using namespace look;
  kit::stretch(transformation_parent);
  // One row, a button every kLevelSpacing units: the menu scrolls the row by that much a level.
  constexpr float kLevelSpacing = 300.0f;
  screen(levels, "Levels", kListScreen);
  auto& port = kit::at(viewport, {0.5f, 0.5f}, {0.0f, -40.0f}, {1800.0f, 520.0f});
  port.pivot = {0.5f, 0.5f};
  viewport.add<engine::Canvas>();  // a canvas inside the menu's: what lies outside is not drawn
  kit::paint(viewport, kShade);
  const std::vector<GameObject*> row = level_parent.children();
  kit::at(level_parent, {0.0f, 0.5f}, {0.0f, 0.0f}, {kLevelSpacing * static_cast<float>(row.size()), 400.0f});
  for (std::size_t k = 0; k < row.size(); ++k) {
    GameObject& b = *row[k];
    kit::at(b, {0.0f, 0.5f}, {30.0f + kLevelSpacing * static_cast<float>(k), 0.0f}, {240.0f, 300.0f});
    kit::face(b, kBlue, std::to_string(k + 1), 80);
    level_parts(b);
  }
  back(*levels.find_child("backButton"));
  level_screen(transformation, "Transformation", transformation_parent.children(), 5, kPurple);
  level_screen(challenges, "Challenges", pointers(m.level_challenge), 7, kTeal);
  level_screen(stunt, "Stunt", pointers(m.levelsStunt), 5, kPlay);
  level_screen(shoot, "Shoot", pointers(m.shootingLevels), 5, kRed);

  screen(free, "Free Ride", kListScreen);
  back(*free.find_child("backButton"));
  screen(challenge_types, "Challenges", kListScreen);
  back(*challenge_types.find_child("backButton"));
}

void dialogs(World& w, Menus_Script_Handler& m, const MenuData& data, GameObject& canvas, GameObject& c,
             GameObject& store_target) {
  GameObject& about = hidden(w, "aboutUs_Dialoug", &canvas);
  pop_in(about);
  m.aboutUs_Dialoug = &about;
  m.aboutUs_text = data.aboutUs_text;
  m.aboutUs_Text_UI = &kit::text(w, "aboutUs_Text_UI", &about);
  m.showSocialMediaButtons = data.showSocialMediaButtons;
  const char* social[] = {"visitFacebook", "visitYoutube", "visitTwitter", "visitGooglePlus"};
  for (std::size_t i = 0; i < std::size(social); ++i)
    m.aboutUsDialoug_InteractiveButtons.emplace_back(
        &button(w, kit::entry("aboutUsDialoug_InteractiveButtons", i), &about, c, {menu(social[i])}).game_object());
  button(w, "CloseAbout", &about, c, {menu("aboutUsDialoug false")});

  GameObject& settings = hidden(w, "settings_Dialoug", &canvas);
  pop_in(settings);
  m.settings_Dialoug = &settings;
  auto& volume = w.create("volumeSilder_ref", &settings).add<engine::Slider>();
  auto& music = w.create("musicSilder_ref", &settings).add<engine::Slider>();
  volume.set_value_silently(1.0f);
  music.set_value_silently(1.0f);
  game::bind_volume_sliders(volume, music);
  m.volumeSilder_ref = &volume;
  m.musicSilder_ref = &music;
  button(w, "QualityLow", &settings, c, {menu("changeQuality_Settings 1")});
  button(w, "QualityMedium", &settings, c, {menu("changeQuality_Settings 2")});
  button(w, "QualityHigh", &settings, c, {menu("changeQuality_Settings 3")});
  button(w, "CloseSettings", &settings, c, {menu("settingsDialoug false")});

  GameObject& store = hidden(w, "store", &canvas);
  pop_in(store);
  m.store = &store;
  button(w, "StoreVideo", &store, store_target, {"MyStoreHandler.showRewardedVideoAds"}).game_object().add<game::Vibrator>();
  engine::Button& close = button(w, "CloseStore", &store, c, {menu("OpenStore false")});
  engine::bind(close, store_target, "MyStoreHandler.disableStore");

  using namespace look;
  dialog(about, {1560.0f, 720.0f}, "About");
  look::close(*about.find_child("CloseAbout"));
  dialog(settings, {1100.0f, 720.0f}, "Settings");
  look::close(*settings.find_child("CloseSettings"));
  dialog(store, {1000.0f, 620.0f}, "Store");
  look::close(close.game_object());

  m.parkingModeMessage = &message(w, "parkingModeMessage", canvas, "Open six levels to unlock the parking challenges.");
  m.carModeMessage = &message(w, "carModeMessage", canvas, "Open six challenges to unlock the car challenges.");
  m.ParkingModeUnlocked = &message(w, "ParkingModeUnlocked", canvas, "Parking challenges unlocked!");
  m.CarModeUnlocked = &message(w, "CarModeUnlocked", canvas, "Car challenges unlocked!");
  for (GameObject* announcement : {m.ParkingModeUnlocked.get(), m.CarModeUnlocked.get()}) {
    announcement->add<engine::RectTransform>();
    auto& grow = announcement->add<game::Vovedo::ScaleTween>();
    grow.isX = grow.isY = true;
    grow.startX = grow.startY = 0.0f;
    grow.endX = grow.endY = 1.0f;
    grow.duration = 0.4f;
    grow.isLoop = false;
  }
  for (GameObject* box : {m.parkingModeMessage.get(), m.carModeMessage.get(), m.ParkingModeUnlocked.get(),
                          m.CarModeUnlocked.get()}) {
    look::dialog(*box, {1100.0f, 420.0f}, {});
    GameObject& text = *box->find_child("Text");
    kit::at(text, {0.5f, 1.0f}, {0.0f, -60.0f}, {1000.0f, 180.0f});
    kit::label(text, {}, 40);
    GameObject& ok = *box->find_child("Close");
    kit::at(ok, {0.5f, 0.0f}, {0.0f, 50.0f}, {240.0f, 100.0f});
    kit::face(ok, look::kBlue, "OK", 44);
  }
}

// The look of the menu's elements that are not laid out by a screen of their own (screens,
// dialogs, back and close buttons, level grids and the messages are).
std::vector<look::Look> menu_looks(const MenuData& data) {
  using namespace look;
  using engine::Text;
  constexpr auto none = std::nullopt;
  // The mode cards sit where the handler deals them (y) and takes them back to (x), so a second
  // visit looks like the first; they are anchored left of the middle, as the row is 25 units
  // right of centre.
  constexpr engine::Vector2 kCards{935.0f / kDesign.x, 0.5f};
  constexpr float kDealt = game::AnimationHandler::kDealtY;
  constexpr engine::Vector2 kCard{280.0f, 420.0f};
  // One row a line reads as the table it is.
  // clang-format off
  return {
      {"main_menu_screen/Coins", {1.0f, 1.0f}, {-40.0f, -40.0f}, {320.0f, 90.0f}, kBadge, "", 44, kGold},
      {"main_menu_screen/MMButtonsLight", {0.5f, 0.0f}, {0.0f, 200.0f}, {1240.0f, 10.0f}, kGold, none},
      {"main_menu_screen/PlayButtonLight", {0.5f, 0.5f}, {0.0f, -100.0f}, {480.0f, 200.0f}, kGold.with_alpha(0.5f), none,
       40, Color::white(), Fit::Centred},
      {"main_menu_screen/LeftLight", {0.0f, 0.5f}, {0.0f, 0.0f}, {20.0f, 1080.0f}, kGold, none},
      {"main_menu_screen/RightLight", {1.0f, 0.5f}, {0.0f, 0.0f}, {20.0f, 1080.0f}, kGold, none},
      {"main_menu_screen/MMLogo", {0.5f, 1.0f}, {0.0f, -150.0f}, {1100.0f, 220.0f}, kBadge, "TORQUEBOUND", 120, kGold},
      {"main_menu_screen/playButton", {0.5f, 0.5f}, {0.0f, -100.0f}, {440.0f, 160.0f}, kPlay, "PLAY", 80, Color::white(),
       Fit::Centred},
      {"main_menu_screen/playButton/Shine", {0.5f, 0.5f}, {0.0f, 0.0f}, {36.0f, 160.0f}, Color::white().with_alpha(0.25f),
       none},
      {"main_menu_screen/SettingsButton", {0.0f, 1.0f}, {40.0f, -40.0f}, {170.0f, 130.0f}, kBlue, "Settings", 30,
       Color::white(), Fit::Anchored, false, Text::Alignment::LowerCenter},
      {"main_menu_screen/SettingsButton/Gear", {0.5f, 1.0f}, {0.0f, -46.0f}, {56.0f, 56.0f}, Color::white(), none, 40,
       Color::white(), Fit::Centred},
      {"main_menu_screen/SettingsButton/Gear/Teeth", {}, {}, {}, Color::white(), none, 40, Color::white(), Fit::Stretched},
      {"main_menu_screen/SettingsButton/Gear/Hub", {0.5f, 0.5f}, {0.0f, 0.0f}, {22.0f, 22.0f}, kBlue, none, 40,
       Color::white(), Fit::Centred},
      {"main_menu_screen/AboutButton", {0.0f, 1.0f}, {230.0f, -40.0f}, {170.0f, 130.0f}, kTeal, "About", 32},
      {"main_menu_screen/StoreButton", {1.0f, 1.0f}, {-40.0f, -150.0f}, {320.0f, 100.0f}, kGreen, "Store", 44},
      {"main_menu_screen/rateUSButton", {0.5f, 0.0f}, {-420.0f, 60.0f}, {360.0f, 100.0f}, kPurple, "Rate Us", 36},
      {"main_menu_screen/moreAppsButton", {0.5f, 0.0f}, {0.0f, 60.0f}, {360.0f, 100.0f}, kPurple, "More Games", 36},
      {"main_menu_screen/privacyButton_Click", {0.5f, 0.0f}, {420.0f, 60.0f}, {360.0f, 100.0f}, kPurple, "Privacy", 36},

      {"ModeSelectionScreen/arenaMod", kCards, {-775.0f, kDealt}, kCard, kRed, "Shoot", 48, Color::white(), Fit::Centred},
      {"ModeSelectionScreen/whirlpoolMod", kCards, {-375.0f, kDealt}, kCard, kPurple, "Transform", 48, Color::white(),
       Fit::Centred},
      {"ModeSelectionScreen/stuntMod", kCards, {25.0f, kDealt}, kCard, kPlay, "Stunt", 48, Color::white(), Fit::Centred},
      {"ModeSelectionScreen/raceMod", kCards, {425.0f, kDealt}, kCard, kBlue, "Race", 48, Color::white(), Fit::Centred},
      {"ModeSelectionScreen/freeMod", kCards, {825.0f, kDealt}, kCard, kGreen, "Free Ride", 48, Color::white(),
       Fit::Centred},
      {"ModeSelectionScreen/ModeTitle", {0.5f, 1.0f}, {0.0f, 0.0f}, {900.0f, 150.0f}, none, "SELECT MODE", 72, kGold},
      {"ModeSelectionScreen/levelChalange_Parent", {0.5f, 0.0f}, {0.0f, 60.0f}, {700.0f, 130.0f}, kTeal, "Challenges",
       40, Color::white(), Fit::Anchored, true},
      {"ModeSelectionScreen/rewardedAdsButton", {1.0f, 0.0f}, {-40.0f, 60.0f}, {320.0f, 130.0f}, kGreen, "Free Coins",
       40},

      {"FreeModeScreen/BikeMode", {0.5f, 0.5f}, {-300.0f, 0.0f}, {460.0f, 300.0f}, kPlay, "Bike", 64, Color::white(),
       Fit::Centred},
      {"FreeModeScreen/normalButton", {0.5f, 0.5f}, {300.0f, 0.0f}, {460.0f, 300.0f}, kBlue, "Plane", 64, Color::white(),
       Fit::Centred},
      {"FreeModeScreen/TimedUnlock", {0.5f, 0.5f}, {300.0f, -200.0f}, {460.0f, 80.0f}, none, none, 40, Color::white(),
       Fit::Centred},
      {"FreeModeScreen/TimedUnlock/timerTextComponent", {}, {}, {}, none, "", 40, kGold, Fit::Stretched},
      {"ChallengeModeSelectionScreen/ChallengeCarMode", {0.5f, 0.5f}, {-300.0f, 0.0f}, {460.0f, 300.0f}, kBlue, "Car", 40,
       Color::white(), Fit::Centred, true},
      {"ChallengeModeSelectionScreen/ChallengeBikeMode", {0.5f, 0.5f}, {300.0f, 0.0f}, {460.0f, 300.0f}, kPlay, "Bike",
       64, Color::white(), Fit::Centred},

      {"aboutUs_Dialoug/aboutUs_Text_UI", {0.5f, 1.0f}, {0.0f, -140.0f}, {1460.0f, 300.0f}, none, "", 30, Color::white(),
       Fit::Anchored, false, Text::Alignment::UpperCenter},
      {"aboutUs_Dialoug/aboutUsDialoug_InteractiveButtons[0]", {0.5f, 0.0f}, {-480.0f, 80.0f}, {280.0f, 100.0f}, kBlue,
       "Facebook", 36},
      {"aboutUs_Dialoug/aboutUsDialoug_InteractiveButtons[1]", {0.5f, 0.0f}, {-160.0f, 80.0f}, {280.0f, 100.0f}, kRed,
       "YouTube", 36},
      {"aboutUs_Dialoug/aboutUsDialoug_InteractiveButtons[2]", {0.5f, 0.0f}, {160.0f, 80.0f}, {280.0f, 100.0f}, kTeal,
       "Twitter", 36},
      {"aboutUs_Dialoug/aboutUsDialoug_InteractiveButtons[3]", {0.5f, 0.0f}, {480.0f, 80.0f}, {280.0f, 100.0f}, kPlay,
       "Google+", 36},
      // Sliders: tall enough for their name above the track the window draws across the middle.
      {"settings_Dialoug/volumeSilder_ref", {0.5f, 1.0f}, {0.0f, -140.0f}, {800.0f, 130.0f}, none, "Sound", 34,
       Color::white(), Fit::Anchored, false, Text::Alignment::UpperLeft},
      {"settings_Dialoug/musicSilder_ref", {0.5f, 1.0f}, {0.0f, -290.0f}, {800.0f, 130.0f}, none, "Music", 34,
       Color::white(), Fit::Anchored, false, Text::Alignment::UpperLeft},
      {"settings_Dialoug/QualityLow", {0.5f, 0.0f}, {-300.0f, 80.0f}, {260.0f, 100.0f}, kBlue, "Low", 40},
      {"settings_Dialoug/QualityMedium", {0.5f, 0.0f}, {0.0f, 80.0f}, {260.0f, 100.0f}, kBlue, "Medium", 40},
      {"settings_Dialoug/QualityHigh", {0.5f, 0.0f}, {300.0f, 80.0f}, {260.0f, 100.0f}, kBlue, "High", 40},
      {"store/StoreVideo", {0.5f, 0.5f}, {0.0f, -40.0f}, {560.0f, 200.0f}, kGreen,
       "Watch a video\n+" + std::to_string(data.videoReward) + " coins", 44, Color::white(), Fit::Centred},
  };
  // clang-format on
}

// The store lives for the whole run: on a later visit the scene's own copy removes itself, so
// the store screen's buttons are bound to the store that is live.
GameObject& build_store(World& w, const MenuData& data) {
  GameObject& o = w.create("MyStore");
  auto& store = o.add<game::MyStoreHandler>();
  // The values go onto the copy just made. An older live store is not updated here and keeps what
  // it has.
  store.videoReward = data.videoReward;
  store.costOfProduct = data.costOfProduct;
  store.totalRewardsPerLevel = data.totalRewardsPerLevel;
  // On a first visit the live store is this one, or none is recorded yet, and both ways the result
  // is o. On a later visit it is the older store, which outlasts this copy.
  if (game::MyStoreHandler* live = game::MyStoreHandler::myStoreInstance.get()) return live->game_object();
  return o;
}

}  // namespace

void build_main_menu_scene(World& w) {
  const MenuData data = read_menu_data(w);
  game::build_sound_manager(w);
  GameObject& store_target = build_store(w, data);

  GameObject& controller = w.create("MenuController");
  auto& m = controller.add<Menus_Script_Handler>();
  controller.add<game::AnimationHandler>();
  GameObject& canvas = w.create("MainMenuCanvas");
  canvas.add<engine::Canvas>();
  canvas.add<engine::RectTransform>().size = look::kDesign;
  m.MainMenuCanvas = &canvas;
  m.MainMenuCamera = &camera(w, "MainMenuCamera", true);
  m.SelectionCamera = &camera(w, "SelectionCamera", false);

  home_screen(w, m, canvas, controller);
  mode_screen(w, m, canvas, controller);
  level_screens(w, m, data, canvas, controller);
  dialogs(w, m, data, canvas, controller, store_target);
  look::apply(w, canvas, menu_looks(data));
  // The menu's own overlay, over every screen and dialog of the canvas; it goes with the canvas
  // when the garage takes over, which has an overlay of its own.
  m.loadingScreenObject = &build_loading_overlay(w, &canvas);

  ShelfObjects shelf{*m.SelectionCamera, controller};
  GameObject& guns = build_gun_screen(w, data, shelf);
  m.GunSelectionScreen = &guns;
  m.SelectionMenu = &build_garage(w, data, shelf, guns);
  build_showroom(w, data);
}

}  // namespace content
