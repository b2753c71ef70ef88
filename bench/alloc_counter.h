// Counts heap allocations in the benchmark binary: the global operator new is replaced once,
// in alloc_counter.cpp, for every benchmark.
#pragma once

#include <cstddef>

namespace bw::bench {
// Allocations made through operator new since the process started.
size_t allocations();
}  // namespace bw::bench
