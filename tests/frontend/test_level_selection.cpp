// The level-selection screens: the checks that open level buttons up to each mode's counter,
// the two mode locks, the screen initialisations, and the level launches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "state/GameConstant.h"
#include "tests/frontend/MenuSceneFixture.h"

namespace menu_test {
namespace {

using List = std::vector<engine::Ref<GameObject>>;

// One letter a button of a plain list: L as laid out (locked), o open, C open and current,
// ? anything else.
std::string plain_pattern(const List& buttons) {
  std::string out;
  for (const auto& b : buttons) {
    const bool open = b->get<engine::Button>()->interactable;
    // A plain button's children are read by position: 0 is the face, 1 the lock, 2 the marker.
    // Reordering them in the scene changes the letters without any error here, so the two must
    // move together.
    const bool face = b->child(0)->active_self(), lock = b->child(1)->active_self();
    const bool marker = b->child(2)->active_self();
    // A closed button has to look exactly as laid out. One that kept its lock but already shows
    // its face becomes '?', so a half-finished opening fails the string comparison instead of
    // passing for locked.
    if (!open)
      out += (!face && lock && !marker) ? 'L' : '?';
    else if (face && !lock)
      out += marker ? 'C' : 'o';
    else
      out += '?';
  }
  return out;
}

// One letter a button of an animated list: L as laid out, p passed (badge, full ring), C current
// (marker, highlight, no badge), ? anything else.
std::string animated_pattern(const List& buttons) {
  std::string out;
  for (const auto& b : buttons) {
    // An animated button has a different layout: 0 lock, 1 a holder whose first child is the
    // highlight, 2 marker, 3 badge, 4 ring. The interactable state is left out on purpose, because
    // the shoot check does not change it and its passed levels must still read as 'p'.
    const bool lock = b->child(0)->active_self(), marker = b->child(2)->active_self();
    const bool badge = b->child(3)->active_self(), ring = b->child(4)->active_self();
    const bool highlight = b->child(1)->child(0)->active_self();
    // The fill decides only between 'p' and '?'. The current level's ring is being animated, so
    // its fill depends on the moment of reading and takes no part in 'C'.
    const float fill = b->child(4)->get<engine::Image>()->fill_amount();
    if (lock && !marker && !badge && !ring)
      out += 'L';
    else if (!lock && !marker && badge && ring && fill == 1.0f)
      out += 'p';
    else if (!lock && marker && !badge && ring && highlight)
      out += 'C';
    else
      out += '?';
  }
  return out;
}

// The parentheses matter: with braces, std::string would prefer its list-of-characters constructor
// and reject the narrowing of n to a char.
std::string repeat(char c, std::size_t n) { return std::string(n, c); }

// A lockable button: open (interactable, decorations hidden) or still as laid out.
enum class Lock { Locked, Open };
// Both decorations must agree with the button: hidden when it is interactable, shown when it is
// not. A mixed state is reported as a failure of its own, and since ADD_FAILURE does not stop the
// test, a value is still returned and the remaining rows run.
Lock lock_state(const engine::Ref<GameObject>& button) {
  const bool open = button->get<engine::Button>()->interactable;
  const bool decorations = button->child(0)->active_self() || button->child(1)->active_self();
  if (open && !decorations) return Lock::Open;
  if (!open && button->child(0)->active_self() && button->child(1)->active_self()) return Lock::Locked;
  ADD_FAILURE() << button->name() << " is half open";
  return Lock::Locked;
}

// Each row stores a counter, runs one check and reads back the list, both mode locks and the
// counter. The buttons opened are the smaller of counter and list length, and the last of them is
// current: 5 gives ooooC and fifteen L, while 25 on the twenty level buttons gives nineteen o and
// a C.
TEST_F(MenuTest, PlainChecksOpenButtonsUpToTheirCounter) {
  struct Case {
    const char* name;
    const char* check;
    const char* key;
    // An empty value means the key is deleted before the check. An empty stored_after means the
    // check must read its default without writing it, so the key is still absent afterwards.
    std::optional<int> stored;
    // The list is held as a pointer to member because the table is built before any menu exists,
    // and every row opens its own.
    const List Menus_Script_Handler::*list;
    std::string pattern;
    Lock challenge_mode, car_challenges;
    std::optional<int> stored_after;
  };
  using M = Menus_Script_Handler;
  const Case cases[] = {
      {"one level", "levelCheck", "Levels Unlocked", 1, &M::level, "C" + repeat('L', 19), Lock::Locked, Lock::Locked,
       1},
      {"no level counter yet", "levelCheck", "Levels Unlocked", std::nullopt, &M::level, "C" + repeat('L', 19),
       Lock::Locked, Lock::Locked, std::nullopt},
      {"five levels", "levelCheck", "Levels Unlocked", 5, &M::level, "ooooC" + repeat('L', 15), Lock::Locked,
       Lock::Locked, 5},
      {"six levels", "levelCheck", "Levels Unlocked", 6, &M::level, "oooooC" + repeat('L', 14), Lock::Open,
       Lock::Locked, 6},
      // Every level done: the whole list open, the last one current, and the lock still opens.
      {"past the end of the list", "levelCheck", "Levels Unlocked", 25, &M::level, repeat('o', 19) + "C", Lock::Open,
       Lock::Locked, 25},
      // The first challenge is open on a fresh installation, as in every other mode.
      {"nothing stored", "levelCheck_Challenge", "Challenges Unlocked", std::nullopt, &M::level_challenge,
       "C" + repeat('L', 13), Lock::Locked, Lock::Locked, std::nullopt},
      {"six challenges", "levelCheck_Challenge", "Challenges Unlocked", 6, &M::level_challenge,
       "oooooC" + repeat('L', 8), Lock::Locked, Lock::Open, 6},
      {"twenty challenges", "levelCheck_Challenge", "Challenges Unlocked", 20, &M::level_challenge,
       repeat('o', 13) + "C", Lock::Locked, Lock::Open, 14},
      {"negative count", "levelCheck_Challenge", "Challenges Unlocked", -3, &M::level_challenge, repeat('L', 14),
       Lock::Locked, Lock::Locked, -3},
      // The transformation screen never opens a mode, whatever its count.
      {"transformation", "TransformationLevelCheck", "Transformation Levels Unlocked", 8, &M::transformationLevels,
       "oooooooCLL", Lock::Locked, Lock::Locked, 8},
      {"transformation past the end", "TransformationLevelCheck", "Transformation Levels Unlocked", 40,
       &M::transformationLevels, "oooooooooC", Lock::Locked, Lock::Locked, 40},
  };
  // The rows share one store, and a row resets just its own key. The challenge rows therefore run
  // with "Levels Unlocked" still at 25 and expect the challenge-mode lock to stay closed, which
  // shows that each check touches its own lock. Keep this in mind when reordering rows.
  for (const Case& c : cases) {
    if (c.stored)
      prefs().set_int(c.key, *c.stored);
    else
      prefs().delete_key(c.key);
    // A newly opened menu has its buttons as laid out. Without it, the negative count, which
    // expects fourteen L, would see the buttons opened by the row before.
    Menus_Script_Handler& m = open_menu();
    press(c.check);
    EXPECT_EQ(plain_pattern(m.*c.list), c.pattern) << c.name;
    EXPECT_EQ(lock_state(m.levelChalange_Parent), c.challenge_mode) << c.name;
    EXPECT_EQ(lock_state(m.ChallengeCarMode), c.car_challenges) << c.name;
    // The fallback 999 matches no row, so a key that the check deleted would fail here and not
    // pass as a stored value.
    if (c.stored_after)
      EXPECT_EQ(prefs().get_int(c.key, 999), *c.stored_after) << c.name;
    else
      EXPECT_FALSE(prefs().has_key(c.key)) << c.name;
  }
}

// The counter and the list length are set apart so that the lock can be tied to one of them. With
// a counter of 6 and five buttons, the list shows ooooC, yet the mode lock opens, because 6
// reaches its threshold. A lock tested against the number of opened buttons would see 5 and stay
// closed.
TEST_F(MenuTest, TheModeLocksFollowTheCounterNotTheButtonsOpened) {
  struct Case {
    const char* check;
    const char* key;
    List Menus_Script_Handler::*list;
    Lock challenge_mode, car_challenges;
  };
  using M = Menus_Script_Handler;
  const Case cases[] = {
      {"levelCheck", "Levels Unlocked", &M::level, Lock::Open, Lock::Locked},
      {"levelCheck_Challenge", "Challenges Unlocked", &M::level_challenge, Lock::Locked, Lock::Open},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.check);
    prefs().set_int(c.key, 6);
    // The list is cut after the menu is open, since opening brings up a full one, and before the
    // check, which walks the list.
    Menus_Script_Handler& m = open_menu();
    (m.*c.list).resize(5);  // a scene with five buttons: only five can open
    press(c.check);
    EXPECT_EQ(plain_pattern(m.*c.list), "ooooC");
    EXPECT_EQ(lock_state(m.levelChalange_Parent), c.challenge_mode);
    EXPECT_EQ(lock_state(m.ChallengeCarMode), c.car_challenges);
  }
}

// The stored 20 is logged before it is replaced, so the log keeps the original value while both
// the store and the menu's field end at 14, the length of the challenge list.
TEST_F(MenuTest, ChallengeCounterAboveFourteenIsRepairedInTheStore) {
  prefs().set_int("Challenges Unlocked", 20);
  Menus_Script_Handler& m = open_menu();
  press("levelCheck_Challenge");
  EXPECT_TRUE(world.log().has("20"));
  EXPECT_EQ(prefs().get_int("Challenges Unlocked", 0), 14);
  EXPECT_EQ(m.playerPrefUnlockValue_challenge, 14);
}

// The announcement depends on a flag in the store, not on the menu: the first check with the
// counter at 6 shows it and writes 1, and the second menu, reading the same store, finds the flag
// and stays silent.
TEST_F(MenuTest, ModeUnlockIsAnnouncedOncePerInstallation) {
  struct Case {
    const char* check;
    const char* counter;
    const char* flag;
    const engine::Ref<GameObject> Menus_Script_Handler::*announcement;
  };
  for (const Case c : {Case{"levelCheck", "Levels Unlocked", "ParkF", &Menus_Script_Handler::ParkingModeUnlocked},
                       Case{"levelCheck_Challenge", "Challenges Unlocked", "CarF",
                            &Menus_Script_Handler::CarModeUnlocked}}) {
    prefs().set_int(c.counter, 6);
    Menus_Script_Handler& first = open_menu();
    press(c.check);
    EXPECT_TRUE(shown(first.*c.announcement)) << c.flag;
    EXPECT_EQ(prefs().get_int(c.flag, 0), 1) << c.flag;

    // A later visit opens the button silently.
    Menus_Script_Handler& later = open_menu();
    // From here on the new menu's reference is the one to read; first belongs to the menu that was
    // open before.
    press(c.check);
    EXPECT_FALSE(shown(later.*c.announcement)) << c.flag;
  }
}

TEST_F(MenuTest, StuntCheckMarksTheCurrentLevelWithAnAnimatedMarker) {
  prefs().set_int("Stunt Levels Unlocked", 3);
  Menus_Script_Handler& m = open_menu();
  press("level_selection_initaliztion_STUNT");
  EXPECT_EQ(animated_pattern(m.levelsStunt), "ppC" + repeat('L', 7));
  EXPECT_EQ(m.playerPrefUnlockValueStunt, 3);
  // With the counter at 3, indices 0 to 2 accept presses and index 3 onwards do not. This is
  // checked separately because animated_pattern does not look at it.
  for (std::size_t k = 0; k < m.levelsStunt.size(); ++k) EXPECT_EQ(interactable(m.levelsStunt[k]), k < 3) << k;

  GameObject& marker = child(m.levelsStunt[2], 2);
  engine::Image& ring = *child(m.levelsStunt[2], 4).get<engine::Image>();
  // The resting height is read before the first frame, since the bob starts moving the marker once
  // frames run.
  const float base = marker.transform().position().y;
  // The waits add up from the press: one frame, then 1.5 s, still inside the 2 s of invisibility,
  // then 1.0 s more, which makes about 2.5 s and lands after the scale has been set to a half.
  world.step();
  EXPECT_FLOAT_EQ(marker.transform().local_scale().x, 0.0f);
  run_seconds(1.5);
  EXPECT_FLOAT_EQ(marker.transform().local_scale().x, 0.0f);  // invisible for 2 s
  run_seconds(1.0);
  EXPECT_FLOAT_EQ(marker.transform().local_scale().x, 0.5f);  // then half size

  // It bobs up to 5 units above where it started, and the ring fills, once a second.
  float highest = base, lowest = base + 5.0f, lowest_fill = 1.0f;
  // Each extreme starts at the opposite end of its range, so it has to be reached by movement. A
  // marker that stood still would leave highest at base and fail, and a ring that stayed full
  // would leave lowest_fill at 1.
  for (int frame = 0; frame < 180; ++frame) {
    world.step();
    highest = std::max(highest, marker.transform().position().y);
    lowest = std::min(lowest, marker.transform().position().y);
    lowest_fill = std::min(lowest_fill, ring.fill_amount());
  }
  // Frames sample the movement and may step over the exact turning points, hence the 0.2 of
  // tolerance.
  EXPECT_NEAR(highest, base + 5.0f, 0.2f);
  EXPECT_NEAR(lowest, base, 0.2f);
  EXPECT_LT(lowest_fill, 0.1f);
  // Passed levels keep a full ring.
  EXPECT_EQ(child(m.levelsStunt[0], 4).get<engine::Image>()->fill_amount(), 1.0f);
}

// World and local heights are nearly the same on a flat layout, so the other marker test cannot
// tell them apart. Raising the button by 40 separates them: a bob started from the marker's local
// height would appear far below base and miss both limits.
TEST_F(MenuTest, TheCurrentMarkerBobsFromItsWorldHeightUnderARaisedButton) {
  struct Case {
    const char* counter;
    const char* init;
    Menus_Script_Handler::ObjectList Menus_Script_Handler::*list;
  };
  const Case cases[] = {
      {"Stunt Levels Unlocked", "level_selection_initaliztion_STUNT", &Menus_Script_Handler::levelsStunt},
      {"Shoot Levels Unlocked", "levelSelectionInitializationShoot", &Menus_Script_Handler::shootingLevels},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.init);
    prefs().set_int(c.counter, 3);
    Menus_Script_Handler& m = open_menu();
    GameObject& button = *(m.*c.list)[2].get();
    engine::Vector3 raised = button.transform().position();
    raised.y += 40.0f;  // the button, and the marker with it, well above the ground
    // The button is moved before the initialisation runs, because the bob takes its starting
    // height from where the marker is at that time.
    button.transform().set_position(raised);
    GameObject& marker = child((m.*c.list)[2], 2);
    const float base = marker.transform().position().y;
    // This guards the test itself. If the marker had not followed its button, base would be near
    // zero and the checks below would pass for a local height too.
    ASSERT_GT(std::abs(base), 30.0f);
    press(c.init);
    float highest = base, lowest = base + 5.0f;
    for (int frame = 0; frame < 180; ++frame) {
      world.step();
      highest = std::max(highest, marker.transform().position().y);
      lowest = std::min(lowest, marker.transform().position().y);
    }
    EXPECT_NEAR(highest, base + 5.0f, 0.2f);
    EXPECT_NEAR(lowest, base, 0.2f);
  }
}

