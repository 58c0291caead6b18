#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace engine {

// One seeded generator per world, so the same seed replays the same run.
class Random {
 public:
  explicit Random(std::uint32_t seed = 1) : gen_(seed) {}
  void seed(std::uint32_t s) { gen_.seed(s); }
  // Integer in [min, max) (a single value when max <= min).
  int range(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, max_exclusive - 1)(gen_);
  }
  // Float in [min, max], both ends included (the standard distribution leaves out its top).
  float range(float min, float max) {
    if (!(max > min)) return min;
    const float top = std::nextafter(max, std::numeric_limits<float>::infinity());
    const float v = std::uniform_real_distribution<float>(min, top)(gen_);
    return v > max ? max : v;
  }
  float value() { return range(0.0f, 1.0f); }
  std::mt19937& generator() { return gen_; }

 private:
  std::mt19937 gen_;
};

}  // namespace engine
