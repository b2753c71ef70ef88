// The market's shuffle: every element is swapped with one strictly before it, so no element
// stays where it was and the result is a single cycle.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "platform/random.h"

namespace bw {

inline void Shuffle(std::span<int32_t> a, Random& random) {
  for (int k = static_cast<int>(a.size()) - 1; k >= 1; --k) std::swap(a[k], a[random.range(0, k)]);
}

}  // namespace bw
