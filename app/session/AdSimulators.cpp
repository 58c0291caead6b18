/*
 * Translates the session script's ad words into settings of the two simulated ad SDKs, and
 * recognises requests and shows in their journal entries. Setting a behaviour picks the SDK's
 * policy for the format and changes its standing values through one shared template. Reading
 * compares an entry's service and format text with those of the SDK. Both directions use the same
 * two format mappings, so they must stay in step with the SDKs' formats. No state is kept here;
 * the settings live in the given world's SDKs.
 */
#include "app/session/AdSimulators.h"

#include <optional>

#include "platform/services/Journal.h"
#include "platform/services/ads/AdNetworkSdk.h"
#include "platform/services/mediation/MediationSdk.h"

namespace app::session {

namespace {

platform::AdFormat ad_network_format(AdFormatName f) {
  switch (f) {
    case AdFormatName::Banner: return platform::AdFormat::Banner;
    case AdFormatName::MedRect: return platform::AdFormat::MediumRectangle;
    case AdFormatName::OpenAd: return platform::AdFormat::AppOpen;
    case AdFormatName::Interestitial: return platform::AdFormat::Interstitial;
    case AdFormatName::RewardedVideo: return platform::AdFormat::Rewarded;
    case AdFormatName::RewardedInterestitial: return platform::AdFormat::RewardedInterstitial;
  }
  return platform::AdFormat::Interstitial;
}

// The parser refuses RewardedInterestitial on the mediation SDK.
platform::MediationFormat mediation_format(AdFormatName f) {
  switch (f) {
    case AdFormatName::Banner: return platform::MediationFormat::Banner;
    case AdFormatName::MedRect: return platform::MediationFormat::MRec;
    case AdFormatName::OpenAd: return platform::MediationFormat::AppOpen;
    case AdFormatName::Interestitial: return platform::MediationFormat::Interstitial;
    case AdFormatName::RewardedVideo:
    // Shares the rewarded case so that the switch covers every name.
    case AdFormatName::RewardedInterestitial: return platform::MediationFormat::Rewarded;
  }
  return platform::MediationFormat::Interstitial;
}

bool is_view(AdFormatName f) { return f == AdFormatName::Banner || f == AdFormatName::MedRect; }

// Standing values only: queued outcomes that tests may have set stay in front of them.
template <class T>
void stand(platform::Scripted<T>& knob, T value) {
  knob.standing = std::move(value);
}

// A template because each SDK has its own knob type; only the member names have to agree. Load and
// show settings are independent: after nofill, a later watch leaves the failing load in place.
template <class Knobs>
void apply(Knobs& k, AdBehaviour behaviour, double seconds, const platform::AdFailure& no_fill,
           const platform::AdFailure& show_error) {
  switch (behaviour) {
    case AdBehaviour::Fill:
      stand(k.no_fill, std::optional<platform::AdFailure>{});
      stand(k.load_delay, seconds);
      break;
    case AdBehaviour::NoFill:
      stand(k.no_fill, std::optional<platform::AdFailure>{no_fill});
      stand(k.load_delay, seconds);
      break;
    // Only the failure is set here, so `seconds` has no effect for fail-show.
    case AdBehaviour::FailShow: stand(k.fail_to_show, std::optional<platform::AdFailure>{show_error}); break;
    case AdBehaviour::CloseEarly:
      stand(k.fail_to_show, std::optional<platform::AdFailure>{});
      // With 3 seconds the ad gets 6 on screen, and half of that is the 3 asked for.
      stand(k.close_before_reward, true);
      // The simulators close an early-closed ad halfway through its time on screen.
      stand(k.show_seconds, 2 * seconds);
      break;
    case AdBehaviour::Watch:
      stand(k.fail_to_show, std::optional<platform::AdFailure>{});
      // Also takes back an earlier close-early, which would otherwise keep withholding the reward.
      stand(k.close_before_reward, false);
      stand(k.show_seconds, seconds);
      break;
  }
}

const char* service_of(AdNetwork network) { return network == AdNetwork::AdNetwork ? "ads" : "mediation"; }

std::string format_text(AdNetwork network, AdFormatName format) {
  return network == AdNetwork::AdNetwork ? platform::format_name(ad_network_format(format))
                                         : platform::format_label(mediation_format(format));
}

// Both the service and the format text must agree, so an entry of one SDK is not counted for the
// other.
bool matches(const platform::JournalEntry& e, AdNetwork network, AdFormatName format) {
  return e.service == service_of(network) && e.field("format") == format_text(network, format);
}

}  // namespace

AdBehaviour read_ad_behaviour(std::string_view word) {
  if (word == "fill") return AdBehaviour::Fill;
  if (word == "nofill") return AdBehaviour::NoFill;
  if (word == "fail-show") return AdBehaviour::FailShow;
  if (word == "close-early") return AdBehaviour::CloseEarly;
  // Any word not listed above reads as watch, so this relies on the parser's check.
  return AdBehaviour::Watch;
}

void set_ad_behaviour(engine::World& world, AdNetwork network, AdFormatName format, AdBehaviour behaviour,
                      double seconds) {
  if (network == AdNetwork::AdNetwork) {
    // Taken by reference, so the change lands in the world's own SDK and not in a copy.
    auto& policy = platform::AdNetworkSdk::of(world).policy;
    apply(policy.format(ad_network_format(format)), behaviour, seconds, platform::AdNetworkPolicy::no_fill_error(),
          platform::AdNetworkPolicy::show_error());
  } else {
    auto& policy = platform::MediationSdk::of(world).policy;
    apply(policy.format(mediation_format(format)), behaviour, seconds, platform::MediationPolicy::no_fill_error(),
          platform::MediationPolicy::display_error());
  }
}

bool is_ad_request(const platform::JournalEntry& e, AdNetwork network, AdFormatName format) {
  if (!matches(e, network, format)) return false;
  // A `create` counts only for the mediation SDK's banner and medium rectangle; for anything else
  // only `load` does.
  return e.what == "load" || (network == AdNetwork::Mediation && is_view(format) && e.what == "create");
}

bool is_ad_show(const platform::JournalEntry& e, AdNetwork network, AdFormatName format) {
  if (!matches(e, network, format)) return false;
  // A view's `show` that carries a non-empty `ignored` field is not counted as a show.
  if (is_view(format)) return e.what == "show" && e.field("ignored").empty();
  // The two SDKs journal a full-screen ad's appearance under different words.
  return e.what == (network == AdNetwork::AdNetwork ? "opened" : "displayed");
}

}  // namespace app::session
