#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/services/Scripted.h"

namespace platform {

// When a rewarded ad that was watched to the end grants its reward, relative to its close. Real
// SDKs deliver the two in either order, and now and then twice.
enum class RewardTiming {
  BeforeClose,  // the reward, then the close
  AfterClose,   // the close, then the reward, in the same delivery
  Twice,        // the reward before the close and once more after it
  Never,        // watched to the end, but no reward comes
};

// An error a policy makes an SDK report: its code and message.
struct AdFailure {
  int code = 0;
  std::string message;
};

// What the simulated user and ad server do with one format or ad unit. Each knob is scripted:
// the standing value serves every call, queued values serve the next calls in order. A load
// takes one value of `no_fill` and `load_delay`; a show that gets under way takes one of
// `fail_to_show`, and, when it plays, one of `close_before_reward`, `reward_timing`, `click`,
// `paid` and `show_seconds`. A banner takes `click` and `paid` at each impression, and each load or
// refresh takes one `no_fill` and `load_delay`.
template <class Paid, class Reward>
struct AdKnobs {
  Scripted<std::optional<AdFailure>> no_fill;        // set: the load fails with this error
  Scripted<double> load_delay{0.5};                   // real seconds from the load to its answer
  Scripted<std::optional<AdFailure>> fail_to_show;   // set: the show fails with this error
  Scripted<bool> close_before_reward{false};         // the user closes halfway, unrewarded
  Scripted<RewardTiming> reward_timing{RewardTiming::BeforeClose};  // rewarded formats only
  Scripted<bool> click{false};                       // the user clicks the ad
  Scripted<std::optional<Paid>> paid;                // the paid-value event; none: no event
  Scripted<double> show_seconds{1.0};                // real seconds the ad stays on screen
  Reward reward{};                                   // what a finished rewarded ad grants
  std::string network = "SimExchange";               // the demand source reported with the ad
  double expires_after = 0;                           // real seconds a loaded ad stays usable; 0: forever
  // Banners: real seconds between automatic reloads while on screen (a hidden banner waits);
  // 0: never. A refresh keeps the current ad up until the new one answers; a failed refresh
  // reports the error and the old ad stays.
  double refresh_seconds = 0;
};

// How one show of a full-screen ad plays out, drawn from its knobs when the show gets under way.
template <class Paid, class Reward>
struct ShowPlan {
  bool close_early = false;
  RewardTiming reward_timing = RewardTiming::BeforeClose;
  bool click = false;
  std::optional<Paid> paid;
  double on_screen = 1.0;  // real seconds from opening to closing
  Reward reward{};

  static ShowPlan draw(AdKnobs<Paid, Reward>& knobs) {
    ShowPlan p;
    p.close_early = knobs.close_before_reward.next();
    p.reward_timing = knobs.reward_timing.next();
    p.click = knobs.click.next();
    p.paid = knobs.paid.next();
    const double seconds = knobs.show_seconds.next();
    const double shown = seconds > 0.0 ? seconds : 0.0;
    p.on_screen = p.close_early ? shown / 2 : shown;  // an early close comes halfway
    p.reward = knobs.reward;
    return p;
  }

  // The reward comes before / after the close: the user watched to the end and the timing says so.
  bool rewards_before_close(bool rewarded_format) const {
    return rewarded_format && !close_early &&
           (reward_timing == RewardTiming::BeforeClose || reward_timing == RewardTiming::Twice);
  }
  bool rewards_after_close(bool rewarded_format) const {
    return rewarded_format && !close_early &&
           (reward_timing == RewardTiming::AfterClose || reward_timing == RewardTiming::Twice);
  }
};

// The knobs of an SDK: one set per format, and sets for single units that override it.
template <class Format, class Knobs>
class KnobBook {
 public:
  Knobs& format(Format f) { return formats_[f]; }
  // The knobs of one unit, first made as a copy of its format's standing values.
  Knobs& unit(Format f, const std::string& unit_id) {
    auto key = std::make_pair(f, unit_id);
    auto it = units_.find(key);
    if (it != units_.end()) return it->second;
    Knobs copy = formats_[f];
    drop_queues(copy);
    return units_.emplace(std::move(key), std::move(copy)).first->second;
  }
  // The knobs that govern an ad of that format and unit.
  Knobs& governing(Format f, const std::string& unit_id) {
    auto it = units_.find(std::make_pair(f, unit_id));
    return it != units_.end() ? it->second : formats_[f];
  }

 private:
  static void drop_queues(Knobs& k) {
    k.no_fill.queued.clear();
    k.load_delay.queued.clear();
    k.fail_to_show.queued.clear();
    k.close_before_reward.queued.clear();
    k.reward_timing.queued.clear();
    k.click.queued.clear();
    k.paid.queued.clear();
    k.show_seconds.queued.clear();
  }
  std::map<Format, Knobs> formats_;
  std::map<std::pair<Format, std::string>, Knobs> units_;
};

}  // namespace platform
