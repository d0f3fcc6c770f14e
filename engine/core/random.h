#pragma once
// The game's random numbers: one seeded generator per world, so a seed repeats a run.
#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    void seed(uint32_t s) { gen_.seed(s); }
    /// Whole number in [min, max_exclusive); min when the range is empty.
    int range(int min, int max_exclusive) {
        if (max_exclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, max_exclusive - 1)(gen_);
    }
    /// Real number in [min, max].
    float range(float min, float max) {
        if (!(max > min)) return min;
        return std::uniform_real_distribution<float>(min, max)(gen_);
    }
    float value() { return range(0.0f, 1.0f); }

  private:
    std::mt19937 gen_{12345};
};

}  // namespace engine
