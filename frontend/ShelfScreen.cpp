/*
 * Runs a shelf of purchasable models: start-up puts item 0 on show, the next and previous buttons
 * move the index, and a purchase takes coins from the wallet and sets the item's owned key.
 * Derived screens supply the models, keys, lock and lists through virtual functions, and the
 * shared code works on those. Indexing relies on on_show, which compares with the shortest list,
 * so lists() has to include the models and Prices. Ownership and balance are read back from the
 * preferences for each refresh, so a write must come before the label update that shows it.
 */
#include "frontend/ShelfScreen.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/World.h"
#include "engine/text/ExactText.h"
#include "frontend/Rotate.h"
#include "state/GameConstant.h"
#include "state/Wallet.h"

namespace game {

std::size_t ShelfScreen::item_count() const {
  // The largest size_t marks that no list was seen, which gives 0 items. Lists of 5, 4 and 5
  // entries give 4.
  std::size_t n = std::numeric_limits<std::size_t>::max();
  for (const auto& [name, length] : lists()) n = std::min(n, length);
  return n == std::numeric_limits<std::size_t>::max() ? 0 : n;
}

void ShelfScreen::on_start() {
  const auto described = lists();
  const std::size_t n = item_count();
  if (std::any_of(described.begin(), described.end(), [n](const auto& l) { return l.second != n; })) {
    std::string lengths;
    for (const auto& [name, length] : described)
      lengths += (lengths.empty() ? "" : ", ") + std::string(name) + " " + engine::text::of(length);
    world().log().warning(game_object().name() + ": the item lists differ in length (" + lengths + "); offering the first " +
                              engine::text::of(n),
                          log_context());
  }

  // The index is reset before the model is shown and the labels are filled, since both refer to
  // the item on show. With no items, set_model_shown does nothing.
  current() = 0;
  set_model_shown(0, true);
  // The first item is always owned.
  world().prefs().set_int(owned_key(0), 1);
  UpdateTotalScore();
  refresh_item();
}

void ShelfScreen::on_enable() {
  if (engine::GameObject* models = holder(); models && !models->active_self()) models->set_active(true);
  if (engine::GameObject* overlay = loadingScreenObject.get(); overlay && overlay->active_self())
    overlay->set_active(false);
}

void ShelfScreen::NextPressed() { step(+1); }
void ShelfScreen::PreviousPressed() { step(-1); }

void ShelfScreen::step(int by) {
  const auto n = static_cast<std::int64_t>(item_count());
  if (n == 0) {
    world().log().warning(game_object().name() + ": no items to show", log_context());
    return;
  }
  // The old model is hidden while current() still names it; after the index moves, nothing here
  // would know which one to hide.
  set_model_shown(current(), false);
  // The remainder of a negative number is negative in C++, so n is added before the second
  // remainder. With 4 items, stepping back from 0 gives -1, then 3; stepping on from 3 gives 4,
  // then 0.
  const std::int64_t next = ((std::int64_t{current()} + by) % n + n) % n;
  current() = static_cast<int>(next);
  set_model_shown(current(), true);
  refresh_item();
}

void ShelfScreen::set_model_shown(int index, bool shown) {
  if (!on_show(index)) return;
  if (engine::GameObject* model = models()[static_cast<std::size_t>(index)].get()) model->set_active(shown);
}

void ShelfScreen::BuyPressed() {
  const int i = current();
  if (!on_show(i)) {
    world().log().warning(game_object().name() + ": no item " + engine::text::of(i) + " to buy", log_context());
    return;
  }
  engine::PrefStore& prefs = world().prefs();
  const std::int32_t balance = prefs.get_int(GameConstant::Score, 0);
  const std::int32_t price = Prices[static_cast<std::size_t>(i)];
  // At a price of 500, a balance of 500 is refused and 501 buys the item, leaving 1.
  if (price < balance) {
    // The wallet holds the balance within range: a negative price in the scene cannot wrap it.
    change_coins(world(), GameConstant::Score, -std::int64_t{price}, "bought " + owned_key(i));
    // The key is set before CheckBuyStatus runs, because that reads it to switch the buttons,
    // price label and lock.
    prefs.set_int(owned_key(i), 1);
    flash(BuySuccessMsg.get(), successHide_);
    UpdateTotalScore();
    CheckBuyStatus();
  } else {
    flash(BuyFailMsg.get(), failHide_);
  }
}

void ShelfScreen::UpdateTotalScore() {
  if (engine::Text* label = TotalCoins.get()) label->text = engine::text::of(world().prefs().get_int(GameConstant::Score, 0));
}

void ShelfScreen::CheckBuyStatus() {
  const int i = current();
  if (!on_show(i)) {
    world().log().warning(game_object().name() + ": no item " + engine::text::of(i) + " on show", log_context());
    return;
  }
  const auto index = static_cast<std::size_t>(i);
  // Only the value 1 means owned; a missing key or another number leaves the item for sale.
  const bool owned = world().prefs().get_int(owned_key(i), 0) == 1;

  if (engine::GameObject* model = models()[index].get()) {
    if (Rotate* turntable = model->get<Rotate>())
      turntable->set_enabled(true);
    else
      world().log().warning(model->name() + " has no turntable", log_context());
  }
  // Buy and Select are opposites: an owned item can be selected but not bought, an unowned one the
  // reverse.
  if (engine::Button* buy = BuyBtn.get()) buy->interactable = !owned;
  if (engine::Button* select = SelectBtn.get()) select->interactable = owned;
  if (engine::Text* price = PriceText.get()) price->text = owned ? std::string(kPurchased) : engine::text::of(Prices[index]);
  if (engine::GameObject* padlock = lock()) padlock->set_active(!owned);
}

void ShelfScreen::flash(engine::GameObject* message, PendingHide& pending) {
  if (!message) return;
  message->set_active(true);
  // Drops the hide left from an earlier showing. Without this, a message shown again after 2
  // seconds would vanish 1 second later, at the first one's deadline. Success and failure have
  // separate pending hides, so neither cancels the other.
  world().scheduler().cancel(pending.call);
  // The delayed call holds a Ref instead of the raw pointer, so it can find the message gone when
  // the time is up.
  engine::Ref<engine::GameObject> target(message);
  pending.call = world().after_real(kMessageSeconds, [target] {
    if (engine::GameObject* m = target.get()) m->set_active(false);
  }, this);
}

}  // namespace game
