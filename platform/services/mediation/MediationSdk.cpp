/*
 * Simulates an ad-mediation SDK on the world's real-time queue. Units live in units_ by format and
 * id, and move between Idle, Loading, Ready and Showing. A load or show draws its outcome from the
 * policy and queues the answer through later; the queued step finds its unit again by key and
 * generation and gives up if the unit has been replaced meanwhile. Full-screen units run load,
 * show, play_displayed and play_finish and share one screen slot, showing_unit_. Views run
 * load_view, view_impression and schedule_refresh. Loads fail until initialize has completed with
 * a key.
 */
#include "platform/services/mediation/MediationSdk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/World.h"
#include "platform/services/Journal.h"

namespace platform {

namespace {
const char* yes_no(bool b) { return b ? "true" : "false"; }

std::string color_text(const engine::Color& c) {
  // Clamping comes first so that a channel never needs more than two hex digits: 1.5 becomes FF,
  // and 0.5 gives 127.5, which rounds to 128, or 80. The whole text is then nine characters and
  // fits the buffer.
  auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  char text[16];
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return text;
}

std::string number_text(double v) {
  char text[32];
  // Six significant digits keep small revenues readable: 0.0004 stays "0.0004", while 0.00004
  // turns into "4e-05".
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}
}  // namespace

// What one show of a full-screen unit will do, fixed by the policy when the show starts.
struct MediationSdk::Play : ShowPlan<MediationRevenue, MediationReward> {
  // Tells close_showing_ad whether the displayed event is still owed before hidden.
  bool displayed = false;
  bool cut = false;  // closed by the user: the planned steps still queued are dropped
};

MediationSdk::MediationSdk(engine::World& world) : world_(world) {}

MediationSdk& MediationSdk::of(engine::World& world) { return world.extension<MediationSdk>(); }

void MediationSdk::later(double seconds, std::function<void()> fn, const engine::Object* link) {
  // A negative delay counts as zero.
  world_.after_real(std::max(0.0, seconds), std::move(fn), link);
}

void MediationSdk::journal(const char* what, Fields fields) {
  Journal::of(world_).record(kService, what, std::move(fields));
}

MediationSdk::Fields MediationSdk::unit_fields(MediationFormat format, const std::string& unit_id) {
  return {{"format", format_label(format)}, {"unit", unit_id}};
}

void MediationSdk::add_info(Fields& fields, const AdInfo& info) {
  fields.emplace_back("network", info.network_name);
  fields.emplace_back("placement", info.placement);
  fields.emplace_back("revenue", number_text(info.revenue));
  fields.emplace_back("precision", info.revenue_precision);
}

MediationAdEvents& MediationSdk::events(MediationFormat format) {
  switch (format) {
    case MediationFormat::Banner: return banner_events;
    case MediationFormat::MRec: return mrec_events;
    case MediationFormat::Interstitial: return interstitial_events;
    case MediationFormat::Rewarded: return rewarded_events;
    case MediationFormat::AppOpen: return app_open_events;
  }
  // Reached only with a value outside the listed cases; a reference must be returned all the same.
  return interstitial_events;
}

// Null means that the unit is gone, or was loaded or created again after the caller noted the
// generation. Handlers can destroy or replace a view, so a pointer from here must not be used
// after an event is raised; look the unit up again instead.
MediationSdk::Unit* MediationSdk::find(const Key& key, std::uint64_t generation) {
  auto it = units_.find(key);
  return it != units_.end() && it->second.generation == generation ? &it->second : nullptr;
}

AdInfo MediationSdk::fresh_info(MediationFormat format, const std::string& unit_id, const MediationKnobs& knobs) const {
  AdInfo info;
  // Revenue and precision keep their defaults here; they are filled in when an impression pays.
  info.network_name = knobs.network;
  info.ad_unit_identifier = unit_id;
  info.ad_format = format_label(format);
  return info;
}

// ---- start-up ----------------------------------------------------------------------------------

void MediationSdk::set_user_id(std::string user_id) {
  // Journalled first, because the move below takes the text out of user_id.
  journal("set_user_id", {{"user_id", user_id}});
  user_id_ = std::move(user_id);
}

void MediationSdk::set_is_age_restricted_user(bool restricted) {
  journal("set_is_age_restricted_user", {{"value", yes_no(restricted)}});
  age_restricted_ = restricted;
}

void MediationSdk::set_has_user_consent(bool consent) {
  journal("set_has_user_consent", {{"value", yes_no(consent)}});
  consent_ = consent;
}

void MediationSdk::set_do_not_sell(bool do_not_sell) {
  journal("set_do_not_sell", {{"value", yes_no(do_not_sell)}});
  do_not_sell_ = do_not_sell;
}

void MediationSdk::initialize(std::string_view sdk_key, std::function<void(const SdkConfiguration&)> on_initialized,
                              const engine::Object* link) {
  // The key is an account secret: it goes no further than this call, and only masked.
  const bool has_key = !sdk_key.empty();
  // Both knobs are drawn before any early return, so each call takes one draw from either, with or
  // without a key.
  const bool answers = policy.init_answers.next();
  const double delay = policy.init_delay.next();
  journal("initialize", {{"key", has_key ? mask_secret(sdk_key) : "(none)"}, {"answers", yes_no(answers)}});
  if (!has_key) world_.log().warning("[mediation] initialise called without an account key");
  if (!answers) return;
  // The started state and the event do not depend on the caller still being there.
  later(delay, [this, has_key] {
    // Nothing sets this back to false: once started, the SDK stays started.
    if (has_key) initialized_ = true;
    // Country and test mode are read when the start completes, so a change made during the delay
    // still counts.
    const SdkConfiguration config{initialized_, policy.country_code, test_mode_};
    journal(has_key ? "initialized" : "initialize_failed", {{"country", config.country_code}});
    on_sdk_initialized.raise(config);
  });
  if (on_initialized)
    later(delay, [this, done = std::move(on_initialized)] {
      done(SdkConfiguration{initialized_, policy.country_code, test_mode_});
    }, link);
}

void MediationSdk::show_mediation_debugger() {
  journal("show_mediation_debugger");
  debugger_shown_ = true;
}

void MediationSdk::set_creative_debugger_enabled(bool enabled) {
  journal("set_creative_debugger_enabled", {{"value", yes_no(enabled)}});
  creative_debugger_ = enabled;
}

void MediationSdk::set_test_mode(bool on) {
  journal("set_test_mode", {{"value", yes_no(on)}});
  test_mode_ = on;
}

// ---- full-screen units -------------------------------------------------------------------------

void MediationSdk::load(MediationFormat format, const std::string& unit_id) {
  const Key key{format, unit_id};
  Fields fields = unit_fields(format, unit_id);
  // Creates an idle unit on first use, so an id needs no registration before its first load.
  Unit& unit = units_[key];
  if (unit.state == State::Loading || unit.state == State::Showing) {
    // One ad per unit at a time: a second load while one is in flight or on screen is dropped.
    fields.emplace_back("ignored", unit.state == State::Loading ? "loading" : "showing");
    journal("load", std::move(fields));
    return;
  }
  journal("load", std::move(fields));
  if (unit.state == State::Ready) {
    // Already holding an ad: report it again.
    const std::uint64_t generation = unit.generation;
    // The ad may be shown before this step runs. It is then no longer Ready, and the repeated
    // event is dropped.
    later(0, [this, key, generation] {
      if (Unit* u = find(key, generation); u && u->state == State::Ready) {
        Fields f = unit_fields(key.first, key.second);
        add_info(f, u->info);
        journal("loaded", std::move(f));
        // Handlers get a copy, because one of them may call show, which rewrites the placement
        // inside the unit.
        const AdInfo info = u->info;
        events(key.first).loaded.raise(key.second, info);
      }
    });
    return;
  }
  unit.state = State::Loading;
  // The counter is shared by all units and its numbers are not reused, so a step queued for an
  // older load cannot match a newer one, even under the same key.
  unit.generation = next_generation_++;
  const std::uint64_t generation = unit.generation;
  MediationKnobs& knobs = policy.governing(format, unit_id);
  // The outcome is settled now, not when the answer arrives, so changing the policy during the
  // delay does not affect this load. An unstarted SDK still uses up a no_fill draw, but its own
  // failure replaces the result and no load delay is drawn.
  std::optional<AdFailure> failure = knobs.no_fill.next();
  if (!initialized_) failure = AdFailure{ErrorInfo::kNotInitialized, "SDK not initialized"};
  const double delay = initialized_ ? knobs.load_delay.next() : 0.0;
  AdInfo info = fresh_info(format, unit_id, knobs);
  later(delay, [this, key, generation, failure = std::move(failure), info = std::move(info)] {
    Unit* u = find(key, generation);
    if (!u || u->state != State::Loading) return;
    Fields f = unit_fields(key.first, key.second);
    if (failure) {
      u->state = State::Idle;
      f.emplace_back("code", std::to_string(failure->code));
      f.emplace_back("message", failure->message);
      journal("load_failed", std::move(f));
      events(key.first).load_failed.raise(key.second, ErrorInfo{failure->code, failure->message});
      return;
    }
    u->state = State::Ready;
    u->info = info;
    // Expiry counts from the completed load, not from the request.
    u->loaded_at = world_.time().real_time();
    add_info(f, info);
    journal("loaded", std::move(f));
    events(key.first).loaded.raise(key.second, info);
  });
}

bool MediationSdk::usable(const Key& key, const Unit& unit) {
  if (unit.state != State::Ready) return false;
  const double limit = policy.governing(key.first, key.second).expires_after;
  // A limit of zero or less means the ad does not expire. With a limit of 3600 and a load
  // completed at 100, the ad is usable until just before 3700; at 3700 exactly it is stale.
  return limit <= 0 || world_.time().real_time() - unit.loaded_at < limit;
}

bool MediationSdk::is_ready(MediationFormat format, const std::string& unit_id) {
  const Key key{format, unit_id};
  // Looked up with find, not with [], so that asking about an unknown unit does not create it.
  auto it = units_.find(key);
  const bool ready = it != units_.end() && usable(key, it->second);
  Fields fields = unit_fields(format, unit_id);
  fields.emplace_back("result", yes_no(ready));
  journal("is_ready", std::move(fields));
  return ready;
}

void MediationSdk::display_failed(MediationFormat format, const std::string& unit_id, AdFailure failure, AdInfo info) {
  // Works from its own copies and does not look the unit up, so the failure is reported even for a
  // unit that was never loaded or has begun a new load since.
  later(0, [this, format, unit_id, failure = std::move(failure), info = std::move(info)] {
    Fields f = unit_fields(format, unit_id);
    f.emplace_back("code", std::to_string(failure.code));
    f.emplace_back("message", failure.message);
    journal("display_failed", std::move(f));
    events(format).display_failed.raise(unit_id, ErrorInfo{failure.code, failure.message}, info);
  });
}

void MediationSdk::show(MediationFormat format, const std::string& unit_id, const std::string& placement) {
  const Key key{format, unit_id};
  Fields fields = unit_fields(format, unit_id);
  fields.emplace_back("placement", placement);
  journal("show", std::move(fields));
  auto it = units_.find(key);
  MediationKnobs& knobs = policy.governing(format, unit_id);
  if (it == units_.end() || !usable(key, it->second)) {
    // Among the unusable units only an expired one is still Ready; its failure carries the info of
    // the ad it held. The others get fresh info.
    AdInfo info = it != units_.end() && it->second.state == State::Ready ? it->second.info
                                                                        : fresh_info(format, unit_id, knobs);
    info.placement = placement;
    // Freed so that the next load fetches a new ad instead of reporting this one again. A unit
    // that is still loading or on screen keeps its state.
    if (it != units_.end() && it->second.state == State::Ready) it->second.state = State::Idle;  // expired
    display_failed(format, unit_id, AdFailure{ErrorInfo::kAdNotReady, "Ad not ready"}, std::move(info));
    return;
  }
  Unit& unit = it->second;
  unit.info.placement = placement;
  // An occupied screen does not cost the ad: the unit stays Ready and can be shown later. The test
  // comes before the fail_to_show draw, so a refusal here uses up no scripted failure.
  if (!showing_unit_.empty()) {
    display_failed(format, unit_id, AdFailure{ErrorInfo::kAnotherAdShowing, "Another ad is already showing"},
                   unit.info);
    return;
  }
  if (std::optional<AdFailure> failure = knobs.fail_to_show.next()) {
    unit.state = State::Idle;  // the ad is spent
    display_failed(format, unit_id, std::move(*failure), unit.info);
    return;
  }
  unit.state = State::Showing;
  showing_unit_ = unit_id;
  auto play = std::make_shared<Play>();
  // Only the base part is assigned, so displayed and cut keep their initial false.
  static_cast<ShowPlan<MediationRevenue, MediationReward>&>(*play) = Play::draw(knobs);
  showing_format_ = format;
  showing_play_ = play;
  const std::uint64_t generation = unit.generation;
  // The queued steps share ownership of play, so they can still read cut after play_finish has
  // reset showing_play_.
  later(0, [this, key, generation, play] { play_displayed(key, generation, play); });
}

bool MediationSdk::close_showing_ad() {
  std::shared_ptr<Play> play = showing_play_;
  // showing_format_ keeps its last value after a show ends, so this key has a meaning only while
  // showing_unit_ is not empty.
  const Key key{showing_format_, showing_unit_};
  auto it = units_.find(key);
  if (showing_unit_.empty() || !play || play->cut || it == units_.end() || it->second.state != State::Showing) {
    journal("close_showing_ad", {{"result", "false"}});
    return false;
  }
  Fields fields = unit_fields(key.first, key.second);
  fields.emplace_back("result", "true");
  journal("close_showing_ad", std::move(fields));
  // Set at once rather than in the queued step, so planned steps that come due before the close
  // already stop. close_early goes into the plan that play_finish asks about the reward.
  play->cut = true;
  play->close_early = true;
  const std::uint64_t generation = it->second.generation;
  later(0, [this, key, generation, play] {
    Unit* u = find(key, generation);
    if (!u || u->state != State::Showing) return;
    if (!play->displayed) {
      raise_displayed(key, *u, play);
      if (!find(key, generation)) return;
    }
    play_finish(key, generation, play);
  });
  return true;
}

void MediationSdk::raise_displayed(const Key& key, Unit& unit, const std::shared_ptr<Play>& play) {
  // Set before the event, so that a handler which closes the ad at once does not cause a second
  // displayed event.
  play->displayed = true;
  Fields f = unit_fields(key.first, key.second);
  add_info(f, unit.info);
  journal("displayed", std::move(f));
  const AdInfo info = unit.info;
  events(key.first).displayed.raise(key.second, info);
}

void MediationSdk::play_displayed(const Key& key, std::uint64_t generation, const std::shared_ptr<Play>& play) {
  Unit* u = find(key, generation);
  if (!u || u->state != State::Showing || play->cut) return;
  raise_displayed(key, *u, play);
  later(0, [this, key, generation, play] {
    Unit* v = find(key, generation);
    // A displayed handler may have closed the ad; it then ends without paying or being clicked.
    if (!v || v->state != State::Showing || play->cut) return;
    if (play->paid) {
      // Written into the unit, not just the event, so that the later clicked and hidden events
      // carry the paid sum too. Without a paid value the show goes on and raises no revenue event.
      v->info.revenue = play->paid->revenue_usd;
      v->info.revenue_precision = play->paid->precision;
      Fields f = unit_fields(key.first, key.second);
      add_info(f, v->info);
      journal("revenue_paid", std::move(f));
      const AdInfo info = v->info;
      events(key.first).revenue_paid.raise(key.second, info);
    }
    // A click splits the screen time in two but does not lengthen it: with on_screen at 4 seconds,
    // the click comes at 2 and the close at 4, and without a click the close also comes at 4.
    if (play->click)
      later(play->on_screen / 2, [this, key, generation, play] { play_click(key, generation, play); });
    else
      later(play->on_screen, [this, key, generation, play] {
        // play_finish does not test cut, because the user's close runs it with cut set. The
        // planned end must therefore test it here, or it could finish the show ahead of the queued
        // close.
        if (!play->cut) play_finish(key, generation, play);
      });
  });
}

void MediationSdk::play_click(const Key& key, std::uint64_t generation, const std::shared_ptr<Play>& play) {
  Unit* u = find(key, generation);
  if (!u || u->state != State::Showing || play->cut) return;
  Fields f = unit_fields(key.first, key.second);
  add_info(f, u->info);
  journal("clicked", std::move(f));
  const AdInfo info = u->info;
  events(key.first).clicked.raise(key.second, info);
  later(play->on_screen / 2, [this, key, generation, play] {
    if (!play->cut) play_finish(key, generation, play);
  });
}

void MediationSdk::play_finish(const Key& key, std::uint64_t generation, const std::shared_ptr<Play>& play) {
  Unit* u = find(key, generation);
  if (!u || u->state != State::Showing) return;
  // Copied before the unit is freed, so the events below describe the show that ended and not what
  // the unit does next.
  const AdInfo info = u->info;
  // The unit is free again before the events, so a handler may load it or show the next ad.
  u->state = State::Idle;
  if (showing_unit_ == key.second) {
    showing_unit_.clear();
    showing_play_.reset();
  }
  const bool rewarded = key.first == MediationFormat::Rewarded;
  // The plan places the reward before or after hidden, so listeners must not count on hidden being
  // the last event of a show.
  auto reward = [&] {
    Fields f = unit_fields(key.first, key.second);
    f.emplace_back("label", play->reward.label);
    f.emplace_back("amount", std::to_string(play->reward.amount));
    journal("received_reward", std::move(f));
    events(key.first).received_reward.raise(key.second, play->reward, info);
  };
  if (play->rewards_before_close(rewarded)) reward();
  Fields f = unit_fields(key.first, key.second);
  add_info(f, info);
  journal("hidden", std::move(f));
  events(key.first).hidden.raise(key.second, info);
  // The reward concerns the show that just ended, whatever a hidden handler did to the unit.
  if (play->rewards_after_close(rewarded)) reward();
}

// ---- banners and medium rectangles -------------------------------------------------------------

void MediationSdk::create_view(MediationFormat format, const std::string& unit_id, MediationPosition position) {
  Fields fields = unit_fields(format, unit_id);
  if (!valid(position)) {
    world_.log().warning("[mediation] position code " + std::to_string(static_cast<int>(position)) +
                         " is outside 0..8; placing the ad at the top centre");
    // Keeps the code the caller passed: 9 is journalled as "invalid:9", although the view goes to
    // the top centre.
    fields.emplace_back("position", "invalid:" + std::to_string(static_cast<int>(position)));
    position = MediationPosition::TopCenter;
  } else {
    fields.emplace_back("position", std::to_string(static_cast<int>(position)));
  }
  const Key key{format, unit_id};
  if (units_.contains(key)) fields.emplace_back("replaces", "true");
  journal("create", std::move(fields));
  Unit& unit = units_[key];
  // Replacing a view drops its visibility, placement, colour, width and extras as well. The
  // generation falls to 0 until load_view assigns a new one, and steps queued for the old view no
  // longer match.
  unit = Unit{};
  unit.is_view = true;
  unit.view.position = position;
  load_view(key);
}

void MediationSdk::load_view(const Key& key, bool refresh) {
  Unit& unit = units_[key];
  // A refresh takes a new generation too, so a click still queued for the previous ad is dropped.
  unit.generation = next_generation_++;
  // During a refresh the old ad still counts as loaded and keeps its impressed mark, so hiding and
  // showing it meanwhile does not pay again.
  if (!refresh) {
    unit.state = State::Loading;
    unit.view.loaded = false;
    unit.impressed = false;
  }
  const std::uint64_t generation = unit.generation;
  MediationKnobs& knobs = policy.governing(key.first, key.second);
  std::optional<AdFailure> failure = knobs.no_fill.next();
  if (!initialized_) failure = AdFailure{ErrorInfo::kNotInitialized, "SDK not initialized"};
  const double delay = initialized_ ? knobs.load_delay.next() : 0.0;
  AdInfo info = fresh_info(key.first, key.second, knobs);
  later(delay, [this, key, generation, refresh, failure = std::move(failure), info = std::move(info)] {
    Unit* u = find(key, generation);
    // A refresh runs while the state is still Ready, so only a first load has to find Loading.
    if (!u || (!refresh && u->state != State::Loading)) return;
    Fields f = unit_fields(key.first, key.second);
    if (refresh) f.emplace_back("refresh", "true");
    if (failure) {
      // A failed refresh leaves the shown ad up; a failed first load leaves the view empty.
      if (!refresh) u->state = State::Idle;
      f.emplace_back("code", std::to_string(failure->code));
      f.emplace_back("message", failure->message);
      journal("load_failed", std::move(f));
      events(key.first).load_failed.raise(key.second, ErrorInfo{failure->code, failure->message});
      // Tries again after a full interval, unless a handler removed or replaced the view. A failed
      // first load queues no retry; the view stays empty until it is created again.
      if (refresh && find(key, generation)) schedule_refresh(key, generation);
      return;
    }
    u->state = State::Ready;
    u->view.loaded = true;
    // Cleared for each new ad, so a refreshed one earns its own impression.
    u->impressed = false;
    u->info = info;
    // The info was built when the load began and has no placement. Taking it from the view now
    // also picks up one set while the load was running.
    u->info.placement = u->view.placement;
    add_info(f, u->info);
    journal("loaded", std::move(f));
    const AdInfo copy = u->info;
    events(key.first).loaded.raise(key.second, copy);
    // A handler may have destroyed or replaced the view.
    Unit* v = find(key, generation);
    if (!v) return;
    // A hidden view gets no impression here; show_view queues it later.
    if (v->view.visible) later(0, [this, key, generation] { view_impression(key, generation); });
    schedule_refresh(key, generation);
  });
}

void MediationSdk::schedule_refresh(const Key& key, std::uint64_t generation) {
  // The interval runs from the answer, not from the request. With 30 seconds and a load delay of
  // 0.5, an ad loaded at 10 is followed by a request at about 40 and a new ad at about 40.5. The
  // knob is read again each time, so a change applies from the next interval.
  const double every = policy.governing(key.first, key.second).refresh_seconds;
  if (every <= 0) return;
  later(every, [this, key, generation] {
    Unit* u = find(key, generation);
    if (!u) return;
    // A hidden view does not refresh; it looks again after another interval.
    if (!u->view.visible) {
      schedule_refresh(key, generation);
      return;
    }
    load_view(key, true);
  });
}

MediationSdk::Unit* MediationSdk::find_view(MediationFormat format, const std::string& unit_id, const char* call) {
  // Does not create an entry, so a call made before the view exists leaves no half-made unit
  // behind.
  auto it = units_.find(Key{format, unit_id});
  if (it != units_.end() && it->second.is_view) return &it->second;
  world_.log().warning(std::string("[mediation] ") + call + " for " + format_label(format) + " unit '" + unit_id +
                       "', which was not created");
  return nullptr;
}

void MediationSdk::show_view(MediationFormat format, const std::string& unit_id) {
  Fields fields = unit_fields(format, unit_id);
  Unit* unit = find_view(format, unit_id, "show");
  if (!unit) fields.emplace_back("ignored", "not created");
  journal("show", std::move(fields));
  if (!unit) return;
  unit->view.visible = true;
  // An ad that already made its impression does not pay again when shown again. If the load is
  // still running, its answer finds the view visible and queues the impression itself.
  if (unit->view.loaded && !unit->impressed) {
    const Key key{format, unit_id};
    const std::uint64_t generation = unit->generation;
    later(0, [this, key, generation] { view_impression(key, generation); });
  }
}

void MediationSdk::hide_view(MediationFormat format, const std::string& unit_id) {
  Fields fields = unit_fields(format, unit_id);
  Unit* unit = find_view(format, unit_id, "hide");
  if (!unit) fields.emplace_back("ignored", "not created");
  journal("hide", std::move(fields));
  // Queued steps are not cancelled. The impression, click and refresh steps each test visible when
  // they run.
  if (unit) unit->view.visible = false;
}

void MediationSdk::destroy_view(MediationFormat format, const std::string& unit_id) {
  Fields fields = unit_fields(format, unit_id);
  // Erasing is enough to stop queued loads, impressions, clicks and refreshes, because each looks
  // the unit up first and finds nothing.
  const bool known = units_.erase(Key{format, unit_id}) > 0;
  if (!known) fields.emplace_back("ignored", "not created");
  journal("destroy", std::move(fields));
}

void MediationSdk::set_view_placement(MediationFormat format, const std::string& unit_id, const std::string& placement) {
  Fields fields = unit_fields(format, unit_id);
  fields.emplace_back("placement", placement);
  Unit* unit = find_view(format, unit_id, "set placement");
  if (!unit) fields.emplace_back("ignored", "not created");
  journal("set_placement", std::move(fields));
  if (!unit) return;
  // Stored twice: the view's copy is applied to each ad that loads later, and the one in info
  // marks the events of the ad already held.
  unit->view.placement = placement;
  unit->info.placement = placement;
}

void MediationSdk::set_banner_background_color(const std::string& unit_id, engine::Color color) {
  Fields fields = unit_fields(MediationFormat::Banner, unit_id);
  fields.emplace_back("color", color_text(color));
  Unit* unit = find_view(MediationFormat::Banner, unit_id, "set background colour");
  if (!unit) fields.emplace_back("ignored", "not created");
  journal("set_background_color", std::move(fields));
  if (unit) unit->view.background = color;
}

void MediationSdk::set_banner_extra_parameter(const std::string& unit_id, const std::string& key,
                                              const std::string& value) {
  Fields fields = unit_fields(MediationFormat::Banner, unit_id);
  fields.emplace_back("key", key);
  fields.emplace_back("value", value);
  Unit* unit = find_view(MediationFormat::Banner, unit_id, "set extra parameter");
  if (!unit) fields.emplace_back("ignored", "not created");
  journal("set_extra_parameter", std::move(fields));
  if (!unit) return;
  // Setting a key again replaces its value in place: "a" set to "1" and then to "2" leaves one
  // pair, at its first position.
  for (auto& [k, v] : unit->view.extras)
    if (k == key) {
      v = value;
      return;
    }
  unit->view.extras.emplace_back(key, value);
}

void MediationSdk::set_banner_width(const std::string& unit_id, float width) {
  Fields fields = unit_fields(MediationFormat::Banner, unit_id);
  fields.emplace_back("width", number_text(static_cast<double>(width)));
  Unit* unit = find_view(MediationFormat::Banner, unit_id, "set width");
  if (!unit) fields.emplace_back("ignored", "not created");
  journal("set_width", std::move(fields));
  if (unit) unit->view.width = width;
}

void MediationSdk::view_impression(const Key& key, std::uint64_t generation) {
  Unit* u = find(key, generation);
  // Tested when the step runs, not when it was queued. A view hidden again in between makes no
  // impression yet, and if both the load and show_view queued a step, the second stops at
  // impressed.
  if (!u || !u->view.loaded || !u->view.visible || u->impressed) return;
  // Marked before the payment is drawn, so an impression that pays nothing is also used up for
  // this load.
  u->impressed = true;
  MediationKnobs& knobs = policy.governing(key.first, key.second);
  if (std::optional<MediationRevenue> paid = knobs.paid.next()) {
    u->info.revenue = paid->revenue_usd;
    u->info.revenue_precision = paid->precision;
    Fields f = unit_fields(key.first, key.second);
    add_info(f, u->info);
    journal("revenue_paid", std::move(f));
    const AdInfo info = u->info;
    events(key.first).revenue_paid.raise(key.second, info);
  }
  // u must not be used from here on, since a revenue handler may have destroyed the view. The
  // click step looks the unit up again.
  if (knobs.click.next())
    later(0.5, [this, key, generation] {
      Unit* v = find(key, generation);
      // A view hidden during the half second is not clicked.
      if (!v || !v->view.visible) return;
      Fields f = unit_fields(key.first, key.second);
      add_info(f, v->info);
      journal("clicked", std::move(f));
      const AdInfo info = v->info;
      events(key.first).clicked.raise(key.second, info);
    });
}

std::optional<MediationSdk::ViewState> MediationSdk::view(MediationFormat format, const std::string& unit_id) const {
  auto it = units_.find(Key{format, unit_id});
  if (it == units_.end() || !it->second.is_view) return std::nullopt;
  // Returned as a copy, so it does not follow later changes to the view.
  return it->second.view;
}

}  // namespace platform
