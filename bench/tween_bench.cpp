// Tweening costs with 64,000 objects: the per-frame step of running tween requests and fluent
// moves (per running tween), issuing one request or fluent move, and heap allocations per
// frame in steady state (counted by alloc_counter).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "paired.h"
#include "platform/engine.h"
#include "platform/fluent.h"
#include "platform/tween.h"

namespace bw {
namespace {

constexpr int kObjects = 64000;

struct World {
  Engine engine;
  std::vector<SceneObject*> objects;

  explicit World(int count = kObjects) {
    objects.reserve(count);
    for (int i = 0; i < count; ++i) {
      SceneObject& o = engine.create_object("o");
      o.transform().set_position({float(i % 256), float(i / 256), 0});
      objects.push_back(&o);
    }
  }
};

TweenRequest looping_move(int i) {
  TweenRequest r;
  r.kind = TweenKind::MoveTo;
  r.value = Vec3{float(i % 256) + 1, float(i / 256) + 1, 0};
  r.time = 0.5f + float(i % 7) * 0.25f;
  r.ease = EaseType::easeOutQuad;
  r.loop = LoopType::pingPong;
  return r;
}

// Seconds per tween (shown with an SI prefix: "4.2n" is 4.2 ns).
void per_tween(benchmark::State& state, size_t per_iteration) {
  state.counters["per_tween"] =
      benchmark::Counter(double(per_iteration), benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}

void report(benchmark::State& state, size_t allocations_before, size_t per_iteration) {
  state.counters["allocs_per_iteration"] =
      double(bench::allocations() - allocations_before) / double(state.iterations());
  per_tween(state, per_iteration);
}

// One tween step over running ping-pong moves (world positions, eased), one per object:
// 64,000, and 4,000 for comparison, whose objects stay in the cache.
void BM_TweenStep(benchmark::State& state) {
  const int count = int(state.range(0));
  World w(count);
  Tweens& tweens = w.engine.service<Tweens>();
  for (int i = 0; i < count; ++i) tweens.add(*w.objects[i], looping_move(i));
  for (int f = 0; f < 120; ++f) tweens.tween_step();  // begun, past the first passes
  const size_t before = bench::allocations();
  for (auto _ : state) tweens.tween_step();
  report(state, before, size_t(count));
  state.counters["running"] = double(tweens.active_count());
}
BENCHMARK(BM_TweenStep)->Arg(kObjects)->Arg(4000)->Unit(benchmark::kMicrosecond);

// The floor of a tween step: a plain loop over flat arrays that reads start, end and elapsed
// time, eases, interpolates and writes positions into objects allocated one by one.
struct PlainTweens {
  struct Body {
    char before[104];  // where a scene object keeps its position
    Vec3 position;
    char after[84];
  };
  std::vector<Vec3> from, to;
  std::vector<double> elapsed, inverse;
  std::vector<std::unique_ptr<Body>> bodies;

  explicit PlainTweens(int count) {
    for (int i = 0; i < count; ++i) {
      from.push_back({float(i % 256), float(i / 256), 0});
      to.push_back(from.back() + Vec3{1, 1, 0});
      elapsed.push_back(0);
      inverse.push_back(1.0 / (0.5 + (i % 7) * 0.25));
      bodies.push_back(std::make_unique<Body>());
    }
  }
  void step(double dt) {
    for (size_t i = 0; i < from.size(); ++i) {
      elapsed[i] += dt;
      float t = float(elapsed[i] * inverse[i]);
      if (t >= 1) elapsed[i] = 0, t = 1;
      const float e = 1 - (1 - t) * (1 - t);
      bodies[i]->position = from[i] + (to[i] - from[i]) * e;
    }
  }
};

// One tween step beside its floor, in alternating rounds.
void BM_TweenStepVsFloor(benchmark::State& state) {
  const int count = int(state.range(0));
  World w(count);
  Tweens& tweens = w.engine.service<Tweens>();
  for (int i = 0; i < count; ++i) tweens.add(*w.objects[i], looping_move(i));
  for (int f = 0; f < 120; ++f) tweens.tween_step();
  PlainTweens plain(count);
  for (int f = 0; f < 120; ++f) plain.step(1.0 / 60);
  bench::paired(
      state, count, [&] { tweens.tween_step(); }, [&] { plain.step(1.0 / 60); });
}
BENCHMARK(BM_TweenStepVsFloor)->Arg(kObjects)->Arg(4000)->Unit(benchmark::kMicrosecond);

// Whole frames of the same world: the step plus everything else a frame does.
void BM_TweenFrame64k(benchmark::State& state) {
  World w;
  Tweens& tweens = w.engine.service<Tweens>();
  for (int i = 0; i < kObjects; ++i) tweens.add(*w.objects[i], looping_move(i));
  w.engine.run_frames(120);
  const size_t before = bench::allocations();
  for (auto _ : state) w.engine.frame();
  report(state, before, kObjects);
}
BENCHMARK(BM_TweenFrame64k)->Unit(benchmark::kMicrosecond);

// Issuing requests, one per object (64,000, and 4,000 whose objects stay in the cache); the list is
// emptied between rounds (not timed).
void BM_TweenIssue(benchmark::State& state) {
  const int count = int(state.range(0));
  World w(count);
  Tweens& tweens = w.engine.service<Tweens>();
  std::vector<TweenRequest> requests;
  for (int i = 0; i < count; ++i) requests.push_back(looping_move(i));
  auto clear = [&] {
    for (SceneObject* o : w.objects) tweens.stop(*o);
    tweens.tween_step();
  };
  for (int i = 0; i < count; ++i) tweens.add(*w.objects[i], requests[i]);  // reach capacity
  clear();
  const size_t before = bench::allocations();
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) tweens.add(*w.objects[i], requests[i]);
    state.PauseTiming();
    clear();
    state.ResumeTiming();
  }
  report(state, before, size_t(count));
}
BENCHMARK(BM_TweenIssue)->Arg(kObjects)->Arg(4000)->Unit(benchmark::kMicrosecond);

// The first step after issuing: every request begins (values read, same-kind check).
void BM_TweenBegin64k(benchmark::State& state) {
  World w;
  Tweens& tweens = w.engine.service<Tweens>();
  auto clear = [&] {
    for (SceneObject* o : w.objects) tweens.stop(*o);
    tweens.tween_step();
  };
  for (auto _ : state) {
    state.PauseTiming();
    clear();
    for (int i = 0; i < kObjects; ++i) tweens.add(*w.objects[i], looping_move(i));
    state.ResumeTiming();
    tweens.tween_step();
  }
  per_tween(state, kObjects);
}
BENCHMARK(BM_TweenBegin64k)->Unit(benchmark::kMicrosecond);

// One fluent step over running world moves, one per object.
void BM_FluentStep(benchmark::State& state) {
  const int count = int(state.range(0));
  World w(count);
  FluentTweens& fluent = w.engine.service<FluentTweens>();
  for (int i = 0; i < count; ++i)
    fluent.move(*w.objects[i], {float(i % 256) + 5, float(i / 256) - 5, 0}, 1e6f);
  for (int f = 0; f < 120; ++f) fluent.fluent_step();
  const size_t before = bench::allocations();
  for (auto _ : state) fluent.fluent_step();
  report(state, before, size_t(count));
  state.counters["running"] = double(fluent.active_count());
}
BENCHMARK(BM_FluentStep)->Arg(kObjects)->Arg(4000)->Unit(benchmark::kMicrosecond);

// Issuing fluent moves, one per object (64,000 and 4,000); they are killed between rounds (not
// timed).
void BM_FluentIssue(benchmark::State& state) {
  const int count = int(state.range(0));
  World w(count);
  FluentTweens& fluent = w.engine.service<FluentTweens>();
  std::vector<FluentHandle> handles(count);
  auto issue = [&] {
    for (int i = 0; i < count; ++i)
      handles[i] = fluent.move_local_x(*w.objects[i], float(i % 256) + 3, 2);
  };
  auto clear = [&] {
    for (FluentHandle& h : handles) h.kill();
  };
  issue();
  clear();
  const size_t before = bench::allocations();
  for (auto _ : state) {
    issue();
    state.PauseTiming();
    clear();
    state.ResumeTiming();
  }
  report(state, before, size_t(count));
}
BENCHMARK(BM_FluentIssue)->Arg(kObjects)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bw
