// From the fixture a level of each mode starts, shows its objectives, hands over its controls
// and ends through the controller's operations, pressed on the scene's own buttons.
#include <gtest/gtest.h>

#include <string>

#include "GameplayRun.h"

namespace gameplay_test {
namespace {

// Presses the scene's button `name` under `parent` (the fixture binds them by name).
bool press_scene_button(const engine::Ref<GameObject>& parent, const char* name) {
  // A missing parent, child or Button component gives false instead of a crash, and so does a
  // button that refuses the press. Callers therefore assert the result.
  GameObject* b = parent ? parent->find_child(name) : nullptr;
  return b && b->get<engine::Button>() && b->get<engine::Button>()->press();
}

// One pass per row: open, confirm the objectives, take the controls, then end through the named
// operation. The challenge row has mode -1 and is selected by its "yes" instead.
TEST_F(GameplayRun, ALevelOfEachModeStartsHandsOverAndEnds) {
  struct Case {
    Way way;
    const char* ending;   // the controller operation a level object calls
    bool completes;
  };
  const Case cases[] = {
      {{0, "no", 4}, "VehicleParked true", true},   {{4, "no", 3}, "VehicleParked true", true},
      {{1, "no", 0}, "level_complete_dailoug", true}, {{2, "no", 2}, "levelcompleteStunt", true},
      {{-1, "yes", 2}, "VehicleParked true", true}, {{3, "no", 2}, "GangstersKilled", true},
      {{0, "no", 5}, "level_fail_dailoug", false},  {{2, "no", 6}, "level_fail_dailoug", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.way.mode) + " " + c.ending);
    // Clearing the preferences puts the score back to 0, so 1000 after a win and 0 after a loss
    // belong to this row alone.
    prefs().delete_all();
    Gameplay_Script_Handler& g = open(c.way);
    world.run_until([&] { return shown(g.objective_dailoug); }, 5.0);
    ASSERT_TRUE(shown(g.objective_dailoug));
    EXPECT_FALSE(g.objectives->text.empty());
    ASSERT_TRUE(press_scene_button(g.objective_dailoug, "OkButton"));
    EXPECT_FALSE(shown(g.objective_dailoug));
    // Mode 2 is let through here because its controls come after a count-down, which is waited for
    // below.
    EXPECT_TRUE(shown(g.carControls) || shown(g.robotControls) || c.way.mode == 2) << "controls handed over";
    if (c.way.mode == 2) {
      run_real(5.0);
      EXPECT_TRUE(shown(g.carControls)) << "after the stunt count-down";
    }
    run_game(2.1);

    press(c.ending);
    // The stunt ending takes two operations, and the dialog needs the second as well.
    if (std::string(c.ending) == "levelcompleteStunt") press("stunttime");
    if (c.completes) {
      ASSERT_TRUE(world.run_until([&] { return shown(g.level_complete); }, 30.0));
      EXPECT_EQ(prefs().get_int("Score", 0), 1000);
    } else {
      // A failed level shows its dialog at once, whereas completion is given up to 30 seconds.
      EXPECT_TRUE(shown(g.level_fail));
      EXPECT_EQ(prefs().get_int("Score", 0), 0);
    }
    EXPECT_FALSE(world.stopped());
  }
}

TEST_F(GameplayRun, TheSceneButtonsLeadOnFromTheDialogs) {
  prefs().set_int("Levels Unlocked", 2);
  Gameplay_Script_Handler& g = open({0, "no", 2});
  finish_loading();
  ASSERT_TRUE(press_scene_button(g.objective_dailoug, "OkButton"));
  run_game(2.1);
  ASSERT_TRUE(press_scene_button(g.gp_1, "PauseButton"));
  EXPECT_TRUE(shown(g.pause_dailoug));
  ASSERT_TRUE(press_scene_button(g.pause_dailoug, "ResumeButton"));
  EXPECT_EQ(world.time().time_scale(), 1.0f);

  g.level_complete_dailoug();
  ASSERT_TRUE(g.NextBtn->get<engine::Button>()->press());
  // The step carries out the scene change requested by the button.
  world.step();
  EXPECT_EQ(Gameplay_Script_Handler::gsh->selectedLevel_Prefs, 3);

  // The controller is fetched again through gsh, since g refers to the one from the scene that has
  // been left.
  Gameplay_Script_Handler& third = *Gameplay_Script_Handler::gsh.get();
  third.level_fail_dailoug();
  ASSERT_TRUE(press_scene_button(third.level_fail, "HomeButton"));
  world.step();
  EXPECT_EQ(world.scenes().active_index(), kMenuScene);
}

}  // namespace
}  // namespace gameplay_test