// Each visit interrupts the bob while the marker is off its resting height. If a visit took the
// current height as its new start, the offsets would add up and the peak would climb past base +
// 5. Base is therefore read before the first visit and compared after the last.
TEST_F(MenuTest, ReopenedStuntScreenRestartsItsMarkerWhereTheSceneHasIt) {
  prefs().set_int("Stunt Levels Unlocked", 3);
  Menus_Script_Handler& m = open_menu();
  GameObject& marker = child(m.levelsStunt[2], 2);
  const float base = marker.transform().position().y;
  press("level_selection_initaliztion_STUNT");
  for (int visit = 0; visit < 4; ++visit) {
    run_seconds(0.55);  // mid-bob
    press("level_selection_initaliztion_STUNT");
  }
  float highest = base;
  for (int frame = 0; frame < 120; ++frame) {
    world.step();
    highest = std::max(highest, marker.transform().position().y);
  }
  EXPECT_NEAR(highest, base + 5.0f, 0.2f);

  // A level that has become a passed one stops animating: its ring stays full.
  prefs().set_int("Stunt Levels Unlocked", 4);
  // The check is run alone, without the screen's initialisation, so it must itself stop the
  // animation on the level that moves from current to passed.
  press("levelCheckStunt");
  EXPECT_EQ(animated_pattern(m.levelsStunt), "pppC" + repeat('L', 6));
  // Half a second gives a ring loop left running time to move away from full, as it fills once a
  // second.
  run_seconds(0.5);
  EXPECT_EQ(child(m.levelsStunt[2], 4).get<engine::Image>()->fill_amount(), 1.0f);
}

