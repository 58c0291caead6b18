#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

// The splash scene's brand video. Before its first frame it plays the video of the first
// flag set (in the order below) full screen, a touch ending it early, and loads the main menu
// when it is over; with no flag set the menu loads at once.
class SplashVideo : public engine::Behaviour<SplashVideo> {
 public:
  bool aurelSplash = false;
  bool briskSplash = false;
  bool cobaltSplash = false;
  bool duneSplash = false;
  bool elmSplash = false;
  // How long the brand video runs, in real seconds.
  float videoSeconds = 5.0f;

  void on_start() override;

  // The video file of the first flag set, or empty for none.
  std::string chosen_video() const;

 private:
  void load_menu();
};

}  // namespace game
