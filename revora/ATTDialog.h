#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace revora {

// The pre-prompt shown before the platform's tracking-authorisation prompt, on platforms that
// ask for one. Its OK button asks the platform; the answer goes to the facade, which starts
// analytics unless the status is 100.
class ATTDialog : public engine::Behaviour<ATTDialog> {
 public:
  engine::Ref<engine::GameObject> portrait;
  engine::Ref<engine::GameObject> landscape;

  // Shows the portrait layout in portrait, the landscape one otherwise.
  void on_enable() override;

  // The OK button.
  void OKClicked();
  // The platform's answer. It does not need the dialog, which may be gone by then.
  static void AuthorizationTrackingReceived(int status);
};

}  // namespace revora
