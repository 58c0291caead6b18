/*
 * Runs the rating dialog from opening to report. Enabling empties the stars, hooks up both buttons
 * and resets the label; onRateClicked stores the choice and changes the label; closeButtonPressed
 * hides the dialog and then reads the label to decide whether there is a rating to report. The
 * label text is therefore state as well as display, and only set_label writes it here.
 */
#include "frontend/rateus/RateUSManager.h"

#include <cstddef>
#include <string>

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "frontend/ListFields.h"
#include "revora/Revora.h"

namespace game {

namespace {
using R = RateUSManager;
const engine::Registration<R> registration("RateUSManager", [](auto& t) {
  object_list_field(t, "filledStars", &R::filledStars);
  t.field("NotNowButtonTxt", &R::NotNowButtonTxt)
      .field("NotNowBtn", &R::NotNowBtn)
      .field("CloseBtn", &R::CloseBtn)
      .field("parentObj", &R::parentObj)
      .field("mIndex", &R::mIndex)
      .op("onRateClicked", &R::onRateClicked)
      .op("closePanel", &R::closePanel)
      .op("closeButtonPressed", &R::closeButtonPressed);
});
}  // namespace

void RateUSManager::on_enable() {
  for (const auto& star : filledStars)
    if (star) star->set_active(false);
  const engine::Ref<RateUSManager> self(this);
  // Added afresh at each opening; the one from the last opening is replaced, not doubled.
  if (engine::Button* previous = close_button_.get(); previous && close_listener_)
    previous->on_click.remove(close_listener_);
  // Remembers which button received the handler, because CloseBtn may name another button by the
  // next opening and the removal above must go to the old one.
  close_button_ = CloseBtn;
  close_listener_ = 0;
  if (CloseBtn)
    close_listener_ = CloseBtn->on_click.add([self] {
      if (self) self->closePanel();
    });
  if (NotNowBtn)
    lower_listener_ = NotNowBtn->on_click.add([self] {
      if (self) self->closeButtonPressed();
    });
  // mIndex is not reset at opening; with this label in place closeButtonPressed returns early, so
  // a choice left from an earlier opening is not reported.
  set_label(kNotNow);
}

void RateUSManager::on_disable() {
  // Only what the dialog added itself: a press action the scene bound to the button stays.
  if (NotNowBtn && lower_listener_) NotNowBtn->on_click.remove(lower_listener_);
  lower_listener_ = 0;
}

void RateUSManager::onRateClicked(int index) {
  mIndex = index;
  // An index of 3 shows pictures 0, 1 and 2 and hides 3 and 4, so a lower second choice takes
  // stars away again. Empty entries are skipped but still count as a position.
  for (std::size_t i = 0; i < filledStars.size(); ++i)
    if (engine::GameObject* star = filledStars[i].get()) star->set_active(static_cast<int>(i) < index);
  set_label(kSubmit);
}

void RateUSManager::closePanel() { hide_dialog(); }

void RateUSManager::closeButtonPressed() {
  // Hiding comes first so that the dialog closes whether or not a rating follows. Neither
  // hide_dialog nor on_disable changes the label, so it can still be tested afterwards.
  hide_dialog();
  if (!NotNowButtonTxt || NotNowButtonTxt->text != kSubmit) return;
  revora::Revora* package = revora::Revora::Instance();
  if (!package) {
    world().log().warning("RateUSManager: no Revora package; the rating of " + std::to_string(mIndex) +
                              " stars is not reported",
                          log_context());
    return;
  }
  package->logEvent("UserRatedInGame");
  package->setUserReviewValue(1);
  // With kGoodRating at 4, a choice of 3 only logs the bad rating, while 4 opens the review
  // dialog.
  if (mIndex < kGoodRating) {
    package->logEvent("BadRatingGiven");
  } else {
    package->openReviewDialogByGoogle();
    package->logEvent("GoodRatingGiven");
  }
}

void RateUSManager::hide_dialog() {
  game_object().set_active(false);
  if (parentObj) parentObj->set_active(false);
}

void RateUSManager::set_label(std::string_view text) {
  if (NotNowButtonTxt)
    NotNowButtonTxt->text = std::string(text);
  else
    world().log().warning("RateUSManager on '" + game_object().name() + "' has no NotNowButtonTxt", log_context());
}

}  // namespace game