TEST_F(MenuTest, ShootCheckLeavesTheButtonsInteractableStateToTheScene) {
  prefs().set_int("Shoot Levels Unlocked", 2);
  Menus_Script_Handler& m = open_menu();
  press("levelSelectionInitializationShoot");
  EXPECT_EQ(animated_pattern(m.shootingLevels), "pC" + repeat('L', 8));
  EXPECT_FALSE(interactable(m.shootingLevels[0]));
  EXPECT_EQ(m.playerPrefUnlockValueShoot, 2);
}

// The button disappears when the counter reaches the list length, not one before: 19 of 20 levels
// and 13 of 14 challenges keep it, 20 and 14 hide it.
TEST_F(MenuTest, InitialisationsHideTheRewardedButtonOnceTheirListIsComplete) {
  struct Case {
    const char* init;
    const char* counter;
    int value;
    bool hidden;
    const char* event;
  };
  const Case cases[] = {
      {"level_selection_initaliztion", "Levels Unlocked", 19, false, "Showing Level Selection Screen"},
      {"level_selection_initaliztion", "Levels Unlocked", 20, true, "Showing Level Selection Screen"},
      {"level_selection_initializtion_transformation", "Transformation Levels Unlocked", 10, true,
       "Showing Level Selection Screen"},
      {"level_selection_initaliztion_Challenge", "Challenges Unlocked", 13, false,
       "Showing Challenge Level Selection Screen"},
      {"level_selection_initaliztion_Challenge", "Challenges Unlocked", 14, true,
       "Showing Challenge Level Selection Screen"},
      {"level_selection_initaliztion_STUNT", "Stunt Levels Unlocked", 10, true, "Showing Stunt Level Selection Screen"},
      // The shoot screen tests the level-mode counter and list, not its own.
      {"levelSelectionInitializationShoot", "Shoot Levels Unlocked", 10, false, "Showing Shoot Level Selection Screen"},
      {"levelSelectionInitializationShoot", "Levels Unlocked", 20, true, "Showing Shoot Level Selection Screen"},
  };
  for (const Case& c : cases) {
    // Everything is cleared between rows because the shoot screen reads "Levels Unlocked". A 20
    // left by the second row would hide the button in the row that expects it to be shown.
    prefs().delete_all();
    prefs().set_int(c.counter, c.value);
    Menus_Script_Handler& m = open_menu();
    // The clock is slowed after the menu is open, since creating the menu sets it back to 1 and
    // would hide whether the initialisation does so as well.
    world.time().set_time_scale(0.2f);
    const std::size_t before = events().size();
    press(c.init);
    EXPECT_EQ(!shown(m.rewardedAdsButton), c.hidden) << c.init << " " << c.value;
    EXPECT_EQ(world.time().time_scale(), 1.0f) << c.init;
    ASSERT_EQ(events().size(), before + 1) << c.init;
    EXPECT_EQ(events().back(), c.event) << c.init;
  }
}

