#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Statics.h"
#include "engine/settings/Secret.h"
#include "platform/services/ads/AdNetworkTypes.h"
#include "platform/services/mediation/MediationTypes.h"
#include "revora/AnalyticsManager.h"

namespace engine {
class World;
}

namespace revora {

// The package's side of the attribution service: its start (once remote configuration has
// completed, or analytics turned out unavailable), ad-revenue records of both SDKs and the few
// standard events the package sends there.
//
// A component of the package tree (`build_revora` puts it on the root). The operations are
// static and take the world, because a run without the object placed must still answer them:
// they log that the object is missing and send nothing.
class Revora_Attribution : public engine::Behaviour<Revora_Attribution> {
 public:
  using AdFormats = AnalyticsManager::AdFormats;

  // The live attribution object of the running world, or null.
  static Revora_Attribution* Instance();
  // The one of `world`, or null when none is placed there.
  static Revora_Attribution* of(engine::World& world);

  // Build settings, filled by build_revora. The developer key stays a Secret: revealed only in
  // the call that starts the service.
  engine::Secret AttributionDevKey;
  std::string ItunesID;  // the store application id

  // Starts the service: debug output in test mode, consent data for child-directed treatment,
  // the developer key and application id, the ad-revenue module and, when analytics is
  // available, push tokens for uninstall tracking.
  static void initAttribution(engine::World& world, bool analyticsAvailable);
  // Ad-revenue records. Not started or not placed: logged and nothing sent.
  static void trackMediationRevenue(engine::World& world, const platform::AdInfo& impressionData, AdFormats adFormat);
  static void trackAdNetworkRevenue(engine::World& world, const platform::AdValue& adValue, AdFormats adFormat);
  // "af_level_achieved" with the level as decimal text.
  static void logLevelAchieved(engine::World& world, int levelNumber);

  bool isInitialized() const { return initialized_; }

  // Publishes the first attribution object of the run.
  void on_create() override;
  // Subscribes to the service's request responses.
  void on_start() override;

 private:
  static engine::Published<Revora_Attribution> instance_;
  // Initialised and placed: the gate of both revenue records.
  static Revora_Attribution* ready(engine::World& world);
  void start_service(bool analyticsAvailable);

  bool initialized_ = false;
};

}  // namespace revora
