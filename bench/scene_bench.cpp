// Switching scenes: a frame that loads the next scene, beside a steady frame of the scene it
// loaded, in alternating rounds (the market and the level selection); and switches between
// scenes of 1,000 to 20,000 top-level objects, whose cost per object should stay flat.
#include <benchmark/benchmark.h>

#include <string>

#include "alloc_counter.h"
#include "app/classes.h"
#include "app/runner.h"
#include "paired.h"
#include "platform/detail/asset_manifest.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "support/scene_folder.h"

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

// A scene of `count` top-level objects; `tag` keeps two such files apart.
std::string many_objects_scene(int count, char tag) {
  std::string text = "{ \"objects\": [\n";
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    text += std::string(i ? "," : "") + "{ \"name\": \"" + tag + n + "\", \"position\": [" + n +
            ", 1, 0] }\n";
  }
  return text + "] }\n";
}

// Per size, the nanoseconds per object of a switch between two scenes of that size (each round
// two switches, A to B and back); `ratio` is 20,000 objects' figure over 1,000 objects' (a
// 20,000-object switch beside twenty 1,000-object switches).
void BM_SceneSwitchPerObject(benchmark::State& state) {
  register_all_classes();
  Log::set_capture(false);
  Log::set_sink([](const LogEntry&) {});
  const int sizes[] = {1000, 2000, 5000, 10000, 20000};  // 20,000: the most a scene may hold
  test::SceneFolder folder;
  for (int n : sizes) {
    folder.add_text("A" + std::to_string(n), many_objects_scene(n, 'a'));
    folder.add_text("B" + std::to_string(n), many_objects_scene(n, 'b'));
  }
  EngineConfig config;
  config.prefs_path = ":memory:";
  config.scene_dirs = {folder.path()};
  Engine engine(config);
  std::vector<double> per_object[std::size(sizes)];
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    for (size_t s = 0; s < std::size(sizes); ++s) {
      const std::string n = std::to_string(sizes[s]);
      engine.load_scene("A" + n);
      engine.frame();
      const auto t0 = Clock::now();
      engine.load_scene("B" + n);
      engine.frame();
      engine.load_scene("A" + n);
      engine.frame();
      if (engine.active_scene_name() != "A" + n) state.SkipWithError("a scene did not load");
      per_object[s].push_back(std::chrono::duration<double, std::nano>(Clock::now() - t0).count() /
                              (2.0 * sizes[s]));
    }
  }
  for (size_t s = 0; s < std::size(sizes); ++s)
    state.counters["ns_per_object_" + std::to_string(sizes[s] / 1000) + "k"] =
        bench::median(per_object[s]);
  state.counters["ratio"] =
      bench::median(per_object[std::size(sizes) - 1]) / bench::median(per_object[0]);
  Log::set_sink(nullptr);
}
BENCHMARK(BM_SceneSwitchPerObject)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
}  // namespace bw
