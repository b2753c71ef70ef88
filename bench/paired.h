// A benchmark and its floor measured in the same run: each iteration times one round of ours
// and one of the floor, one after the other, so a busy machine slows both alike. Reports the
// medians per item as the counters `ours` and `floor` (ns when `items` counts the items of a
// round; ms per round when it is 1e6) and `ratio`, ours over the floor.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bw::bench {

inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

// `ours` and `floor` each do one round of `items` items of work.
template <class Ours, class Floor>
void paired(benchmark::State& state, double items, Ours&& ours, Floor&& floor) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> ours_ns, floor_ns;
  ours_ns.reserve(1 << 16);
  floor_ns.reserve(1 << 16);
  for (auto _ : state) {
    const auto t0 = Clock::now();
    ours();
    const auto t1 = Clock::now();
    floor();
    const auto t2 = Clock::now();
    if (ours_ns.size() < ours_ns.capacity()) {
      ours_ns.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count() / items);
      floor_ns.push_back(std::chrono::duration<double, std::nano>(t2 - t1).count() / items);
    }
  }
  const double o = median(ours_ns), f = median(floor_ns);
  state.counters["ours"] = o;
  state.counters["floor"] = f;
  state.counters["ratio"] = f > 0 ? o / f : 0;
}

}  // namespace bw::bench
