#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace display {

// Sound for a clip the game names, made in code (the repository ships no sound files): the
// name picks the kind — an engine hum ("engine"), a click ("click", "button"), a ding ("ding",
// "coin"), count-down beeps ("count", "beep"), a noise burst ("blast", "explo", "death",
// "crash"), a door or box thud ("door", "box", "drop"), a win or fail jingle ("complete",
// "win", "fail"), a music loop ("music" and the menu's and gameplay's "mmSound", "gpSound");
// anything else is a short blip. Mono samples in -1..1.
struct SynthClip {
  std::vector<float> samples;
  // The samples repeat to fill the clip's length (music, the hum); otherwise silence follows.
  bool repeats = false;
};

class ClipSynth {
 public:
  explicit ClipSynth(int sample_rate = 44100) : rate_(sample_rate) {}
  int sample_rate() const { return rate_; }
  // Made once per name and kept.
  const SynthClip& get(std::string_view name, float length_seconds);

 private:
  int rate_;
  std::unordered_map<std::string, std::unique_ptr<SynthClip>> clips_;
};

// The kind a clip's name asks for, for tests: "hum", "click", "ding", "beeps", "noise", "thud",
// "win", "fail", "music" or "blip".
std::string_view clip_kind(std::string_view name);

}  // namespace display
