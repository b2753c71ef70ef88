// What the two tweening services share: time keeping and memory hints for their frame steps.
#pragma once

#include <cstddef>

namespace bw {

// Sums of frame steps miss round numbers by a rounding error: 30 steps of 1/60 s end a 0.5 s
// pass, though their sum may fall short of 0.5 by far less than this.
inline constexpr double kTweenTimeTolerance = 1e-7;

// The steps wait mostly for the tweened objects' memory; they ask this many entries ahead.
inline constexpr size_t kTweenPrefetchAhead = 8;

// Asks for the first lines of an object (flags, transform, parent). Only a hint: it never
// reads, so a stale address is harmless.
inline void prefetch_object(const void* object) {
  const char* p = static_cast<const char*>(object);
  __builtin_prefetch(p);
  __builtin_prefetch(p + 64);
  __builtin_prefetch(p + 128);
}

}  // namespace bw
