#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "platform/services/Signal.h"
#include "platform/services/mediation/MediationPolicy.h"
#include "platform/services/mediation/MediationTypes.h"

namespace engine {
class World;
class Object;
}

namespace platform {

// The simulated ad-mediation SDK of one world (`MediationSdk::of(world)`). Ads are addressed by
// their ad unit identifier; the SDK owns them. Events are raised per format (`interstitial_events`
// and so on) through the frame loop, on a later frame than the call that caused them. Every call
// and event goes to the journal under the service "mediation"; the account key only ever
// appears masked.
class MediationSdk {
 public:
  static constexpr const char* kService = "mediation";

  explicit MediationSdk(engine::World& world);
  MediationSdk(const MediationSdk&) = delete;
  MediationSdk& operator=(const MediationSdk&) = delete;

  static MediationSdk& of(engine::World& world);

  MediationPolicy policy;

  // Start-up settings, given before initialize.
  void set_user_id(std::string user_id);
  void set_is_age_restricted_user(bool restricted);
  void set_has_user_consent(bool consent);
  void set_do_not_sell(bool do_not_sell);
  // Starts the SDK with the account key. Without a key it reports a failed start and stays
  // unstarted. Loads made before the start completes fail with kNotInitialized. A completion
  // linked to an engine object is dropped once that object is destroyed.
  void initialize(std::string_view sdk_key, std::function<void(const SdkConfiguration&)> on_initialized = {},
                  const engine::Object* link = nullptr);
  bool is_initialized() const { return initialized_; }
  Signal<const SdkConfiguration&> on_sdk_initialized;

  // Debugging and test mode.
  void show_mediation_debugger();
  void set_creative_debugger_enabled(bool enabled);
  void set_test_mode(bool on);
  bool test_mode() const { return test_mode_; }
  bool mediation_debugger_shown() const { return debugger_shown_; }
  bool creative_debugger_enabled() const { return creative_debugger_; }

  // What the start-up settings were, for tests.
  const std::string& user_id() const { return user_id_; }
  bool age_restricted_user() const { return age_restricted_; }
  std::optional<bool> has_user_consent() const { return consent_; }
  std::optional<bool> do_not_sell() const { return do_not_sell_; }

  // Full-screen units: load, ready test, show with a placement name.
  void load_interstitial(const std::string& unit_id) { load(MediationFormat::Interstitial, unit_id); }
  bool is_interstitial_ready(const std::string& unit_id) { return is_ready(MediationFormat::Interstitial, unit_id); }
  void show_interstitial(const std::string& unit_id, const std::string& placement = {}) {
    show(MediationFormat::Interstitial, unit_id, placement);
  }
  void load_rewarded(const std::string& unit_id) { load(MediationFormat::Rewarded, unit_id); }
  bool is_rewarded_ready(const std::string& unit_id) { return is_ready(MediationFormat::Rewarded, unit_id); }
  void show_rewarded(const std::string& unit_id, const std::string& placement = {}) {
    show(MediationFormat::Rewarded, unit_id, placement);
  }
  void load_app_open(const std::string& unit_id) { load(MediationFormat::AppOpen, unit_id); }
  bool is_app_open_ready(const std::string& unit_id) { return is_ready(MediationFormat::AppOpen, unit_id); }
  void show_app_open(const std::string& unit_id, const std::string& placement = {}) {
    show(MediationFormat::AppOpen, unit_id, placement);
  }

  // Banners and medium rectangles: created hidden at a position (codes 0..8; another code is
  // logged and the view goes to the top centre), loading at once. Creating a unit again
  // replaces it. A loaded view pays once per load when it is on screen, and reloads itself
  // while on screen when the policy's `refresh_seconds` is set.
  void create_banner(const std::string& unit_id, MediationPosition position) {
    create_view(MediationFormat::Banner, unit_id, position);
  }
  void set_banner_background_color(const std::string& unit_id, engine::Color color);
  void set_banner_extra_parameter(const std::string& unit_id, const std::string& key, const std::string& value);
  void set_banner_width(const std::string& unit_id, float width);
  void set_banner_placement(const std::string& unit_id, const std::string& placement) {
    set_view_placement(MediationFormat::Banner, unit_id, placement);
  }
  void show_banner(const std::string& unit_id) { show_view(MediationFormat::Banner, unit_id); }
  void hide_banner(const std::string& unit_id) { hide_view(MediationFormat::Banner, unit_id); }
  void destroy_banner(const std::string& unit_id) { destroy_view(MediationFormat::Banner, unit_id); }

