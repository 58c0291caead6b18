#pragma once
#include "engine/core/Component.h"

namespace game {

// Sits on a loading overlay: while the overlay is up the menu's banner gives way to a big
// banner at the bottom right; when it goes, the standard banner returns at the top and the
// big one is hidden. Without the package it logs and does nothing.
class LoadingAd : public engine::Behaviour<LoadingAd> {
 public:
  void on_enable() override;
  void on_disable() override;
};

}  // namespace game
