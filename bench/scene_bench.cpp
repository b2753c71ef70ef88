// Switching scenes: a frame that loads the next scene, beside a steady frame of the scene it
// loaded, in alternating rounds. The two scenes are the market and the level selection.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "app/classes.h"
#include "app/runner.h"
#include "paired.h"
#include "platform/detail/asset_manifest.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace bw {
namespace {

void BM_SceneSwitchVsSteadyFrame(benchmark::State& state) {
  register_all_classes();
  Log::set_capture(false);
  Log::set_sink([](const LogEntry&) {});
  std::vector<std::string> errors;
  apply_asset_manifest(load_asset_manifests(default_asset_dir(), errors));
  EngineConfig config;
  config.prefs_path = ":memory:";
  config.scene_dirs = {default_scene_dir()};
  Engine engine(config);
  const char* scenes[] = {"MarketScene", "MainSelection"};
  int next = 0;
  engine.scenes().load_now(scenes[1]);
  engine.run_frames(10);
  const size_t before = bench::allocations();
  bench::paired(
      state, 1e6,
      [&] {
        engine.load_scene(scenes[next]);
        next = 1 - next;
        engine.frame();
      },
      [&] { engine.frame(); });
  state.counters["allocs_per_round"] =
      double(bench::allocations() - before) / double(state.iterations());
  Log::set_sink(nullptr);
}
BENCHMARK(BM_SceneSwitchVsSteadyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