  void create_mrec(const std::string& unit_id, MediationPosition position) {
    create_view(MediationFormat::MRec, unit_id, position);
  }
  void set_mrec_placement(const std::string& unit_id, const std::string& placement) {
    set_view_placement(MediationFormat::MRec, unit_id, placement);
  }
  void show_mrec(const std::string& unit_id) { show_view(MediationFormat::MRec, unit_id); }
  void hide_mrec(const std::string& unit_id) { hide_view(MediationFormat::MRec, unit_id); }
  void destroy_mrec(const std::string& unit_id) { destroy_view(MediationFormat::MRec, unit_id); }

  MediationAdEvents interstitial_events;
  MediationAdEvents rewarded_events;
  MediationAdEvents app_open_events;
  MediationAdEvents banner_events;
  MediationAdEvents mrec_events;
  MediationAdEvents& events(MediationFormat format);

  // The user closes the full-screen ad on screen now, before it has run its course: hidden comes
  // on the next frame, with no reward, and the rest of the show is dropped (an ad closed before
  // its displayed event is displayed first). False, and nothing happens, with no ad on screen or
  // one already closing.
  bool close_showing_ad();

  // For tests: a view's state (absent when not created or destroyed).
  struct ViewState {
    MediationPosition position = MediationPosition::BottomCenter;
    bool visible = false;
    bool loaded = false;
    std::optional<engine::Color> background;
    std::optional<float> width;
    std::vector<std::pair<std::string, std::string>> extras;
    std::string placement;
  };
  std::optional<ViewState> view(MediationFormat format, const std::string& unit_id) const;
  // The full-screen unit on screen, or empty.
  const std::string& showing_unit() const { return showing_unit_; }

 private:
  using Fields = std::vector<std::pair<std::string, std::string>>;
  enum class State { Idle, Loading, Ready, Showing };
  struct Unit {
    State state = State::Idle;
    std::uint64_t generation = 0;  // bumped by each load, create and destroy, so stale answers drop
    AdInfo info;
    double loaded_at = 0;
    bool is_view = false;
    ViewState view;
    bool impressed = false;
  };
  struct Play;
  using Key = std::pair<MediationFormat, std::string>;

  void load(MediationFormat format, const std::string& unit_id);
  bool is_ready(MediationFormat format, const std::string& unit_id);
  // Holding an ad that has not gone stale.
  bool usable(const Key& key, const Unit& unit);
  void show(MediationFormat format, const std::string& unit_id, const std::string& placement);
  void display_failed(MediationFormat format, const std::string& unit_id, AdFailure failure, AdInfo info);
  void play_displayed(const Key& key, std::uint64_t generation, const std::shared_ptr<Play>& play);
  void play_click(const Key& key, std::uint64_t generation, const std::shared_ptr<Play>& play);
  void play_finish(const Key& key, std::uint64_t generation, const std::shared_ptr<Play>& play);
  void raise_displayed(const Key& key, Unit& unit, const std::shared_ptr<Play>& play);

  void create_view(MediationFormat format, const std::string& unit_id, MediationPosition position);
  // `refresh` keeps the shown ad up until the new one answers.
  void load_view(const Key& key, bool refresh = false);
  void schedule_refresh(const Key& key, std::uint64_t generation);
  void show_view(MediationFormat format, const std::string& unit_id);
  void hide_view(MediationFormat format, const std::string& unit_id);
  void destroy_view(MediationFormat format, const std::string& unit_id);
  void set_view_placement(MediationFormat format, const std::string& unit_id, const std::string& placement);
  void view_impression(const Key& key, std::uint64_t generation);
  // The view of that unit, or null after logging the misuse.
  Unit* find_view(MediationFormat format, const std::string& unit_id, const char* call);

  Unit* find(const Key& key, std::uint64_t generation);
  AdInfo fresh_info(MediationFormat format, const std::string& unit_id, const MediationKnobs& knobs) const;
  void later(double seconds, std::function<void()> fn, const engine::Object* link = nullptr);
  void journal(const char* what, Fields fields = {});
  static Fields unit_fields(MediationFormat format, const std::string& unit_id);
  static void add_info(Fields& fields, const AdInfo& info);

  engine::World& world_;
  bool initialized_ = false;
  bool test_mode_ = false;
  bool debugger_shown_ = false;
  bool creative_debugger_ = true;
  std::string user_id_;
  bool age_restricted_ = false;
  std::optional<bool> consent_;
  std::optional<bool> do_not_sell_;
  std::map<Key, Unit> units_;
  std::string showing_unit_;
  // The format and show of the unit on screen, for close_showing_ad.
  MediationFormat showing_format_ = MediationFormat::Interstitial;
  std::shared_ptr<Play> showing_play_;
  std::uint64_t next_generation_ = 1;
};

}  // namespace platform
