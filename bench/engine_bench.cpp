// Frame loop costs: a frame of 10,000 objects with a trivial frame step, and 100,000 live timed
// sequences that wait and resume. Heap allocations per frame are counted by alloc_counter.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <memory>
#include <utility>
#include <vector>

#include "alloc_counter.h"
#include "app/classes.h"
#include "paired.h"
#include "platform/engine.h"
#include "platform/reflect.h"

namespace bw {
namespace {

class BenchTicker : public Component {
 public:
  BW_CLASS(BenchTicker, Component);
  int ticks = 0;
  void update() override { ++ticks; }
};

class BenchWaiter : public Component {
 public:
  BW_CLASS(BenchWaiter, Component);
  int resumes = 0;
  Sequence EveryFrame() {
    for (;;) {
      co_await next_frame();
      ++resumes;
    }
  }
  Sequence Every(double seconds) {
    for (;;) {
      co_await wait(seconds);
      ++resumes;
    }
  }
};

void register_bench_classes() {
  register_all_classes();
  Registry::global().add<BenchTicker>();
  Registry::global().add<BenchWaiter>();
}

// Runs a few frames to reach steady state, then measures frames and the allocations they make.
void measure_frames(benchmark::State& state, Engine& engine, double work_per_frame) {
  engine.run_frames(10);
  const size_t before = bench::allocations();
  int64_t frames = 0;
  for (auto _ : state) {
    engine.frame();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::allocations() - before) / static_cast<double>(frames);
  state.counters["ns_per_item"] =
      benchmark::Counter(static_cast<double>(frames) * work_per_frame,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// 100 objects of 1000 sequences each, every one resuming in every frame.
void start_every_frame_sequences(Engine& engine) {
  for (int i = 0; i < 100; ++i) {
    BenchWaiter& w = engine.create_object("w").add_component<BenchWaiter>();
    for (int j = 0; j < 1000; ++j) w.start_sequence(w.EveryFrame());
  }
}

void BM_FrameOf10000Objects(benchmark::State& state) {
  register_bench_classes();
  Engine engine;
  for (int i = 0; i < 10000; ++i) engine.create_object("o").add_component<BenchTicker>();
  measure_frames(state, engine, 10000);
}
BENCHMARK(BM_FrameOf10000Objects)->Unit(benchmark::kMicrosecond);

void BM_Sequences100000ResumingEveryFrame(benchmark::State& state) {
  register_bench_classes();
  Engine engine;
  start_every_frame_sequences(engine);
  measure_frames(state, engine, 100000);
}
BENCHMARK(BM_Sequences100000ResumingEveryFrame)->Unit(benchmark::kMillisecond);

// The floor of a resumed sequence: a bare coroutine that counts and waits for the next frame,
// resumed from a per-frame list of handles (no owner, no records, no pool).
struct BareCoroutine {
  struct promise_type {
    BareCoroutine get_return_object() {
      return {std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
  std::coroutine_handle<promise_type> handle;
};

struct BareFrames {
  std::vector<std::coroutine_handle<>> next, now;
  void step() {
    now.clear();
    std::swap(now, next);
    for (std::coroutine_handle<> h : now) h.resume();
  }
};

struct NextBareFrame {
  BareFrames& frames;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const { frames.next.push_back(h); }
  void await_resume() const noexcept {}
};

BareCoroutine bare_every_frame(BareFrames& frames, int& resumes) {
  for (;;) {
    co_await NextBareFrame{frames};
    ++resumes;
  }
}

// One frame of the engine with 100,000 sequences resuming each frame, beside the bare floor.
void BM_SequenceResumeVsFloor(benchmark::State& state) {
  register_bench_classes();
  Engine engine;
  start_every_frame_sequences(engine);
  engine.run_frames(10);
  BareFrames frames;
  std::vector<int> counts(100);
  std::vector<std::coroutine_handle<>> handles;
  for (int i = 0; i < 100; ++i)
    for (int j = 0; j < 1000; ++j) {
      auto h = bare_every_frame(frames, counts[i]).handle;
      handles.push_back(h);
      h.resume();
    }
  frames.step();
  bench::paired(
      state, 100000, [&] { engine.frame(); }, [&] { frames.step(); });
  for (std::coroutine_handle<> h : handles) h.destroy();
}
BENCHMARK(BM_SequenceResumeVsFloor)->Unit(benchmark::kMillisecond);

// Deactivating and activating an object with ten children, each with a component that has
// enable and disable hooks: what a game event costs, and whether it allocates.
void BM_ActivationToggle(benchmark::State& state) {
  register_bench_classes();
  Engine engine;
  SceneObject& parent = engine.create_object("p");
  for (int i = 0; i < 10; ++i) engine.create_object("c", &parent).add_component<BenchTicker>();
  engine.run_frames(2);
  parent.set_active(false);
  parent.set_active(true);  // the lists have grown
  const size_t before = bench::allocations();
  for (auto _ : state) {
    parent.set_active(false);
    parent.set_active(true);
  }
  state.counters["allocs_per_toggle"] =
      double(bench::allocations() - before) / double(state.iterations());
}
BENCHMARK(BM_ActivationToggle)->Unit(benchmark::kMicrosecond);

// Tearing down 64,000 top-level objects that all moved since the last physics step.
void BM_TeardownOf64000MovedObjects(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>();
    for (int i = 0; i < 64000; ++i)
      engine->create_object("o").transform().set_position({float(i), 0, 0});
    state.ResumeTiming();
    engine.reset();
  }
}
BENCHMARK(BM_TeardownOf64000MovedObjects)->Unit(benchmark::kMillisecond)->Iterations(3);

// 100,000 sequences with waits from 1 to 100 frames: about 5% resume in any frame.
void BM_Sequences100000WaitingInGameTime(benchmark::State& state) {
  register_bench_classes();
  Engine engine;
  BenchWaiter& w = engine.create_object("w").add_component<BenchWaiter>();
  for (int i = 0; i < 100000; ++i) w.start_sequence(w.Every((1 + i % 100) / 60.0));
  engine.run_frames(120);
  measure_frames(state, engine, 100000);
}
BENCHMARK(BM_Sequences100000WaitingInGameTime)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bw
