#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/registry/Registry.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "frontend/ListFields.h"

namespace game {

// What the garage and the gun screen share: a row of models shown one at a time on their
// turntables, each bought once with coins from the main wallet ("Score") and owned from then on
// under its per-item key ("Vehicle3", "Gun2").
//
// A purchase needs the price to be strictly below the balance, so a balance equal to the price
// is refused and no purchase takes the wallet below 1. The success and failure messages show
// for three real seconds.
//
// The items are described by several scene lists (models, prices, and the garage's ratings).
// When their lengths differ the screen says so once at start-up and offers only as many items
// as the shortest list describes; no list is ever read past its end.
class ShelfScreen : public engine::Component {
 public:
  static constexpr double kMessageSeconds = 3.0;
  // The price label of an owned item.
  static constexpr std::string_view kPurchased = "Purchased";

  engine::Ref<engine::Button> BuyBtn;
  engine::Ref<engine::Button> SelectBtn;
  engine::Ref<engine::Text> PriceText;
  engine::Ref<engine::Text> TotalCoins;
  engine::Ref<engine::GameObject> BuySuccessMsg;
  engine::Ref<engine::GameObject> BuyFailMsg;
  engine::Ref<engine::GameObject> loadingScreenObject;
  std::vector<int> Prices;

  // Start-up, before the screen's first frame (not again when it is reopened in this scene):
  // the first item is shown and owned, and the labels are filled.
  void on_start() override;
  // Each time the screen opens, its models are on show and its loading overlay is down: a
  // screen left for the gun screen (which hides its models and raises its overlay) and opened
  // again from the menu is usable, not an empty stand under a loading overlay.
  void on_enable() override;

  // Hide the item on show, step to the next (or previous) one with wrap-around at both ends,
  // show it and refresh the labels.
  void NextPressed();
  void PreviousPressed();
  void BuyPressed();
  // The balance label := "Score".
  void UpdateTotalScore();
  // Lock, price label and buttons of the item on show, and its turntable switched on.
  void CheckBuyStatus();

  // How many items the screen offers: the length of its shortest list.
  std::size_t item_count() const;

 protected:
  // The models in screen order, and the index of the one on show.
  virtual const std::vector<engine::Ref<engine::GameObject>>& models() const = 0;
  // The object that holds every model (`vehiclesGO`, `gunsGO`).
  virtual engine::GameObject* holder() const = 0;
  virtual int& current() = 0;
  virtual engine::GameObject* lock() const = 0;
  // The key that marks item `index` as owned.
  virtual std::string owned_key(int index) const = 0;
  // Name and length of every list that describes the items.
  virtual std::vector<std::pair<std::string_view, std::size_t>> lists() const = 0;
  // The labels of the item on show, after it changed.
  virtual void refresh_item() { CheckBuyStatus(); }

  // The index on show when it names an item the screen offers.
  bool on_show(int index) const { return index >= 0 && static_cast<std::size_t>(index) < item_count(); }

 private:
  // A pending hide, not carried over to copies of the screen.
  struct PendingHide {
    engine::DelayedCall call;
    PendingHide() = default;
    PendingHide(const PendingHide&) {}
    PendingHide& operator=(const PendingHide&) { return *this; }
  };

  void step(int by);
  void set_model_shown(int index, bool shown);
  // Shows the message for kMessageSeconds of real time; a second showing restarts the time.
  void flash(engine::GameObject* message, PendingHide& pending);

  PendingHide successHide_;
  PendingHide failHide_;
};

// The shared members in the registry, for each screen's registration.
template <class T>
void register_shelf_members(engine::TypeBuilder<T>& t) {
  t.field("BuyBtn", &T::BuyBtn)
      .field("SelectBtn", &T::SelectBtn)
      .field("PriceText", &T::PriceText)
      .field("TotalCoins", &T::TotalCoins)
      .field("BuySuccessMsg", &T::BuySuccessMsg)
      .field("BuyFailMsg", &T::BuyFailMsg)
      .field("loadingScreenObject", &T::loadingScreenObject)
      .op("NextPressed", &T::NextPressed)
      .op("PreviousPressed", &T::PreviousPressed)
      .op("BuyPressed", &T::BuyPressed)
      .op("UpdateTotalScore", &T::UpdateTotalScore)
      .op("CheckBuyStatus", &T::CheckBuyStatus);
  number_list_field(t, "Prices", &T::Prices);
}

}  // namespace game
