#pragma once
#include <cstdint>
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
  // Float in [min, max].
  float range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(gen_);
  }
  float value() { return range(0.0f, 1.0f); }
  std::mt19937& generator() { return gen_; }

 private:
  std::mt19937 gen_;
};

}  // namespace engine