TEST_F(MenuTest, LevelButtonsWriteTheLevelAskForTheirAdAndLoadOnTime) {
  struct Case {
    const char* call;
    const char* key;
    bool overlay;
    bool interstitial;
    std::optional<double> load_after;  // none: the garage opens
  };
  const Case cases[] = {
      {"PlayLevel 4", "Selected Level", true, true, 2.0},
      {"PlayLevelTransformation 4", "Selected Transformation Level", true, true, 3.0},
      {"PlayLevel_challenge 4", "Selected Challenge", true, true, 3.0},
      {"PlayLevelSTUNT 4", "Selected Stunt Level", true, false, std::nullopt},
      {"PlayLevelShoot 4", "Selected Shoot Level", false, false, std::nullopt},
  };
  // Of these launches, the shoot one compares its level with its counter. The others are pressed
  // with no counter stored and still accept level 4.
  prefs().set_int("Shoot Levels Unlocked", 4);  // shoot level 4 is open
  for (const Case& c : cases) {
    Menus_Script_Handler& m = open_menu();
    const std::size_t ads = ads_asked("Selection");
    const std::size_t before = clicks();
    press(c.call);
    EXPECT_EQ(prefs().get_int(c.key, 0), 4) << c.call;
    EXPECT_EQ(clicks(), before + 1) << c.call;
    EXPECT_EQ(shown(m.loadingScreenObject), c.overlay) << c.call;
    EXPECT_EQ(ads_asked("Selection"), ads + (c.interstitial ? 1u : 0u)) << c.call;
    if (c.load_after) {
      EXPECT_FALSE(shown(m.SelectionMenu)) << c.call;
      // Real time: a stopped game clock does not hold the load back.
      world.time().set_time_scale(0.0f);
      // The load is bracketed around its due time. For PlayLevel 4 the menu must still be active
      // at 1.9 s and the gameplay at 2.6 s, which leaves 0.6 s for the background load.
      run_seconds(*c.load_after - 0.1);
      EXPECT_EQ(world.scenes().active_index(), kMenuScene) << c.call;
      // Then the background load.
      run_seconds(0.7);
      EXPECT_EQ(world.scenes().active_index(), kGameplayScene) << c.call;
      world.time().set_time_scale(1.0f);
    } else {
      EXPECT_TRUE(shown(m.SelectionMenu)) << c.call;
      EXPECT_TRUE(shown(m.SelectionCamera)) << c.call;
      EXPECT_FALSE(shown(m.MainMenuCanvas)) << c.call;
      EXPECT_FALSE(shown(m.MainMenuCamera)) << c.call;
      // Four seconds is longer than the longest load delay in the table, 3 s, so a load scheduled
      // by mistake would have changed the scene by now.
      run_seconds(4.0);
      EXPECT_EQ(world.scenes().active_index(), kMenuScene) << c.call;
    }
  }
  EXPECT_TRUE(world.log().has(" levelNumber 4"));
}

