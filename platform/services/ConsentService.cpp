/*
 * Models the consent flow as a small state machine driven by scripted outcomes and real-time
 * timers. An update moves the status to Required or NotRequired, and a form answered while
 * Required moves it to Obtained. can_request_ads combines that status with the user's answer.
 * Callers should run the update first, since the form call acts on the status the update leaves
 * behind.
 */
#include "platform/services/ConsentService.h"

#include <algorithm>

#include "engine/core/World.h"
#include "platform/services/Journal.h"

namespace platform {

namespace {
constexpr const char* kService = "consent";

std::vector<std::pair<std::string, std::string>> error_fields(const FormError& e) {
  return {{"code", std::to_string(e.code)}, {"message", e.message}};
}
}  // namespace

const char* consent_status_name(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown: return "Unknown";
    case ConsentStatus::NotRequired: return "NotRequired";
    case ConsentStatus::Required: return "Required";
    case ConsentStatus::Obtained: return "Obtained";
  }
  return "Unknown";
}

ConsentService::ConsentService(engine::World& world) : world_(world), journal_(Journal::of(world)) {}

ConsentService& ConsentService::of(engine::World& world) { return world.extension<ConsentService>(); }

// Obtained alone is not enough: a user who answered the form but refused ads gives false, and so
// does Unknown.
bool ConsentService::can_request_ads() const {
  return status_ == ConsentStatus::NotRequired || (status_ == ConsentStatus::Obtained && ads_allowed_);
}

void ConsentService::request_consent_info_update(ConsentRequestParameters parameters, Done done) {
  last_parameters_ = parameters;
  journal_.record(kService, "update",
                  {{"under_age", parameters.tag_for_under_age_of_consent ? "true" : "false"}});
  const ConsentUpdateOutcome outcome = policy.update.next();
  // No timer is set here, so done is dropped without being called and the status stays unchanged.
  if (!outcome.answers) return;
  world_.after_real(std::max(0.0, outcome.delay), [this, outcome, done = std::move(done)] {
    if (!outcome.success) {
      journal_.record(kService, "update_failed", error_fields(outcome.error));
      if (done) done(outcome.error);
      return;
    }
    // An obtained answer survives later updates, even when the outcome says a form is required.
    if (status_ != ConsentStatus::Obtained)
      status_ = outcome.form_required ? ConsentStatus::Required : ConsentStatus::NotRequired;
    journal_.record(kService, "updated", {{"status", consent_status_name(status_)}});
    if (done) done(std::nullopt);
  });
}

void ConsentService::load_and_show_consent_form_if_required(Done dismissed) {
  journal_.record(kService, "load_and_show_form", {{"status", consent_status_name(status_)}});
  // Tested before the status, which is still Required while a form is up. Otherwise a second call
  // would take another scripted outcome and open a second form.
  if (form_showing_) {
    const FormError busy{4, "A consent form is already being shown."};
    world_.after_real(0.0, [this, busy, dismissed = std::move(dismissed)] {
      journal_.record(kService, "form_dismissed", error_fields(busy));
      if (dismissed) dismissed(busy);
    });
    return;
  }
  // Unknown also lands here, so a call made before any update shows no form and reports no error.
  if (status_ != ConsentStatus::Required) {
    world_.after_real(0.0, [this, dismissed = std::move(dismissed)] {
      journal_.record(kService, "form_not_required");
      if (dismissed) dismissed(std::nullopt);
    });
    return;
  }
  const ConsentFormOutcome outcome = policy.form.next();
  // Set before loading begins, so a call during the load delay is refused as busy too.
  form_showing_ = true;
  world_.after_real(std::max(0.0, outcome.load_delay), [this, outcome, dismissed = std::move(dismissed)] {
    if (outcome.load_fails) {
      form_showing_ = false;
      journal_.record(kService, "form_load_failed", error_fields(outcome.error));
      if (dismissed) dismissed(outcome.error);
      return;
    }
    journal_.record(kService, "form_shown");
    // form_showing_ remains true, so later calls get the busy error.
    if (!outcome.answers) return;  // stays on screen for good
    world_.after_real(std::max(0.0, outcome.answer_delay), [this, outcome, dismissed] {
      // Cleared before the callback, so dismissed may ask for the form again at once.
      form_showing_ = false;
      // A form that fails to show leaves the status at Required, and the next call can try again.
      if (outcome.show_fails) {
        journal_.record(kService, "form_dismissed", error_fields(outcome.error));
        if (dismissed) dismissed(outcome.error);
        return;
      }
      status_ = ConsentStatus::Obtained;
      ads_allowed_ = outcome.can_request_ads;
      journal_.record(kService, "form_dismissed", {{"can_request_ads", ads_allowed_ ? "true" : "false"}});
      if (dismissed) dismissed(std::nullopt);
    });
  });
}

// Clears the status and the answer but leaves form_showing_ and last_parameters_ alone.
void ConsentService::reset() {
  journal_.record(kService, "reset");
  status_ = ConsentStatus::Unknown;
  ads_allowed_ = false;
}

}  // namespace platform
