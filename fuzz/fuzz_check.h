// What every fuzz entry point shares: the log kept out of memory, and a broken promise of a
// reader turned into a crash, which libFuzzer saves as a failing input.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/log.h"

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

}  // namespace bw::fuzz
