// The whole package started per input, from its bootstrap scene to the splash, with remote
// values taken from the input: the input is the remote placement document, the remote LTV
// document and a byte of conditions (the fetch fails, the activation fails, no connection),
// joined by NUL bytes. The shipped settings, placement and LTV documents are the built-in
// ones. Whatever the remote values say, the start-up reaches the splash scene.
#include <memory>

#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/resources/TextResources.h"
#include "engine/settings/Settings.h"
#include "fuzz/FuzzInput.h"
#include "platform/services/RemoteConfig.h"
#include "revora/AnalyticsManager.h"
#include "revora/RevoraBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto part = fuzz::parts(fuzz::text_of(data, size), 3);
  const unsigned conditions = part[2].empty() ? 0u : static_cast<unsigned char>(part[2][0]);

  auto world = std::make_unique<engine::World>();
  engine::World& w = *world;
  engine::TextResources& resources = engine::TextResources::of(w);
  resources.add_file("AdsConfig", TB_CONTENT_DIR "/AdsConfig.json");
  resources.add_file("LTVjson", TB_CONTENT_DIR "/LTVjson.json");
  engine::Settings::of(w).load_file(TB_CONTENT_DIR "/settings.json");

  platform::RemoteConfigPolicy& remote = platform::RemoteConfig::of(w).policy;
  remote.backend[revora::AnalyticsManager::kAdsConfigKey] = std::string(part[0]);
  remote.backend[revora::AnalyticsManager::kLtvKey] = std::string(part[1]);
  if (conditions & 1u) remote.fetch = platform::FetchOutcome{.success = false};
  if (conditions & 2u) remote.activate_error = std::optional<std::string>("activation refused");
  if (conditions & 4u) w.device().reachability = engine::NetworkReachability::NotReachable;

  bool splash = false;
  engine::Scenes& scenes = w.scenes();
  scenes.add("Bootstrap", [](engine::World& at) { revora::build_revora(at); });
  scenes.add("Splash", [](engine::World& at) { at.create("SplashStandIn"); });
  scenes.add("MainMenu", [](engine::World& at) { at.create("MenuStandIn"); });
  scenes.add("GamePlay", [](engine::World& at) { at.create("GamePlayStandIn"); });
  scenes.on_loaded([&](const std::string& name, int) { splash = splash || name == "Splash"; });
  scenes.load(0);
  fuzz::require(w.run_until([&] { return splash; }, 60.0), "the package did not reach the splash in a minute");
  w.run_frames(120);  // what the remote values start after the splash
  return 0;
}
