/*
 * Simulates an ad network by playing loads, shows and banners as chains of timed callbacks whose
 * outcomes come from the policy. A loaded full-screen ad goes to present(), which takes the single
 * showing slot and starts the play_ steps that end in play_finish(). A banner instead cycles
 * through fetch, impression and refresh, and a generation number silences the timers of an older
 * load. Since a handler may destroy its ad, steps check destroyed() before going on. The SDK
 * tracks ads by weak pointers, while pending timers hold them by shared ones.
 */
#include "platform/services/ads/AdNetworkSdk.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "platform/services/Journal.h"

namespace platform {

// What one show of a full-screen ad will do, fixed by the policy when the show starts.
struct AdNetworkSdk::Play : ShowPlan<AdValue, Reward> {
  // Says that the format can grant a reward, not that the user earned one.
  bool rewarded = false;
  // Held by the play and not by the ad, so clear_handlers() does not remove it.
  std::function<void(const Reward&)> on_reward;
  // Lets an early close tell whether on_opened still has to be raised before on_closed.
  bool opened = false;
  bool cut = false;  // closed by the user: the planned steps still queued are dropped
};

AdNetworkSdk::AdNetworkSdk(engine::World& world) : world_(world) {}

AdNetworkSdk::~AdNetworkSdk() {
  // Ads held elsewhere outlive the world: cut them loose so they ignore every call, and drop
  // their handlers so nothing they captured is kept alive.
  for (auto& weak : ads_)
    if (auto ad = weak.lock()) {
      ad->clear_handlers();
      ad->sdk_ = nullptr;
    }
}

AdNetworkSdk& AdNetworkSdk::of(engine::World& world) { return world.extension<AdNetworkSdk>(); }

// Negative scripted delays are raised to zero here, so callers pass policy values as they are.
void AdNetworkSdk::later(double seconds, std::function<void()> fn, const engine::Object* link) {
  world_.after_real(std::max(0.0, seconds), std::move(fn), link);
}

void AdNetworkSdk::journal(const char* what, Fields fields) { Journal::of(world_).record(kService, what, std::move(fields)); }

AdNetworkSdk::Fields AdNetworkSdk::ad_fields(const AdNetworkAd& ad) {
  return {{"format", format_name(ad.format())}, {"unit", ad.unit_id()}, {"ad", std::to_string(ad.id())}};
}

// The "extra." prefix keeps a request's own keys from clashing with fields such as "unit". The
// personalisation flag is written even when the request has no extras.
void AdNetworkSdk::add_extras(Fields& fields, const AdRequest& request) {
  for (const auto& [k, v] : request.extras) fields.emplace_back("extra." + k, v);
  // The network's flag for a request without personal data: "npa" = "1".
  fields.emplace_back("non_personalised", request.extra("npa") == "1" ? "true" : "false");
}

void AdNetworkSdk::add_value(Fields& fields, const AdValue& value) {
  fields.emplace_back("value_micros", std::to_string(value.value_micros));
  fields.emplace_back("currency", value.currency_code);
  fields.emplace_back("precision", precision_name(value.precision));
}

// The response lists a single successful adapter under the network's own name, with the load delay
// as its latency in milliseconds: 0.5 s becomes 500.
ResponseInfo AdNetworkSdk::response_info(std::string response_id, const std::string& network, double delay) {
  ResponseInfo info{std::move(response_id), network, {}};
  info.adapter_responses.push_back(
      AdapterResponseInfo{network, network, static_cast<std::int64_t>(std::lround(delay * 1000.0)), true, {}});
  return info;
}

// Expired entries are swept on each addition, so the list does not grow with released ads. An ad
// that is destroyed but still held stays in it, which is why live_ads() tests both.
void AdNetworkSdk::track(const std::shared_ptr<AdNetworkAd>& ad) {
  std::erase_if(ads_, [](const std::weak_ptr<AdNetworkAd>& w) { return w.expired(); });
  ads_.push_back(ad);
}

// ---- start-up ----------------------------------------------------------------------------------

void AdNetworkSdk::initialize(std::function<void(const InitializationStatus&)> on_complete,
                              const engine::Object* link) {
  // Both knobs are drawn before the early return, so an initialisation that never answers still
  // uses up one queued delay and the two queues stay in step.
  const bool answers = policy.init_answers.next();
  const double delay = policy.init_delay.next();
  journal("initialize", {{"answers", answers ? "true" : "false"}});
  if (!answers) return;
  // The SDK starts whether or not the caller is still there to hear it.
  later(delay, [this] {
    initialized_ = true;
    journal("initialized");
  });
  // A second timer with the same delay; only this one carries the caller's link.
  if (on_complete)
    later(delay, [done = std::move(on_complete)] { done(InitializationStatus{{AdapterStatus{"ads.sim", true, "Ready"}}}); },
          link);
}

void AdNetworkSdk::set_raise_ad_events_on_main_thread(bool on) {
  journal("set_raise_ad_events_on_main_thread", {{"on", on ? "true" : "false"}});
}

std::string AdNetworkSdk::sample_unit(AdFormat format) { return std::string("sample/") + format_name(format); }

// ---- full-screen ads ---------------------------------------------------------------------------

template <class T, class Setup>
void AdNetworkSdk::load_full_screen(AdFormat format, const std::string& unit_id, const AdRequest& request,
                                    LoadDone<T> done, Setup setup, const engine::Object* link) {
  Fields fields{{"format", format_name(format)}, {"unit", unit_id}};
  add_extras(fields, request);
  journal("load", std::move(fields));
  // Failure and delay are drawn at the call, so scripted outcomes follow the order of the loads
  // and not the order in which they complete. The network name is copied into the callback for the
  // same reason: later changes to the knobs do not touch a load in flight.
  AdNetworkKnobs& knobs = policy.governing(format, unit_id);
  std::optional<AdFailure> failure = knobs.no_fill.next();
  const double delay = knobs.load_delay.next();
  later(delay, [this, format, unit_id, delay, failure = std::move(failure), network = knobs.network,
                done = std::move(done), setup = std::move(setup)] {
    if (failure) {
      journal("load_failed", {{"format", format_name(format)},
                              {"unit", unit_id},
                              {"code", std::to_string(failure->code)},
                              {"message", failure->message}});
      if (done) done(nullptr, AdError{failure->code, failure->message, "ads"});
      return;
    }
    // The id is taken only on success, so a failed load leaves no gap in the numbering.
    auto ad = std::make_shared<T>(AdNetworkAdKey{}, *this, format, unit_id, next_id_++);
    ad->response_ = response_info("sim-" + std::to_string(ad->id()), network, delay);
    ad->loaded_at_ = world_.time().real_time();
    // The format's own fields are filled in before the ad is tracked or handed over, so done
    // receives a complete object.
    setup(*ad);
    track(ad);
    journal("loaded", ad_fields(*ad));
    // The list made by track() does not own the ad. If done keeps no copy of the pointer, the ad
    // is freed when this callback ends.
    if (done) done(ad, std::nullopt);
  }, link);
}

namespace {
// Stands in for formats with no fields of their own to fill. Taking the base type lets one functor
// serve them all.
struct NoSetup {
  void operator()(FullScreenAd&) const {}
};
}  // namespace

void AdNetworkSdk::load_interstitial(const std::string& unit_id, const AdRequest& request,
                                     LoadDone<InterstitialAd> done, const engine::Object* link) {
  load_full_screen<InterstitialAd>(AdFormat::Interstitial, unit_id, request, std::move(done), NoSetup{}, link);
}

void AdNetworkSdk::load_rewarded(const std::string& unit_id, const AdRequest& request, LoadDone<RewardedAd> done,
                                 const engine::Object* link) {
  load_full_screen<RewardedAd>(AdFormat::Rewarded, unit_id, request, std::move(done), NoSetup{}, link);
}

void AdNetworkSdk::load_rewarded_interstitial(const std::string& unit_id, const AdRequest& request,
                                              LoadDone<RewardedInterstitialAd> done, const engine::Object* link) {
  load_full_screen<RewardedInterstitialAd>(AdFormat::RewardedInterstitial, unit_id, request, std::move(done),
                                           NoSetup{}, link);
}

void AdNetworkSdk::load_app_open(const std::string& unit_id, const AdRequest& request,
                                 engine::ScreenOrientation orientation, LoadDone<AppOpenAd> done,
                                 const engine::Object* link) {
  load_full_screen<AppOpenAd>(AdFormat::AppOpen, unit_id, request, std::move(done),
                              [this, orientation](AppOpenAd& ad) {
                                // This wall-clock time is separate from loaded_at_, which holds
                                // real time and is what expired() measures from.
                                ad.load_time_ = world_.time().now_utc();
                                ad.orientation_ = orientation;
                              },
                              link);
}

// A limit of zero or less means the ad does not go stale. With a limit of 3600, an ad loaded at
// 100 counts as expired from 3700 on, that moment included. The limit is read at each check, so a
// policy change also affects ads loaded earlier.
bool AdNetworkSdk::expired(const FullScreenAd& ad) {
  const double limit = policy.governing(ad.format(), ad.unit_id()).expires_after;
  return limit > 0 && world_.time().real_time() - ad.loaded_at_ >= limit;
}

// Looks at the ad alone and not at the showing slot, so a true result can still be followed by
// kAnotherAdShowing from present(). Each call also writes a journal entry.
bool AdNetworkSdk::can_show(const FullScreenAd& ad) {
  const bool ok = !ad.destroyed() && !ad.used_ && !expired(ad);
  Fields fields = ad_fields(ad);
  fields.emplace_back("result", ok ? "true" : "false");
  journal("can_show", std::move(fields));
  return ok;
}

void AdNetworkSdk::present(const std::shared_ptr<FullScreenAd>& ad, std::function<void(const Reward&)> on_reward) {
  Fields fields = ad_fields(*ad);
  if (ad->destroyed()) {
    fields.emplace_back("ignored", "destroyed");
    journal("show", std::move(fields));
    return;
  }
  journal("show", std::move(fields));
  AdNetworkKnobs& knobs = policy.governing(ad->format(), ad->unit_id());
  std::optional<AdFailure> failure;
  // The order decides which error is reported and what it costs. The first three refusals draw
  // nothing from fail_to_show, and an ad refused because another is showing stays unused and can
  // be presented later. A scripted failure does use the ad up, so the next attempt gives
  // kAdReused.
  if (ad->used_)
    failure = AdFailure{AdError::kAdReused, "The ad has already been shown."};
  else if (expired(*ad))
    failure = AdFailure{AdError::kAdExpired, "The ad has expired."};
  else if (showing_)
    failure = AdFailure{AdError::kAnotherAdShowing, "Another ad is already showing."};
  else if ((failure = knobs.fail_to_show.next()))
    ad->used_ = true;
  if (failure) {
    // Reported from a timer, so the handler does not run inside the show call. The ad may be
    // destroyed in between, hence the check.
    later(0, [this, ad, failure = *failure] {
      if (ad->destroyed()) return;
      Fields f = ad_fields(*ad);
      f.emplace_back("code", std::to_string(failure.code));
      f.emplace_back("message", failure.message);
      journal("failed_to_show", std::move(f));
      ad->on_failed_to_show.raise(AdError{failure.code, failure.message, "ads"});
    });
    return;
  }
  ad->used_ = true;
  auto play = std::make_shared<Play>();
  // Assigns only the base part drawn from the knobs; the fields that Play adds keep their defaults
  // and are set afterwards.
  static_cast<ShowPlan<AdValue, Reward>&>(*play) = Play::draw(knobs);
  play->rewarded = ad->format() == AdFormat::Rewarded || ad->format() == AdFormat::RewardedInterstitial;
  play->on_reward = std::move(on_reward);
  // The slot is taken now, before the ad opens, so a second present() in the meantime is refused.
  // The raw pointer serves for identity checks and the weak one for reaching the ad without
  // keeping it alive.
  showing_ = ad.get();
  showing_ad_ = ad;
  showing_play_ = play;
  later(0, [this, ad, play] { play_open(ad, play); });
}

// The three members describe one show and must be cleared together. The play itself lives on while
// queued timers hold it.
void AdNetworkSdk::stop_showing() {
  showing_ = nullptr;
  showing_ad_.reset();
  showing_play_.reset();
}

bool AdNetworkSdk::close_showing_ad() {
  std::shared_ptr<FullScreenAd> ad = showing_ad_.lock();
  std::shared_ptr<Play> play = showing_play_;
  // The cut test makes a second close of the same show return false, so it cannot finish twice.
  if (!showing_ || !ad || ad->destroyed() || !play || play->cut) {
    journal("close_showing_ad", {{"result", "false"}});
    return false;
  }
  Fields fields = ad_fields(*ad);
  fields.emplace_back("result", "true");
  journal("close_showing_ad", std::move(fields));
  // From here the steps already queued return without acting, and the timer below becomes the only
  // path to play_finish().
  play->cut = true;
  play->close_early = true;
  later(0, [this, ad, play] {
    if (ad->destroyed()) return;
    // The close can arrive before play_open() has run. The opening is then raised here, so
    // handlers still see an opened event ahead of the closed one.
    if (!play->opened) {
      play->opened = true;
      journal("opened", ad_fields(*ad));
      ad->on_opened.raise();
      if (ad->destroyed()) return;
    }
    play_finish(ad, play);
  });
  return true;
}

void AdNetworkSdk::play_open(const std::shared_ptr<FullScreenAd>& ad, const std::shared_ptr<Play>& play) {
  // A cut play is finished by close_showing_ad(), which also raises the opening if this step had
  // not done so.
  if (ad->destroyed() || play->cut) return;
  play->opened = true;
  journal("opened", ad_fields(*ad));
  ad->on_opened.raise();
  // No check is needed after the raise, because play_impression() starts with its own.
  later(0, [this, ad, play] { play_impression(ad, play); });
}

void AdNetworkSdk::play_impression(const std::shared_ptr<FullScreenAd>& ad, const std::shared_ptr<Play>& play) {
  if (ad->destroyed() || play->cut) return;
  journal("impression_recorded", ad_fields(*ad));
  ad->on_impression_recorded.raise();
  // The impression handler may have destroyed the ad; without this check a payment would still be
  // journaled for it.
  if (ad->destroyed()) return;
  if (play->paid) {
    Fields f = ad_fields(*ad);
    add_value(f, *play->paid);
    journal("paid", std::move(f));
    ad->on_paid.raise(*play->paid);
  }
  // A click splits the time on screen and does not extend it: with 10 s on screen the click comes
  // at 5 s and the close 5 s later, while an unclicked ad closes at 10 s.
  if (play->click)
    later(play->on_screen / 2, [this, ad, play] { play_click(ad, play); });
  else
    later(play->on_screen, [this, ad, play] {
      if (!play->cut) play_finish(ad, play);
    });
}

void AdNetworkSdk::play_click(const std::shared_ptr<FullScreenAd>& ad, const std::shared_ptr<Play>& play) {
  if (ad->destroyed() || play->cut) return;
  journal("clicked", ad_fields(*ad));
  ad->on_clicked.raise();
  // cut is tested again when the timer fires, since the user can close the ad during the second
  // half.
  later(play->on_screen / 2, [this, ad, play] {
    if (!play->cut) play_finish(ad, play);
  });
}

// Does not test destroyed() itself, because a reward that follows the close has to be delivered
// even then. Callers decide whether the ad must still be alive.
void AdNetworkSdk::play_reward(const std::shared_ptr<FullScreenAd>& ad, const std::shared_ptr<Play>& play) {
  Fields f = ad_fields(*ad);
  f.emplace_back("type", play->reward.type);
  f.emplace_back("amount", std::to_string(play->reward.amount));
  journal("reward", std::move(f));
  if (play->on_reward) play->on_reward(play->reward);
}

void AdNetworkSdk::play_finish(const std::shared_ptr<FullScreenAd>& ad, const std::shared_ptr<Play>& play) {
  if (ad->destroyed()) return;
  // The slot is freed before the reward and close handlers run, so either of them can present the
  // next ad. The comparison avoids clearing a slot held by a different ad.
  if (showing_ == ad.get()) stop_showing();
  if (play->rewards_before_close(play->rewarded)) {
    play_reward(ad, play);
    // A reward handler that destroys the ad ends the show here, with no closed entry or event.
    if (ad->destroyed()) return;
  }
  Fields f = ad_fields(*ad);
  if (play->rewarded) {
    // Covers a reward on either side of the close, so the entry tells the final result even when
    // the reward itself is journaled after it.
    const bool rewarded = play->rewards_before_close(true) || play->rewards_after_close(true);
    f.emplace_back("rewarded", rewarded ? "true" : "false");
  }
  journal("closed", std::move(f));
  ad->on_closed.raise();
  // The reward handler belongs to the show, so a reward that follows the close reaches it even
  // when the close handler has destroyed the ad (as a manager that loads the next one does).
  if (play->rewards_after_close(play->rewarded)) play_reward(ad, play);
}

// ---- banners -----------------------------------------------------------------------------------

std::shared_ptr<BannerView> AdNetworkSdk::create_banner(const std::string& unit_id, AdSize size,
                                                        AdNetworkPosition position) {
  // Medium rectangles have a format, and so policy knobs, of their own; other sizes share those of
  // Banner.
  const AdFormat format = size.kind == AdSize::Kind::MediumRectangle ? AdFormat::MediumRectangle : AdFormat::Banner;
  auto banner = std::make_shared<BannerView>(AdNetworkAdKey{}, *this, format, unit_id, next_id_++);
  banner->size_ = size;
  Fields fields = ad_fields(*banner);
  fields.emplace_back("size", size.text());
  if (size.kind == AdSize::Kind::AnchoredAdaptive) fields.emplace_back("adaptive", "true");
  // An invalid code does not fail the call. The banner goes to the top, while the journal keeps
  // the original code, for example "invalid:9".
  if (valid(position)) {
    banner->position_ = position;
    fields.emplace_back("position", std::to_string(static_cast<int>(position)));
  } else {
    world_.log().warning("[ads] banner position code " + std::to_string(static_cast<int>(position)) +
                         " is outside 0..6; placing the banner at the top");
    banner->position_ = AdNetworkPosition::Top;
    fields.emplace_back("position", "invalid:" + std::to_string(static_cast<int>(position)));
  }
  // Tracking is weak, so the banner lives only as long as the caller, or a pending timer, holds
  // it.
  track(banner);
  journal("create_banner", std::move(fields));
  return banner;
}

AdSize AdNetworkSdk::current_orientation_anchored_adaptive_size(int width) const {
  const auto o = world_.device().orientation;
  const bool portrait = o == engine::ScreenOrientation::Portrait || o == engine::ScreenOrientation::PortraitUpsideDown;
  // Zero and negative widths are treated like kFullWidth. In portrait 360 gives a height of 54,
  // and 200 gives 30, raised to 50; in landscape 780 gives 62.4, rounded to 62.
  const int w = width == AdSize::kFullWidth || width <= 0 ? (portrait ? policy.screen_width_portrait
                                                                      : policy.screen_width_landscape)
                                                           : width;
  // Taller on phones held upright, flatter across: the adaptive heights stay within 32..90.
  const int h = portrait ? std::clamp(static_cast<int>(std::lround(w * 0.15)), 50, 90)
                         : std::clamp(static_cast<int>(std::lround(w * 0.08)), 32, 90);
  return AdSize{w, h, AdSize::Kind::AnchoredAdaptive};
}

void AdNetworkSdk::banner_load(const std::shared_ptr<BannerView>& banner, AdRequest request) {
  Fields fields = ad_fields(*banner);
  add_extras(fields, request);
  if (banner->destroyed()) {
    fields.emplace_back("ignored", "destroyed");
    journal("load", std::move(fields));
    return;
  }
  journal("load", std::move(fields));
  // An unknown value only causes a warning; the request goes ahead and banner_fetch() leaves the
  // banner uncollapsible.
  const std::string anchor = request.extra("collapsible");
  if (!anchor.empty() && anchor != "top" && anchor != "bottom")
    world_.log().warning("[ads] collapsible banner extra '" + anchor + "' is neither top nor bottom; ignored");
  banner->request_ = std::move(request);
  // An explicit load gives up the current ad at once, so if it fails the banner has nothing
  // loaded. A refresh skips this reset and keeps the old ad until a new one arrives.
  banner->loaded_ = false;
  banner->impressed_ = false;
  banner->collapsible_.clear();
  banner_fetch(banner, false);
}

void AdNetworkSdk::banner_fetch(const std::shared_ptr<BannerView>& banner, bool refresh) {
  // Raising the generation retires the fetch, impression, click and refresh timers of earlier
  // loads. If two loads take numbers 5 and 6, the answer to 5 finds 6 on the banner and returns
  // silently, though it has already drawn its queued outcome.
  const std::uint64_t generation = ++banner->load_generation_;
  AdNetworkKnobs& knobs = policy.governing(banner->format(), banner->unit_id());
  std::optional<AdFailure> failure = knobs.no_fill.next();
  const double delay = knobs.load_delay.next();
  later(delay, [this, banner, generation, delay, refresh, failure = std::move(failure), network = knobs.network] {
    if (banner->destroyed() || banner->load_generation_ != generation) return;
    // After a failed explicit load nothing is scheduled; another attempt needs a new load call.
    if (failure) {
      Fields f = ad_fields(*banner);
      f.emplace_back("code", std::to_string(failure->code));
      f.emplace_back("message", failure->message);
      if (refresh) f.emplace_back("refresh", "true");
      journal("load_failed", std::move(f));
      banner->on_failed_to_load.raise(AdError{failure->code, failure->message, "ads"});
      // A refresh that found nothing leaves the shown ad up and tries again later.
      if (refresh && !banner->destroyed()) banner_schedule_refresh(banner, generation);
      return;
    }
    banner->loaded_ = true;
    // Cleared so that a refreshed ad counts an impression, and possibly a payment, of its own.
    banner->impressed_ = false;
    // The generation in the id keeps successive ads of one banner apart: banner 7 at generation 3
    // answers as "sim-7-3".
    banner->response_ =
        response_info("sim-" + std::to_string(banner->id()) + "-" + std::to_string(generation), network, delay);
    // A collapsible request opens anchored to the edge it names; other values are not understood.
    const std::string edge = banner->request_.extra("collapsible");
    banner->collapsible_ = edge == "top" || edge == "bottom" ? edge : std::string{};
    Fields loaded = ad_fields(*banner);
    if (!banner->collapsible_.empty()) loaded.emplace_back("collapsible", banner->collapsible_);
    if (refresh) loaded.emplace_back("refresh", "true");
    journal("loaded", std::move(loaded));
    banner->on_loaded.raise();
    // The loaded handler may have destroyed the banner or started another load, which runs its own
    // impression and refresh timers.
    if (banner->destroyed() || banner->load_generation_ != generation) return;
    // A hidden banner gets no impression yet; banner_show() queues it once the banner becomes
    // visible.
    if (banner->visible_) later(0, [this, banner, generation] { banner_impression(banner, generation); });
    banner_schedule_refresh(banner, generation);
  });
}

void AdNetworkSdk::banner_schedule_refresh(const std::shared_ptr<BannerView>& banner, std::uint64_t generation) {
  const double every = policy.governing(banner->format(), banner->unit_id()).refresh_seconds;
  // Zero or less turns refreshing off. The interval is read each time a timer is set, so a policy
  // change takes effect from the next round.
  if (every <= 0) return;
  later(every, [this, banner, generation] {
    // A newer load has its own refresh chain, so this one ends here instead of running beside it.
    if (banner->destroyed() || banner->load_generation_ != generation) return;
    // A hidden banner does not refresh; it looks again after another interval.
    if (!banner->visible_) {
      banner_schedule_refresh(banner, generation);
      return;
    }
    banner_fetch(banner, true);
  });
}

void AdNetworkSdk::banner_show(const std::shared_ptr<BannerView>& banner) {
  Fields fields = ad_fields(*banner);
  if (banner->destroyed()) {
    fields.emplace_back("ignored", "destroyed");
    journal("show", std::move(fields));
    return;
  }
  journal("show", std::move(fields));
  banner->visible_ = true;
  // Showing a banner again after its impression has been counted does not count another for the
  // same ad.
  if (banner->loaded_ && !banner->impressed_) {
    const std::uint64_t generation = banner->load_generation_;
    later(0, [this, banner, generation] { banner_impression(banner, generation); });
  }
}

void AdNetworkSdk::banner_hide(BannerView& banner) {
  Fields fields = ad_fields(banner);
  if (banner.destroyed()) fields.emplace_back("ignored", "destroyed");
  journal("hide", std::move(fields));
  // No timer is cancelled. A pending impression sees the flag and returns, and is queued again by
  // the next show.
  banner.visible_ = false;
}

void AdNetworkSdk::banner_impression(const std::shared_ptr<BannerView>& banner, std::uint64_t generation) {
  // Conditions are tested when the timer fires, since the banner may have been hidden or reloaded
  // after it was set. Two quick show calls can queue two of these timers; impressed_ lets only the
  // first count.
  if (banner->destroyed() || banner->load_generation_ != generation || !banner->loaded_ || !banner->visible_ ||
      banner->impressed_)
    return;
  // Set before the handlers run, so one that calls show again does not queue a second impression.
  banner->impressed_ = true;
  journal("impression_recorded", ad_fields(*banner));
  banner->on_impression_recorded.raise();
  if (banner->destroyed()) return;
  AdNetworkKnobs& knobs = policy.governing(banner->format(), banner->unit_id());
  if (std::optional<AdValue> paid = knobs.paid.next()) {
    Fields f = ad_fields(*banner);
    add_value(f, *paid);
    journal("paid", std::move(f));
    banner->on_paid.raise(*paid);
  }
  // Clicks are drawn once per counted impression. The time spent on the advertiser's page is drawn
  // only if there is a click, so other impressions leave that queue untouched.
  if (knobs.click.next()) {
    const double stay = knobs.show_seconds.next();
    later(0.5, [this, banner, generation, stay] { banner_click(banner, generation, stay); });
  }
}

void AdNetworkSdk::banner_click(const std::shared_ptr<BannerView>& banner, std::uint64_t generation,
                                double stay_seconds) {
  if (banner->destroyed() || banner->load_generation_ != generation) return;
  journal("clicked", ad_fields(*banner));
  banner->on_clicked.raise();
  // A clicked handler that destroys the banner stops the opened and closed events as well.
  if (banner->destroyed()) return;
  journal("opened", ad_fields(*banner));
  banner->on_opened.raise();
  // The user comes back from the advertiser's page.
  later(stay_seconds, [this, banner] {
    if (banner->destroyed()) return;
    journal("closed", ad_fields(*banner));
    banner->on_closed.raise();
  });
}

// ---- lifetime ----------------------------------------------------------------------------------

void AdNetworkSdk::destroy_ad(AdNetworkAd& ad) {
  // Repeated destruction is journaled but changes nothing.
  if (ad.destroyed_) {
    Fields fields = ad_fields(ad);
    fields.emplace_back("ignored", "destroyed");
    journal("destroy", std::move(fields));
    return;
  }
  journal("destroy", ad_fields(ad));
  // Pending timers still hold the object and test this flag, which is how the remaining steps of a
  // show or a banner are stopped. No closed event is raised for an ad destroyed while showing.
  ad.destroyed_ = true;
  // Frees the slot at once, since play_finish() returns early for a destroyed ad and would not do
  // it.
  if (showing_ == &ad) stop_showing();
  ad.clear_handlers();
}

// Leaves out ads that are destroyed but still held by someone, as well as those already freed.
std::size_t AdNetworkSdk::live_ads() const {
  return static_cast<std::size_t>(std::count_if(ads_.begin(), ads_.end(), [](const std::weak_ptr<AdNetworkAd>& w) {
    auto ad = w.lock();
    return ad && !ad->destroyed();
  }));
}

// The list mixes formats, so the cast picks out the banners. They come back in creation order, and
// the returned pointers keep them alive.
std::vector<std::shared_ptr<BannerView>> AdNetworkSdk::visible_banners() const {
  std::vector<std::shared_ptr<BannerView>> out;
  for (const auto& w : ads_)
    if (auto ad = w.lock())
      if (auto banner = std::dynamic_pointer_cast<BannerView>(ad); banner && banner->visible() && banner->loaded())
        out.push_back(banner);
  return out;
}

}  // namespace platform
