// Seedable random numbers. Integer ranges exclude the upper bound, float ranges include both.
#pragma once

#include <cstdint>

namespace bw {

class Random {
 public:
  explicit Random(uint64_t seed = 0) { set_seed(seed); }
  void set_seed(uint64_t seed);
  // An integer in [min, max); min when max <= min.
  int range(int min, int max);
  // A float in [min, max].
  float range(float min, float max);
  float value();  // [0, 1]

 private:
  uint64_t next();
  uint64_t state_[2];
};

}  // namespace bw
