/*
 * Turns a clip's name into a kind of sound and builds its samples from sine tones and noise.
 * ClipSynth::get looks in its cache first; on a miss clip_kind picks the kind and one branch fills
 * the new clip, either sample by sample or through Writer::tone, which mixes notes into the buffer
 * and grows it as needed. The requested length shapes just the beeps and the noise; the other
 * kinds have fixed lengths.
 */
#include "display/ClipSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace display {

namespace {

constexpr float kTau = 6.2831853f;

struct Kind {
  std::string_view word;
  std::string_view kind;
};
// First match wins, so "levelComplete" is a win before anything else.
constexpr Kind kKinds[] = {
    {"engine", "hum"}, {"music", "music"}, {"mmsound", "music"}, {"gpsound", "music"}, {"count", "beeps"},
    {"beep", "beeps"}, {"click", "click"}, {"button", "click"}, {"ding", "ding"}, {"coin", "ding"},
    {"complete", "win"}, {"win", "win"}, {"fail", "fail"}, {"blast", "noise"}, {"explo", "noise"},
    {"death", "noise"}, {"crash", "noise"}, {"door", "thud"}, {"box", "thud"}, {"drop", "thud"},
};

// Deterministic white noise.
struct Noise {
  // Must not be zero: the shifts and xors would then yield zero for ever.
  std::uint32_t state = 0x9e3779b9U;
  float next() {
    state ^= state << 13U;
    state ^= state >> 17U;
    state ^= state << 5U;
    // Dividing by 2^31 maps the 32-bit state to 0..2, and the subtraction centres it on -1..1.
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

struct Writer {
  std::vector<float>& out;
  int rate;
  std::size_t at(float seconds) const { return static_cast<std::size_t>(seconds * static_cast<float>(rate)); }
  // Grows and never shrinks, and new samples are silent, so tone can add to whatever is already
  // there.
  void ensure(float seconds) {
    if (out.size() < at(seconds)) out.resize(at(seconds), 0.0f);
  }
  // A tone with a short attack and an exponential decay (decay 0: held to the end).
  void tone(float start, float length, float hz, float gain, float decay) {
    ensure(start + length);
    const std::size_t n = at(length), s0 = at(start);
    for (std::size_t i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(rate);
      // The 5 ms rise and 10 ms fall bring the tone to near zero at both ends; a sudden start or
      // stop would be heard as a click.
      const float env = std::min(1.0f, t / 0.005f) * (decay > 0 ? std::exp(-t * decay) : 1.0f) *
                        std::min(1.0f, (length - t) / 0.01f);
      // Added rather than assigned, so overlapping tones mix. Their gains add up too: two tones at
      // 0.4 and 0.2 can peak near 0.6, which has to stay within 1.
      out[s0 + i] += gain * env * std::sin(kTau * hz * t);
    }
  }
};

}  // namespace

// Finds the word anywhere in the name, ignoring case; table order settles names with several
// words, so "engineDoor" is a hum and not a thud.
std::string_view clip_kind(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const Kind& k : kKinds)
    if (lower.find(k.word) != std::string::npos) return k.kind;
  return "blip";
}

// The cache key is the name alone, so the first call's length fixes the samples for later calls.
// Entries are never removed, which keeps the returned reference good for as long as the ClipSynth
// lives.
const SynthClip& ClipSynth::get(std::string_view name, float length) {
  auto& slot = clips_[std::string(name)];
  if (slot) return *slot;
  slot = std::make_unique<SynthClip>();
  SynthClip& c = *slot;
  Writer w{c.samples, rate_};
  Noise noise;
  const std::string_view kind = clip_kind(name);
  const float r = static_cast<float>(rate_);
  if (kind == "hum") {
    // One second holds whole cycles of every partial, so the loop has no seam; the pitch of
    // the source raises it with the car's speed.
    c.repeats = true;
    w.ensure(1.0f);
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
      const float t = static_cast<float>(i) / r;
      c.samples[i] = 0.35f * std::sin(kTau * 55.0f * t) + 0.2f * std::sin(kTau * 110.0f * t) +
                     0.1f * std::sin(kTau * 165.0f * t) + 0.06f * std::sin(kTau * 330.0f * t);
    }
  } else if (kind == "music") {
    // Four bars of an arpeggio over a bass line, two seconds a bar.
    c.repeats = true;
    const float roots[] = {220.0f, 174.61f, 261.63f, 196.0f};
    for (int bar = 0; bar < 4; ++bar) {
      const float root = roots[bar], start = 2.0f * static_cast<float>(bar);
      // The bass note sits an octave below the root and lasts the whole bar, while eight notes of
      // 0.25 s fill the same two seconds above it. With root 220 the bass is 110 Hz and the
      // arpeggio starts 220, 275, 330, 440.
      w.tone(start, 2.0f, root / 2.0f, 0.18f, 0.8f);
      const float steps[] = {1.0f, 1.25f, 1.5f, 2.0f, 1.5f, 1.25f, 1.0f, 1.5f};
      for (int n = 0; n < 8; ++n) w.tone(start + 0.25f * static_cast<float>(n), 0.25f, root * steps[n], 0.12f, 6.0f);
    }
  } else if (kind == "click") {
    w.ensure(0.04f);
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
      const float t = static_cast<float>(i) / r;
      // The decay reaches exp(-6), about 0.002, at 0.04 s, so the buffer can end there without a
      // fade.
      c.samples[i] = (0.5f * noise.next() + 0.5f * std::sin(kTau * 2200.0f * t)) * std::exp(-t * 150.0f);
    }
  } else if (kind == "ding") {
    w.tone(0.0f, 0.6f, 1318.5f, 0.4f, 6.0f);
    w.tone(0.0f, 0.6f, 1975.5f, 0.2f, 8.0f);
  } else if (kind == "beeps") {
    // Three short beeps a second apart, then a long high one: a count-down to go.
    if (length >= 3.2f) {
      for (int k = 0; k < 3; ++k) w.tone(static_cast<float>(k), 0.18f, 880.0f, 0.4f, 0.0f);
      // Ends at 3.6 s, so the samples can outlast a clip of, say, 3.2 s.
      w.tone(3.0f, 0.6f, 1760.0f, 0.4f, 2.0f);
    } else {
      // Too short for the full count: one beep of 0.05 to 0.2 s, even for a length of zero.
      w.tone(0.0f, std::min(0.2f, std::max(length, 0.05f)), 880.0f, 0.4f, 0.0f);
    }
  } else if (kind == "noise") {
    const float len = std::clamp(length, 0.3f, 2.5f);
    w.ensure(len);
    float low = 0.0f;
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
      const float t = static_cast<float>(i) / r;
      low += 0.08f * (noise.next() - low);  // a rumble rather than a hiss
      // Dividing by len stretches the decay to fit, so the burst ends at exp(-3), about 5%,
      // whatever its length. The 2.5 makes up for level lost in the smoothing.
      c.samples[i] = 2.5f * low * std::exp(-t * 3.0f / len) * std::min(1.0f, t / 0.003f);
    }
  } else if (kind == "thud") {
    w.tone(0.0f, 0.35f, 90.0f, 0.6f, 12.0f);
    w.tone(0.0f, 0.35f, 140.0f, 0.25f, 18.0f);
  } else if (kind == "win") {
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    // Notes start 0.15 s apart but last 0.2 s, so neighbours overlap slightly; the last rings
    // until 1.35 s.
    for (int n = 0; n < 4; ++n) w.tone(0.15f * static_cast<float>(n), n == 3 ? 0.9f : 0.2f, notes[n], 0.35f, 3.0f);
  } else if (kind == "fail") {
    const float notes[] = {392.0f, 349.23f, 311.13f, 261.63f};
    for (int n = 0; n < 4; ++n) w.tone(0.3f * static_cast<float>(n), n == 3 ? 1.0f : 0.3f, notes[n], 0.35f, 2.0f);
  } else {
    w.tone(0.0f, 0.15f, 660.0f, 0.3f, 20.0f);
  }
  return c;
}

}  // namespace display
