#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "frontend/ShelfScreen.h"

namespace game {

// The gun screen of shoot mode (the menu object `GunSelectionScreen`), shown by the garage's
// select button: the garage's twin without rating bars. Guns are bought with coins from
// "Score"; the chosen one is stored under "currentGun" and the gameplay scene loads in the
// background.
class GunSelection : public engine::Behaviour<GunSelection, ShelfScreen> {
 public:
  // The gun screen of the running menu scene; the menu controller sets it when it is created.
  static engine::Published<GunSelection> Gun_Selction;

  engine::Ref<engine::GameObject> gunsGO;
  std::vector<engine::Ref<engine::GameObject>> guns;
  engine::Ref<engine::GameObject> gunLock;

  int currentGun = 0;

  // "currentGun" := the gun on show; the guns give way to the loading overlay and the gameplay
  // scene loads in the background.
  void SelectPressed();

 protected:
  const std::vector<engine::Ref<engine::GameObject>>& models() const override { return guns; }
  engine::GameObject* holder() const override { return gunsGO.get(); }
  int& current() override { return currentGun; }
  engine::GameObject* lock() const override { return gunLock.get(); }
  std::string owned_key(int index) const override;
  std::vector<std::pair<std::string_view, std::size_t>> lists() const override;
};

}  // namespace game