TEST_F(MenuTest, ShootButtonWithItsHolderShownIgnoresPresses) {
  // The counter already allows level 3, so the refusal below can come from the visible holder
  // alone.
  prefs().set_int("Shoot Levels Unlocked", 3);
  Menus_Script_Handler& m = open_menu();
  GameObject& holder = child(m.shootingLevels[2], 1);
  holder.set_active(true);
  const std::size_t before = clicks();
  press("PlayLevelShoot 3");
  EXPECT_FALSE(prefs().has_key("Selected Shoot Level"));
  EXPECT_EQ(clicks(), before);
  EXPECT_FALSE(shown(m.SelectionMenu));

  // With the holder hidden the press goes through, and the highlight goes out first.
  holder.set_active(false);
  // The highlight is switched on inside a hidden holder. active_self reads the object's own flag
  // whatever its parent's state, so finding it off afterwards proves that the press cleared it.
  holder.child(0)->set_active(true);
  press("PlayLevelShoot 3");
  EXPECT_EQ(prefs().get_int("Selected Shoot Level", 0), 3);
  EXPECT_FALSE(holder.child(0)->active_self());
  EXPECT_TRUE(shown(m.SelectionMenu));
}

TEST_F(MenuTest, ShootLevelsAboveTheCounterAreRefused) {
  struct Case {
    std::optional<int> counter;  // none: a fresh installation, read as 1
    int level;
    bool launches;
  };
  const Case cases[] = {
      {std::nullopt, 1, true}, {std::nullopt, 5, false}, {1, 1, true},
      {1, 2, false},           {3, 3, true},             {3, 4, false},
  };
  for (const Case& c : cases) {
    const std::string call = "PlayLevelShoot " + std::to_string(c.level);
    SCOPED_TRACE(call + " with the counter at " + (c.counter ? std::to_string(*c.counter) : "its default"));
    // A row that launches writes this key, and the next row would take it for its own result.
    prefs().delete_key("Selected Shoot Level");
    if (c.counter)
      prefs().set_int("Shoot Levels Unlocked", *c.counter);
    else
      prefs().delete_key("Shoot Levels Unlocked");
    Menus_Script_Handler& m = open_menu();
    const std::size_t before = clicks();
    press(call);
    EXPECT_EQ(prefs().has_key("Selected Shoot Level"), c.launches);
    EXPECT_EQ(clicks(), before + (c.launches ? 1u : 0u));
    EXPECT_EQ(shown(m.SelectionMenu), c.launches);
    // The log carries over from row to row. The levels refused here are 5, 2 and 4, and the ones
    // launched are 1 and 3, so an old message cannot match a launching row. A new row that
    // launches a level refused earlier would break this.
    EXPECT_EQ(world.log().contains("shoot level " + std::to_string(c.level) + " is locked"), !c.launches);
  }
}

