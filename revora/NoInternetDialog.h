#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace revora {

// The no-connection dialog on the facade's object of that name. The facade raises it (and
// slows time) when an ad call finds no network; its two buttons either quit the app or retry,
// and a retry with a connection hides it and gives the game its full speed back.
class NoInternetDialog : public engine::Behaviour<NoInternetDialog> {
 public:
  static constexpr const char* kRetryToast = "Please Check Your Internet Connection Before Retrying.";

  engine::Ref<engine::GameObject> landscape;
  engine::Ref<engine::GameObject> portrait;

  // Shows the layout of the screen's orientation: landscape only for landscape-left.
  void on_enable() override;

  // The quit button.
  void quite();
  // The retry button: with a connection the dialog goes; without one it stays and says why.
  void retry();

 private:
  // The layout the current orientation calls for, and the other one.
  engine::GameObject* chosen_layout() const;
  engine::GameObject* other_layout() const;
};

}  // namespace revora
