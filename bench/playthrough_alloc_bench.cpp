// The game's whole road played by the tests' child (the menu, the factory chain, level 1 of the
// market, its pay-out and the final scene): the frames that allocate outside the frames that
// load a scene, and the whole road's speed beside the game's binary printing its help.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <optional>

#include "alloc_counter.h"
#include "game/game_support.h"
#include "paired.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "run_program.h"
#include "shell/shell_support.h"

namespace bw {
namespace {

// Told when each frame begins, before the input, the ads and the scene load, and when all of
// the frame's work is done. A scene's frame is the one that loads it or, for a scene loaded
// between frames (the first), the frame after, where its components start.
class FrameAllocations : public FrameObserver {
 public:
  explicit FrameAllocations(Engine& engine) : engine_(engine) {}
  void frame_begun() override { at_start_ = bench::allocations(); }
  void frame_ended() override {
    ++frames;
    const uint64_t loads = engine_.scenes().loads();
    if (loads != loads_seen_) {
      loads_seen_ = loads;
      ++load_frames;
      return;
    }
    const size_t made = bench::allocations() - at_start_;
    if (made == 0) return;
    ++allocating_frames;
    allocations += made;
  }

  size_t frames = 0;
  size_t load_frames = 0;
  size_t allocating_frames = 0;  // outside scene loads
  size_t allocations = 0;        // in those frames

 private:
  Engine& engine_;
  size_t at_start_ = 0;
  uint64_t loads_seen_ = 0;
};

// Plays the road from the menu in a new world, `attach` told of its engine first; false when
// the child got stuck. `seconds`: the game time played.
bool play_road(const std::function<void(Engine&)>& attach, double& seconds) {
  test::TestWorld world(test::game::game_config(7));
  // What the tests keep and a window does not: their copy of each line, the sounds played.
  Log::set_capture(false);
  world.engine().service<Audio>().set_recording(false);
  if (attach) attach(world.engine());
  world.load("MainMenu");
  world.frames(1);
  test::game::Child child(world);
  const bool played = test::game::play_whole_game(child);
  seconds = world.engine().clock().time();
  world.engine().set_frame_observer(nullptr);
  return played;
}

void BM_PlaythroughFramesThatAllocate(benchmark::State& state) {
  Log::set_sink([](const LogEntry&) {});
  for (auto _ : state) {
    std::optional<FrameAllocations> watch;
    double seconds = 0;
    const bool played = play_road(
        [&](Engine& engine) {
          watch.emplace(engine);
          engine.set_frame_observer(&*watch);
        },
        seconds);
    if (!played) state.SkipWithError("the road was not played through");
    state.counters["frames"] = double(watch->frames);
    state.counters["scene_load_frames"] = double(watch->load_frames);
    state.counters["allocating_frames"] = double(watch->allocating_frames);
    state.counters["allocs_in_them"] = double(watch->allocations);
  }
  Log::set_sink(nullptr);
}
BENCHMARK(BM_PlaythroughFramesThatAllocate)->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole road headless, in milliseconds, beside the binary printing its help; `x_real_time`
// is the game time played over the road's time.
void BM_PlaythroughVsHelp(benchmark::State& state) {
  Log::set_sink([](const LogEntry&) {});
  double seconds = 0, first_ms = -1;
  bool played = true;
  bench::paired(
      state, 1e6,
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        played = play_road({}, seconds) && played;
        if (first_ms < 0)
          first_ms =
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                  .count();
      },
      [&] { bench::run_program(state, {"--help"}); });
  if (!played) state.SkipWithError("the road was not played through");
  state.counters["game_seconds"] = seconds;
  state.counters["x_real_time"] = seconds * 1e3 / state.counters["ours"];
  // The first round builds each scene from its file; later rounds replay the prototypes that
  // the first recorded (when no benchmark before it in the process played the road).
  state.counters["first_round_ms"] = first_ms;
  Log::set_sink(nullptr);
}
BENCHMARK(BM_PlaythroughVsHelp)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
}  // namespace bw