TEST_F(MenuTest, ShootButtonNumberOutsideTheListDoesNothing) {
  Menus_Script_Handler& m = open_menu();
  // Level numbers start at 1 and the shoot list has ten buttons, so 0 and 11 are the nearest
  // numbers outside it on either side.
  for (const char* call : {"PlayLevelShoot 0", "PlayLevelShoot 11"}) {
    press(call);
    EXPECT_FALSE(prefs().has_key("Selected Shoot Level")) << call;
    EXPECT_FALSE(shown(m.SelectionMenu)) << call;
  }
  EXPECT_TRUE(world.log().contains("no shoot level button for level 11"));
}

TEST_F(MenuTest, GarageReachedFromAStuntLevelFindsThisMenu) {
  prefs().set_string("Coming_From_GP", "Yes");
  Menus_Script_Handler& m = open_menu();
  press("StuntMode");
  press("PlayLevelSTUNT 2");
  ASSERT_TRUE(shown(m.SelectionMenu));
  world.step();
  game::VehicleSelection::Veh_Selction->SelectPressed();
  // The garage clears the key through the menu's registered operation.
  EXPECT_FALSE(prefs().has_key("Coming_From_GP"));
  // This line in the log would mean that the garage looked for the menu and did not find it, so
  // its absence is checked along with the cleared key.
  EXPECT_FALSE(world.log().contains("No live Menus_Script_Handler"));
  world.step();
  EXPECT_EQ(world.scenes().active_index(), kGameplayScene);
}

}  // namespace
}  // namespace menu_test
