// The program as a player starts it, each beside its floor in the same run: a headless start
// up to the first frame beside the program doing nothing (printing its help), and a screenshot
// beside the same run without the picture. Each round starts the binary once.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "paired.h"
#include "run_program.h"

namespace bw {
namespace {

// Milliseconds per run (the counters are per item: one run is one item).
void BM_HeadlessStartVsHelp(benchmark::State& state) {
  bench::paired(
      state, 1e6,
      [&] {
        bench::run_program(state, {"play", "--headless", "--seconds", "0", "--prefs", ":memory:"});
      },
      [&] { bench::run_program(state, {"--help"}); });
}
BENCHMARK(BM_HeadlessStartVsHelp)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_ScreenshotVsHeadless(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::string picture =
      (std::filesystem::temp_directory_path() / "bw-bench-screenshot.png").string();
  const std::vector<std::string> run{"play", "--scene", "MarketScene", "--seconds",
                                     "0.5",  "--prefs", ":memory:"};
  std::vector<std::string> shot = run;
  shot.insert(shot.end(), {"--screenshot", picture});
  std::vector<std::string> headless = run;
  headless.push_back("--headless");
  bench::run_program(state, shot);  // the rasters kept between runs are in place
  bench::paired(
      state, 1e6, [&] { bench::run_program(state, shot); },
      [&] { bench::run_program(state, headless); });
}
BENCHMARK(BM_ScreenshotVsHeadless)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
}  // namespace bw
