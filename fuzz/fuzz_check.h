// What every fuzz entry point shares: the log kept out of memory, and a broken promise of a
// reader turned into a crash, which libFuzzer saves as a failing input.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/log.h"
#include "robustness/mutator.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

namespace bw::fuzz {

inline std::string_view as_text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline void quiet_log() { Log::set_capture(false); }

inline void check(const std::string& problem) {
  if (problem.empty()) return;
  std::fprintf(stderr, "broken promise: %s\n", problem.c_str());
  std::abort();
}

// Half of the time libFuzzer's own byte mutations, half the time the value-level damage of the
// robustness tests (which keeps JSON valid far more often than byte changes do).
inline size_t mutate(uint8_t* data, size_t size, size_t max_size, unsigned int seed) {
  robust::Mutator mutator(seed);
  if (mutator.chance(2)) return LLVMFuzzerMutate(data, size, max_size);
  std::string what;
  const std::string out = mutator.mutate(as_text(data, size), what);
  if (out.size() > max_size) return LLVMFuzzerMutate(data, size, max_size);
  std::memcpy(data, out.data(), out.size());
  return out.size();
}

}  // namespace bw::fuzz
