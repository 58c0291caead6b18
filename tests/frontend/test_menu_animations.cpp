/*
 * Checks two scene components that set poses and positions: the dealing of the mode cards and the
 * trigger a figure's animator gets. The card tests build a screen with five cards and one sound,
 * call the handler, then step the world and compare card heights and play counts at chosen game
 * times. The pose tests set flags while a figure is built and read the animator's trigger log. In
 * both, handler fields and flags have to be filled inside the build callback, before the
 * components start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/registry/ButtonBinding.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "frontend/menuanim/AnimationChanger.h"
#include "frontend/menuanim/AnimationHandler.h"

using namespace engine;
using game::AnimationChanger;
using game::AnimationHandler;

namespace {

// The mode-selection screen: five cards laid out above the screen and the card sound.
class ModeCards : public ::testing::Test {
 protected:
  // Card i sits at x = 100 * i and y = 400, so the distinct x values reveal any sideways move. The
  // cards are also kept in dealing order, apart from the handler's named fields, so tests can
  // address them by index.
  void SetUp() override {
    w.build([&](World& inner) {
      GameObject& screen = inner.create("ModeSelection");
      handler = &screen.add<AnimationHandler>();
      const char* names[] = {"arenaMod", "whirlpoolMod", "stuntMod", "raceMod", "freeMod"};
      for (int i = 0; i < 5; ++i) {
        RectTransform& card = inner.create(names[i], &screen).add<RectTransform>();
        card.anchored_position = {100.0f * static_cast<float>(i), 400.0f};
        cards.push_back(&card);
      }
      handler->arenaMod = cards[0];
      handler->whirlpoolMod = cards[1];
      handler->stuntMod = cards[2];
      handler->raceMod = cards[3];
      handler->freeMod = cards[4];
      sound = &inner.create("modCardsSound", &screen).add<AudioSource>();
      sound->clip = make_clip("cards", 0.2f);
      handler->modCardsSound = sound;
    });
  }
  // A card counts as dealt when its y has reached -50, within a small tolerance for the tween's
  // rounding.
  int dealt() const {
    int n = 0;
    for (const RectTransform* c : cards) n += std::fabs(c->anchored_position.y + 50.0f) < 1e-3f ? 1 : 0;
    return n;
  }
  // Steps to an absolute game time, so samples do not add up errors. The small margin prevents an
  // extra step when the sum of frame times falls just short of the target.
  void run_to(double game_seconds) {
    while (w.time().game_time() + 1e-9 < game_seconds) w.step();
  }

  World w;
  AnimationHandler* handler = nullptr;
  std::vector<RectTransform*> cards;
  AudioSource* sound = nullptr;
};

TEST_F(ModeCards, DealtOneAfterAnotherWithTheCardSoundForTheFirstThree) {
  EXPECT_EQ(AnimationHandler::animationHandler.get(), handler);
  handler->ModsSelectionAnimation();
  // Card i starts at 0.5 + 0.2 i and lands 0.2 s later; the sound goes with the first three.
  struct Sample {
    double at;
    int dealt;
    int sounds;
  };
  // Samples sit 0.05 s away from an event. Card 0 starts at 0.5 and lands at 0.7, so 0.55 shows
  // one sound and no card, while 0.75 shows one card and the second sound. Card 3 starts at 1.1
  // and adds no sound.
  const std::vector<Sample> samples = {{0.45, 0, 0}, {0.55, 0, 1}, {0.75, 1, 2}, {0.95, 2, 3},
                                       {1.15, 3, 3}, {1.35, 4, 3}, {1.55, 5, 3}};
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.at);
    run_to(s.at);
    EXPECT_EQ(dealt(), s.dealt);
    EXPECT_EQ(sound->play_count(), s.sounds);
  }
  for (std::size_t i = 0; i < cards.size(); ++i)
    EXPECT_FLOAT_EQ(cards[i]->anchored_position.x, 100.0f * static_cast<float>(i)) << "only y moves";
}

TEST_F(ModeCards, DealingWaitsWhileTheGameIsPaused) {
  // Paused before the call, so both the start delays and the tweens have to run in scaled time.
  w.time().set_time_scale(0.0f);
  handler->ModsSelectionAnimation();
  w.run_for(3.0);
  EXPECT_EQ(dealt(), 0);
  EXPECT_EQ(sound->play_count(), 0);
  w.time().set_time_scale(1.0f);
  w.run_for(1.6);
  EXPECT_EQ(dealt(), 5);
}

// The reverse gives the first four cards fixed positions and plays no sound. Card 1, for example,
// goes from x = 100 to -375 and keeps y = 400, while the free mode card stays where the setup put
// it.
TEST_F(ModeCards, PutBackOnTheNextFrameLeavingTheFreeModeCard) {
  handler->ModsSelectionAnimationReverse();
  EXPECT_FLOAT_EQ(cards[0]->anchored_position.y, 400.0f) << "zero-length tweens wait for the next frame";
  w.step();
  EXPECT_EQ(cards[0]->anchored_position, Vector2(0.0f, -50.0f));
  EXPECT_EQ(cards[1]->anchored_position, Vector2(-375.0f, 400.0f));
  EXPECT_EQ(cards[2]->anchored_position, Vector2(25.0f, 400.0f));
  EXPECT_EQ(cards[3]->anchored_position, Vector2(425.0f, 400.0f));
  EXPECT_EQ(cards[4]->anchored_position, Vector2(400.0f, 400.0f));
  EXPECT_EQ(sound->play_count(), 0);
}

TEST_F(ModeCards, AMissingCardIsSkippedAndTheRestAreDealt) {
  // An empty reference must cost only its own card: four are dealt and the log names the field.
  handler->stuntMod = Ref<RectTransform>();
  handler->ModsSelectionAnimation();
  w.run_for(2.0);
  EXPECT_EQ(dealt(), 4);
  EXPECT_TRUE(w.log().contains("stuntMod is not set"));
}

TEST_F(ModeCards, ScenesDealThroughTheRegistry) {
  Button& play = w.create("ModesButton").add<Button>();
  ASSERT_TRUE(bind(play, handler->game_object(), "AnimationHandler.ModsSelectionAnimation"));
  play.press();
  w.run_for(2.0);
  EXPECT_EQ(dealt(), 5);
}

// The first flag set in the order gunWalk, gunRun, gunIdle, gunAttack, hostage, gunAim, run,
// sus chooses the one trigger.
TEST(AnimationChangerPose, TheFirstFlagInOrderChoosesTheTrigger) {
  struct Case {
    std::vector<bool AnimationChanger::*> flags;
    std::vector<std::string> triggers;
  };
  using A = AnimationChanger;
  const std::vector<Case> cases = {
      {{&A::gunIdle, &A::hostage}, {"Idle"}},
      {{&A::hostage}, {"Hostage"}},
      {{&A::sus, &A::run}, {"RunAway"}},
      {{&A::gunAim, &A::gunWalk}, {"Walk"}},
      {{&A::gunRun, &A::gunAttack}, {"Run"}},
      {{&A::gunAttack, &A::sus}, {"Shoot"}},
      {{&A::gunAim}, {"Aim"}},
      {{&A::sus}, {"Sus"}},
      {{}, {}},
  };
  // A new world for each case keeps one figure's triggers out of the next one's log.
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k);
    World w;
    Animator* animator = nullptr;
    w.build([&](World& inner) {
      GameObject& figure = inner.create("Figure");
      animator = &figure.add<Animator>();
      AnimationChanger& changer = figure.add<AnimationChanger>();
      // Set inside the build callback because the pose is chosen when the figure becomes active;
      // the log is read without a single step.
      for (bool A::*flag : cases[k].flags) changer.*flag = true;
    });
    EXPECT_EQ(animator->trigger_log(), cases[k].triggers);
  }
}

TEST(AnimationChangerPose, EachActivationSetsThePoseAgain) {
  World w;
  GameObject* figure = nullptr;
  w.build([&](World& inner) {
    figure = &inner.create("Hostage");
    figure->add<Animator>();
    figure->add<AnimationChanger>().hostage = true;
  });
  figure->set_active(false);
  figure->set_active(true);
  // One trigger comes from the build and one from the reactivation; switching the figure off adds
  // none.
  EXPECT_EQ(figure->get<Animator>()->trigger_count("Hostage"), 2u);
  EXPECT_TRUE(figure->get<Animator>()->is_trigger_set("Hostage"));
}

}  // namespace
