#pragma once
// The package as the bootstrap scene holds it, for the analytics, revenue and remote tests: the
// shipped settings, placement and LTV documents, the package tree, and the built-in placement
// document read as the facade's start reads it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/resources/TextResources.h"
#include "engine/settings/Settings.h"
#include "platform/services/AnalyticsService.h"
#include "revora/AnalyticsManager.h"
#include "revora/PlaceholderReader.h"
#include "revora/Revora.h"
#include "revora/RevoraBuilder.h"

namespace revora_test {

// The parameters of an event as "name=text" with the type: s string, i integer, d double.
inline std::vector<std::string> parameters_of(const platform::AnalyticsEvent& event) {
  std::vector<std::string> out;
  for (const platform::AnalyticsParameter& p : event.parameters)
    out.push_back(p.name + "=" + p.text() + (p.is_string() ? " s" : p.is_int() ? " i" : " d"));
  return out;
}

inline std::vector<std::string> event_names(const platform::AnalyticsService& service) {
  std::vector<std::string> out;
  for (const platform::AnalyticsEvent& e : service.events()) out.push_back(e.name);
  return out;
}

inline std::vector<std::string> lines_containing(const engine::Log& log, std::string_view fragment) {
  std::vector<std::string> out;
  for (const engine::LogLine& l : log.lines())
    if (l.text.find(fragment) != std::string::npos) out.push_back(l.text);
  return out;
}

class PackageRun {
 public:
  PackageRun() {
    // Per world, before anything reads them (the analytics manager takes the LTV document when
    // it is made).
    engine::TextResources::of(world).add_file("AdsConfig", TB_CONTENT_DIR "/AdsConfig.json");
    engine::TextResources::of(world).add_file("LTVjson", TB_CONTENT_DIR "/LTVjson.json");
    EXPECT_TRUE(engine::Settings::of(world).load_file(TB_CONTENT_DIR "/settings.json"));
    facade = &revora::build_revora(world);
    revora::PlaceholderReader::of(world).getfromFile();
    world.run_frames(1);  // the facade and the helpers start
  }
  PackageRun(const PackageRun&) = delete;
  PackageRun& operator=(const PackageRun&) = delete;

  revora::AnalyticsManager& analytics() { return revora::AnalyticsManager::of(world); }
  platform::AnalyticsService& service() { return platform::AnalyticsService::of(world); }

  // Analytics ready without running the remote start: the platform is up and the package
  // knows it.
  void make_ready() {
    service().initialize();
    analytics().AnalyticsOkToUse = true;
  }

  void run_seconds(double seconds) { world.run_frames(static_cast<int>(std::ceil(seconds * 60.0))); }

  engine::World world;
  revora::Revora* facade = nullptr;
};

class PackageTest : public ::testing::Test, public PackageRun {};

}  // namespace revora_test
