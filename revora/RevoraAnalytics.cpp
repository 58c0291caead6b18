// The facade's analytics, revenue and remote-configuration front doors, and the start-up gate.
#include <array>
#include <cmath>
#include <utility>

#include "engine/core/World.h"
#include "engine/text/ExactText.h"
#include "revora/Revora.h"
#include "revora/TelemetryHelper.h"

namespace revora {

namespace {

namespace text = engine::text;

// The revenue thresholds in the order a booking checks them, lowest first.
struct Threshold {
  // A pointer to member lets the table be a compile-time constant while the level itself is read
  // from the live AnalyticsManager at each booking.
  double AnalyticsManager::*value;
  const char* event;
};
// The order matters when one booking crosses several levels: the events go out in table order, and
// the last one crossed is what stays in lastThresholdEvent.
constexpr std::array<Threshold, 5> kThresholds = {{
    {&AnalyticsManager::LtvDay1Top50, "AdLTV_OneDay_Top50Percent"},
    {&AnalyticsManager::LtvDay1Top40, "AdLTV_OneDay_Top40Percent"},
    {&AnalyticsManager::LtvDay1Top30, "AdLTV_OneDay_Top30Percent"},
    {&AnalyticsManager::LtvDay1Top20, "AdLTV_OneDay_Top20Percent"},
    {&AnalyticsManager::LtvDay1Top10, "AdLTV_OneDay_Top10Percent"},
}};

// Instance() is not tied to a world, so a helper that lives in a different world counts as absent
// and gives null.
TelemetryHelper* telemetry_of(engine::World& world) {
  TelemetryHelper* t = TelemetryHelper::Instance();
  return t && &t->world() == &world ? t : nullptr;
}

}  // namespace

void Revora::logEvent(std::string_view eventName) { AnalyticsManager::of(world()).logEvent(eventName); }

void Revora::logEventWithStringValueParameter(std::string_view eventName, std::string_view parameterName,
                                              std::string_view parameterValue) {
  AnalyticsManager::of(world()).logEventWithStringValueParameter(eventName, parameterName, parameterValue);
}

void Revora::logEventWithIntValueParameter(std::string_view eventName, std::string_view parameterName,
                                           int parameterValue) {
  AnalyticsManager::of(world()).logEventWithIntValueParameter(eventName, parameterName, parameterValue);
}

void Revora::logLevelProgression(LevelStatus levelStatus, LevelType levelType, int LevelNumber,
                                 LevelFailReason levelFailReason) {
  AnalyticsManager::of(world()).logLevelProgression(levelStatus, levelType, LevelNumber, levelFailReason);
}

void Revora::logPowerUpUsage(PowerUpNames PowerUpNameStanderdized, std::string_view powerUpNameAsPerGame) {
  AnalyticsManager::of(world()).logPowerUpUsage(PowerUpNameStanderdized, powerUpNameAsPerGame);
}

// ---- Revenue -----------------------------------------------------------------------------------

void Revora::updateUserLevelLTV(double value, std::string_view format) {
  // Ad callbacks of one frame may each pay (a banner refresh and an interstitial): every one is
  // kept and booked in order.
  analytics_.pendingBookings.push_back(RevenueBooking{value, std::string(format)});
}

// Makes sure the stored total is loaded before it is returned. Amounts still waiting in
// pendingBookings are not included until book_pending_revenue has run.
double Revora::userLevelLTV() {
  read_stored_revenue_total();
  return analytics_.userLevelLTV;
}

// Loads the total from the preferences once, on first use; a missing key gives 0. The flag keeps
// later calls from replacing the double held in memory with the less precise float from the store.
void Revora::read_stored_revenue_total() {
  if (analytics_.totalRead) return;
  analytics_.totalRead = true;
  analytics_.previousTotal = static_cast<double>(world().prefs().get_float(kUserLevelLtvKey, 0.0f));
  analytics_.userLevelLTV = analytics_.previousTotal;
}

void Revora::book_pending_revenue() {
  if (analytics_.pendingBookings.empty()) return;
  // Taken out first: a booking requested while these are booked waits for the next frame.
  std::vector<RevenueBooking> bookings = std::exchange(analytics_.pendingBookings, {});
  // The order counts, because each booking starts from the total the one before it left: from 1.0,
  // amounts of 0.25 and 0.5 run 1.0 to 1.25, then 1.25 to 1.75.
  for (const RevenueBooking& booking : bookings) book_revenue(booking);
}

void Revora::book_revenue(const RevenueBooking& booking) {
  // Must come before previousTotal is used, or the first booking of a run would start without the
  // stored amount and then overwrite it.
  read_stored_revenue_total();
  // NaN compares false with 0, so the sign test alone would let it through; isfinite catches it
  // along with the infinities. Zero is accepted and crosses no threshold.
  if (!std::isfinite(booking.value) || booking.value < 0) {
    // One bad report would otherwise poison the stored lifetime total for good.
    world().log().error("Revora: ad revenue " + text::of(booking.value) + " (" + booking.format +
                        ") is not a finite amount of zero or more; it is not booked");
    return;
  }
  const double previous = analytics_.previousTotal;
  const double total = previous + booking.value;
  analytics_.userLevelLTV = total;
  // The store holds a float while this run goes on counting in double, so the next run starts from
  // the rounded value.
  world().prefs().set_float(kUserLevelLtvKey, static_cast<float>(total));

  AnalyticsManager& analytics = AnalyticsManager::of(world());
  for (const Threshold& threshold : kThresholds) {
    const double level = analytics.*threshold.value;
    // Fires only for the booking that reaches the level. With a level of 0.5, going from 0.4 to
    // 0.7 logs it, and the next booking starts at 0.7 and does not. A total exactly on the level
    // counts as reached, and the strict left side keeps it from firing again. The loop has no
    // break, so a big amount can log several events.
    if (previous < level && level <= total) {
      analytics_.lastThresholdEvent = threshold.event;
      analytics.logLtvThreshold(threshold.event, total, booking.format);
    }
  }
  log("*** " + text::of(previous) + " : " + text::of(booking.value) + " : " + text::of(total));
  // Moved forward last, since the threshold test and the log line above still need the total from
  // before this booking.
  analytics_.previousTotal = total;
}

// ---- Remote configuration --------------------------------------------------------------------

std::int64_t Revora::getRemoteLong(std::string_view key, std::int64_t DefaultValue) {
  return AnalyticsManager::of(world()).getRemoteLong(key, DefaultValue);
}

bool Revora::getRemoteValuebool(std::string_view key, bool DefaultValue) {
  return AnalyticsManager::of(world()).getRemoteValuebool(key, DefaultValue);
}

double Revora::getValueDouble(std::string_view key, double DefaultValue) {
  return AnalyticsManager::of(world()).getValueDouble(key, DefaultValue);
}

std::string Revora::getValueString(std::string_view key, std::string_view DefaultValue) {
  return AnalyticsManager::of(world()).getValueString(key, DefaultValue);
}

// Only stores the two hooks in the manager; neither runs here. Each call replaces both, so passing
// an empty one clears what was set before.
void Revora::setAnalyticsRemoteFuntionsForGameLogic(AnalyticsManager::DefaultsHook _customRemoteValuesFuntion,
                                                    AnalyticsManager::PullHook PullGameLogicRemoteFuntion) {
  AnalyticsManager& analytics = AnalyticsManager::of(world());
  analytics.customRemoteValuesFuntion = std::move(_customRemoteValuesFuntion);
  analytics.setGameLogicRemoteValuesFuntion = std::move(PullGameLogicRemoteFuntion);
}

// Without a helper in this world the hook is parked for hand_over_pending_telemetry_hook. With a
// helper present it is either handed over at once or, when EnableTelemetry is off, dropped with a
// log line.
void Revora::setTelemetryFuntionsForGameLogic(AnalyticsManager::PullHook PullGameLogicRemoteFuntion) {
  TelemetryHelper* helper = telemetry_of(world());
  if (!helper) {
    analytics_.pendingTelemetryHook = std::move(PullGameLogicRemoteFuntion);
    log("TelemetryHelper Instance Was Null. Will Initialize it Later.");
    return;
  }
  if (!EnableTelemetry) {
    log("Telemetry is Used but Disabled from Revora Prefab. Enable it to avoid major issues.");
    return;
  }
  helper->setRemoteConfigOnSuccess(std::move(PullGameLogicRemoteFuntion));
  // Also blocks the later hand-over, so an older parked hook cannot replace the one just set.
  analytics_.telemetryHookHandedOver = true;
}

// Can be called repeatedly: it does nothing until both a parked hook and a helper exist, and
// nothing more once a hook has been handed over.
void Revora::hand_over_pending_telemetry_hook() {
  if (analytics_.telemetryHookHandedOver || !analytics_.pendingTelemetryHook) return;
  TelemetryHelper* helper = telemetry_of(world());
  if (!helper) return;
  helper->setRemoteConfigOnSuccess(std::exchange(analytics_.pendingTelemetryHook, {}));
  analytics_.telemetryHookHandedOver = true;
  log("Telemetry Remote is Set.");
}

// ---- Start-up ----------------------------------------------------------------------------------

void Revora::StartAnalyticsInitializations() { analytics_.startRequested = true; }

void Revora::run_requested_analytics_start() {
  if (!analytics_.startRequested) return;
  // Cleared before the call, so a request made during initialisation is kept for the next run.
  // Several requests made before one run lead to a single InitializeAnalytics.
  analytics_.startRequested = false;
  AnalyticsManager::of(world()).InitializeAnalytics();
}

// The first caller wins. It closes the gate, leaves its msg in gatePassedBy and requests the
// open-ad start; later callers only log theirs.
void Revora::StartOpenAdLogic(std::string_view msg) {
  AnalyticsManager& analytics = AnalyticsManager::of(world());
  if (!analytics.canCallStartUpScene) {
    log("Cannot Call StartOpenAdLogic because of the check.: " + std::string(msg));
    return;
  }
  // Marked before anything else runs, so a call made from what the gate starts cannot pass it
  // a second time.
  analytics.canCallStartUpScene = false;
  analytics_.gatePassedBy = std::string(msg);
  request_open_ad_start();
}

void Revora::startAnalyticsBackupTimer() {
  log("startAnalyticsBackupCoroutine");
  // The fallback for analytics that do not report in time. It goes through the same gate as other
  // callers, so if the gate has been passed by the time it fires, StartOpenAdLogic only logs and
  // no second start is requested.
  analytics_.backupTimer = world().after_game(
      kAnalyticsBackupSeconds,
      [this] {
        world().log().info("Analytics Not initialized timely, overriding Analytics.");
        StartOpenAdLogic("Call from Timer Logic");
      },
      this);
}

}  // namespace revora
