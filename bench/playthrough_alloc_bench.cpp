// Allocation on ordinary game events: the game's whole road played by the tests' child (the
// menu, the factory chain, level 1 of the market, its pay-out and the final scene), counting
// the frames that allocate outside the frames that load a scene.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "game/game_support.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "shell/shell_support.h"

namespace bw {
namespace {

// Told when each frame begins, before the input, the ads and the scene load, and when all of
// the frame's work is done.
class FrameAllocations : public FrameObserver {
 public:
  explicit FrameAllocations(Engine& engine) : engine_(engine) {}
  void frame_begun() override {
    at_start_ = bench::allocations();
    loads_at_start_ = engine_.scenes().loads();
  }
  void frame_ended() override {
    ++frames;
    if (engine_.scenes().loads() != loads_at_start_) {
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
  uint64_t loads_at_start_ = 0;
};

void BM_PlaythroughFramesThatAllocate(benchmark::State& state) {
  Log::set_sink([](const LogEntry&) {});
  for (auto _ : state) {
    test::TestWorld world(test::game::game_config(7));
    // What the tests keep and a window does not: their copy of each line, the sounds played.
    Log::set_capture(false);
    world.engine().service<Audio>().set_recording(false);
    FrameAllocations watch(world.engine());
    world.engine().set_frame_observer(&watch);
    world.load("MainMenu");
    world.frames(1);
    test::game::Child child(world);
    if (!test::game::play_whole_game(child)) state.SkipWithError("the road was not played through");
    state.counters["frames"] = double(watch.frames);
    state.counters["scene_load_frames"] = double(watch.load_frames);
    state.counters["allocating_frames"] = double(watch.allocating_frames);
    state.counters["allocs_in_them"] = double(watch.allocations);
  }
  Log::set_sink(nullptr);
}
BENCHMARK(BM_PlaythroughFramesThatAllocate)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace bw
