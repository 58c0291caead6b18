#pragma once
// The package tree as the bootstrap scene holds it, started, for the review, update,
// notification and dialog tests.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "platform/services/Journal.h"
#include "revora/AnalyticsManager.h"
#include "revora/Revora.h"
#include "revora/RevoraBuilder.h"

namespace prompts_test {

struct PackageWorld {
  explicit PackageWorld(engine::WorldOptions options = {}) : w(std::move(options)) {
    facade = &revora::build_revora(w);
    w.run_frames(1);  // the managers start
  }

  platform::Journal& journal() { return platform::Journal::of(w); }
  std::size_t lines(std::string_view text) { return w.log().count(text); }
  bool has_line(std::string_view text) { return w.log().has(text); }
  // Analytics up and its remote configuration applied, so events reach the service. The
  // configuration sets the package's settings: a test sets its own afterwards.
  bool start_analytics() {
    facade->StartAnalyticsInitializations();
    revora::AnalyticsManager& analytics = revora::AnalyticsManager::of(w);
    return w.run_until([&] { return analytics.remoteConfigCompleted(); }, 10.0);
  }
  // How many analytics events of that name were sent.
  std::size_t events(std::string_view name) {
    std::size_t n = 0;
    for (const platform::JournalEntry* e : journal().of_service("analytics"))
      if (e->what == "event" && e->field("name") == name) ++n;
    return n;
  }

  engine::World w;
  revora::Revora* facade = nullptr;
};

}  // namespace prompts_test
