#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

namespace game {

// The rate-us dialog of five stars. It opens with every star empty and its lower button
// reading "Not Now"; choosing a star fills it and those before it and turns the button into
// "Submit". Closing reports nothing; the lower button reports a chosen rating to analytics,
// records that the user has rated (so the package does not ask again), and sends four or five
// stars on to the platform's review prompt.
class RateUSManager : public engine::Behaviour<RateUSManager> {
 public:
  static constexpr std::string_view kNotNow = "Not Now";
  static constexpr std::string_view kSubmit = "Submit";
  // The fewest stars that count as a good rating.
  static constexpr int kGoodRating = 4;

  // The filled-star pictures, star 1 first.
  std::vector<engine::Ref<engine::GameObject>> filledStars;
  engine::Ref<engine::Text> NotNowButtonTxt;
  engine::Ref<engine::Button> NotNowBtn;
  engine::Ref<engine::Button> CloseBtn;
  engine::Ref<engine::GameObject> parentObj;
  // The number of stars chosen.
  int mIndex = 0;

  void on_enable() override;
  void on_disable() override;

  void onRateClicked(int index);
  void closePanel();
  void closeButtonPressed();

 private:
  void hide_dialog();
  void set_label(std::string_view text);
  engine::Ref<engine::Button> close_button_;
  int close_listener_ = 0;
  int lower_listener_ = 0;
};

}  // namespace game
