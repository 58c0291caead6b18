/*
 * Reports ad revenue, ad views and reached levels to the attribution service. One component is
 * published as the instance, and initAttribution starts the service through it once, settling
 * debug mode and consent before the service is initialised. The tracking functions are static and
 * take a world, so callers need no pointer to the component. Revenue passes only after a
 * successful start; before that it is logged and dropped, not queued.
 */
#include "revora/Revora_Attribution.h"

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/text/ExactText.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/AttributionService.h"
#include "platform/services/ConsentService.h"
#include "revora/Revora.h"

namespace revora {

// Reached by name from scenes, scripts and the inspector.
namespace {
// The developer key is a secret: it has no field.
using A = Revora_Attribution;
// Constructing this constant does the registration, so nothing has to call it. The op wraps the
// static logLevelAchieved in a lambda to supply the component's own world.
const engine::Registration<A> registration("Revora_Attribution", [](auto& t) {
  t.field("ItunesID", &A::ItunesID)
      .read_only("isInitialized", &A::isInitialized)
      .op("logLevelAchieved", [](A& a, int level) { A::logLevelAchieved(a.world(), level); });
});
}  // namespace

namespace {

using platform::AttributionService;
namespace text = engine::text;

// Null when there is no facade or it belongs to another world. Callers then go on with debug off
// and without the extra ad-view events.
const Revora* facade_of(engine::World& world) {
  const Revora* f = Revora::Instance();
  return f && &f->world() == &world ? f : nullptr;
}

// "af_ad_view" for full-screen formats, when the extra attribution events are on.
void send_ad_view(engine::World& world, AnalyticsManager::AdFormats adFormat) {
  const Revora* f = facade_of(world);
  // Relies on the declaration order of AdFormats: only values after MedRect count as full-screen.
  // Inserting or moving an enumerator changes which formats send the event.
  if (adFormat > AnalyticsManager::AdFormats::MedRect && f && f->LogAttributionExtraEvents)
    AttributionService::of(world).send_event("af_ad_view", {{"ad_type", to_string(adFormat)}});
}

}  // namespace

engine::Published<Revora_Attribution> Revora_Attribution::instance_;

Revora_Attribution* Revora_Attribution::Instance() { return instance_.get(); }

// Unlike Instance(), this also checks the world, so a call made for one world never reaches a
// component of another.
Revora_Attribution* Revora_Attribution::of(engine::World& world) {
  Revora_Attribution* a = instance_.get();
  return a && &a->world() == &world ? a : nullptr;
}

void Revora_Attribution::on_create() {
  if (game_object().root().destroy_requested()) return;  // a later package tree on its way out
  // The first component keeps the slot. A later one stays unpublished, and its on_start returns at
  // once.
  if (instance_.get()) return;
  instance_ = this;
  game_object().set_persistent();
}

void Revora_Attribution::on_start() {
  // Only the published component adds the listener, so a duplicate cannot log each response a
  // second time.
  if (instance_.get() != this) return;
  AttributionService& service = AttributionService::of(world());
  // Captures the service and the world, not the component, because the listener is held by the
  // service and uses nothing of this object.
  service.add_request_response_listener([&service, &w = world()](const platform::RequestResponse& response) {
    const std::string line = "AttributionOnRequestResponse status code " + text::of(response.status_code);
    package_log(w, line);
    service.log("AttributionOnRequestResponse", line);
  });
}

void Revora_Attribution::initAttribution(engine::World& world, bool analyticsAvailable) {
  Revora_Attribution* attribution = of(world);
  if (!attribution) {
    package_log(world, "Attribution Obj is Not Added to Scene.");
    return;
  }
  attribution->start_service(analyticsAvailable);
}

// The order is fixed: debug flag and consent first, then init with the listener, then start, then
// ad revenue. Each step builds on the one before, and initialized_ is set only when all have been
// passed.
void Revora_Attribution::start_service(bool analyticsAvailable) {
  if (initialized_) {
    package_log(world(), "Attribution is already started; the second start is ignored.");
    return;
  }
  const Revora* f = facade_of(world());
  const bool debug = f && f->isTestModeEnabled;
  AttributionService& service = AttributionService::of(world());
  service.set_is_debug(debug);
  // Either condition is enough: a child-directed app is restricted even when ads may be requested.
  // When neither holds, no consent call is made. Without a facade only the consent service
  // decides.
  if ((f && f->isChildDirected) || !platform::ConsentService::of(world()).can_request_ads()) {
    // A child-directed app, or a user the consent step has no consent from, is declared a
    // regulated user who consented to nothing.
    service.enable_consent_data_collection(false);
    service.set_consent_data(platform::ConsentData{.regulated = true, .data_usage = false, .ad_personalization = false});
  }

  // The four callbacks only write to the service's log; no game logic depends on them.
  platform::ConversionListener listener;
  listener.conversion_data_success = [&service](const std::map<std::string, std::string>& data) {
    for (const auto& [key, value] : data)
      service.log("onConversionDataSuccess", "attribute: " + key + " = " + value);
  };
  listener.conversion_data_fail = [&service](const std::string& error) {
    service.log("onConversionDataFail", error);
  };
  listener.app_open_attribution = [&service](const std::map<std::string, std::string>&) {
    service.log("onAppOpenAttribution", "onAppOpenAttribution: This method was replaced by UDL. This is a fake call.");
  };
  listener.app_open_attribution_failure = [&service](const std::string&) {
    service.log("onAppOpenAttributionFailure",
                "onAppOpenAttributionFailure: This method was replaced by UDL. This is a fake call.");
  };
  service.init(AttributionDevKey.reveal(), ItunesID, std::move(listener));
  if (!service.initialized()) {
    // Without its developer key the service refuses to start; revenue would vanish unnoticed.
    world().log().error("Revora: the attribution service refused to start (is attribution_dev_key set?); no "
                        "attribution records will be sent");
    return;
  }
  service.start();
  service.start_ad_revenue(debug);
  // Without analytics there is no source of tokens. The listener is added after a successful
  // start, and the initialized_ check above keeps it from being added twice.
  if (analyticsAvailable)
    platform::AnalyticsService::of(world()).add_token_listener(
        [&service](const std::string& token) { service.update_uninstall_token(token); });
  // Set last: a refused start returns above with the flag still false, so initAttribution can be
  // tried again and ready() holds revenue back until then.
  initialized_ = true;
}

// The gate of both revenue functions: gives the component only if it is in this world and its
// service has started, otherwise logs and returns null.
Revora_Attribution* Revora_Attribution::ready(engine::World& world) {
  Revora_Attribution* a = of(world);
  if (a && a->initialized_) return a;
  package_log(world, "Either Attribution SDK is not Inited or Attribution Revora Obj is Not Placed in Scene");
  return nullptr;
}

void Revora_Attribution::trackMediationRevenue(engine::World& world, const platform::AdInfo& impressionData,
                                               AdFormats adFormat) {
  if (!ready(world)) return;
  // Designated initialisers must follow the declaration order of AdRevenueRecord's fields. Here
  // the currency is fixed and the ad type is the text the mediation reported; adFormat serves only
  // send_ad_view.
  AttributionService::of(world).log_ad_revenue(platform::AdRevenueRecord{
      .monetization_network = impressionData.network_name,
      .mediation_network = platform::MediationNetwork::AdMediationSdk,
      .revenue = impressionData.revenue,
      .currency = "USD",
      .extra = {{"ad_unit", impressionData.ad_unit_identifier}, {"ad_type", impressionData.ad_format}},
  });
  send_ad_view(world, adFormat);
  package_log(world, "MMP Request Data Log Successful for Mediation Impression Data");
}

void Revora_Attribution::trackAdNetworkRevenue(engine::World& world, const platform::AdValue& adValue,
                                               AdFormats adFormat) {
  if (!ready(world)) return;
  // The amount goes through AnalyticsManager::paid_value and is widened from float for the record.
  // The currency is the one reported with the ad, so amounts here need not be in dollars.
  const float revenue = AnalyticsManager::paid_value(adValue);
  AttributionService::of(world).log_ad_revenue(platform::AdRevenueRecord{
      .monetization_network = "AdNetwork",
      .mediation_network = platform::MediationNetwork::AdNetworkSdk,
      .revenue = static_cast<double>(revenue),
      .currency = adValue.currency_code,
      .extra = {{"ad_type", to_string(adFormat)}},
  });
  send_ad_view(world, adFormat);
  package_log(world, "MMP Request Data Log Successful for Mediation Impression Data");
}

void Revora_Attribution::logLevelAchieved(engine::World& world, int levelNumber) {
  // Event parameters are text, so level 12 is sent as "12".
  AttributionService::of(world).send_event("af_level_achieved", {{"af_level", text::of(levelNumber)}});
}

}  // namespace revora
