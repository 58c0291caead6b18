#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/services/Scripted.h"

namespace engine {
class World;
}

namespace platform {

class Journal;

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
const char* consent_status_name(ConsentStatus status);

struct FormError {
  int code = 0;
  std::string message{};
};

struct ConsentRequestParameters {
  bool tag_for_under_age_of_consent = false;
};

struct ConsentUpdateOutcome {
  bool success = true;
  FormError error{2, "Error making request."};
  // The user is in a regulated region and has not answered yet: a form must be shown.
  bool form_required = false;
  double delay = 0.3;  // real seconds
  // False: the service never answers this update (a hung network call); no callback comes.
  bool answers = true;
};

struct ConsentFormOutcome {
  bool load_fails = false;
  bool show_fails = false;
  FormError error{3, "Failed to load the consent form."};
  // The user's answer: whether ads may be requested afterwards.
  bool can_request_ads = true;
  double load_delay = 0.2;
  double answer_delay = 1.0;  // how long the user looks at the form
  // False: the form is shown and never dismissed; no callback comes.
  bool answers = true;
};

struct ConsentPolicy {
  Scripted<ConsentUpdateOutcome> update{};
  Scripted<ConsentFormOutcome> form{};
};

// The user-consent service: an information update (with the under-age tag), then a form that is
// loaded and shown only when required; the dismissal reports a form error or none. Ads may be
// requested once consent is obtained (and the user allowed it) or not required. The answer lives
// for the world: a later update keeps an obtained consent.
class ConsentService {
 public:
  using Done = std::function<void(const std::optional<FormError>&)>;

  explicit ConsentService(engine::World& world);
  static ConsentService& of(engine::World& world);

  ConsentPolicy policy;

  void request_consent_info_update(ConsentRequestParameters parameters, Done done);
  void load_and_show_consent_form_if_required(Done dismissed);

  ConsentStatus consent_status() const { return status_; }
  bool is_consent_form_available() const { return status_ == ConsentStatus::Required; }
  bool can_request_ads() const;
  bool form_showing() const { return form_showing_; }
  const std::optional<ConsentRequestParameters>& last_parameters() const { return last_parameters_; }
  // Forgets the stored answer, as the debug reset of such services does.
  void reset();

 private:
  engine::World& world_;
  Journal& journal_;
  ConsentStatus status_ = ConsentStatus::Unknown;
  bool ads_allowed_ = false;
  bool form_showing_ = false;
  std::optional<ConsentRequestParameters> last_parameters_;
};

}  // namespace platform
