#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace revora {

// A second tracking pre-prompt layout holder: the landscape layout for landscape-left, the
// portrait one ("portait") otherwise.
class CustomATT : public engine::Behaviour<CustomATT> {
 public:
  engine::Ref<engine::GameObject> portait;
  engine::Ref<engine::GameObject> landscape;

  void on_enable() override;
};

}  // namespace revora
