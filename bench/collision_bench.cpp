// Collision world costs per frame: updates of the moving shapes plus one collect_begins, and the
// point and ray queries the pointer makes. Heap allocations are counted by alloc_counter.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "alloc_counter.h"
#include "platform/collision_world.h"

namespace bw {
namespace {

constexpr int kColumns = 40;
constexpr int kWavePeriod = 120;  // frames

// Shapes on a unit grid, too small to touch their neighbours at rest; every fourth is a trigger.
struct Scene {
  CollisionWorld world;
  std::vector<uint32_t> ids;
  std::vector<ShapeDef> defs;
  std::vector<size_t> movers;  // indices into ids, spread over the grid
  float wave[kWavePeriod];     // x offset of a mover by phase; swings it into its neighbours

  Scene(int shapes, int moving, ShapeKind kind) {
    for (int i = 0; i < shapes; ++i) {
      ShapeDef d;
      d.kind = kind == ShapeKind::box3d ? kind : (i % 2 ? ShapeKind::circle2d : ShapeKind::box2d);
      d.center = {float(i % kColumns), float(i / kColumns), 0};
      d.half_extents = {0.45f, 0.45f, 0.5f};
      d.radius = 0.45f;
      d.trigger = i % 4 == 0;
      defs.push_back(d);
      ids.push_back(world.add(d));
    }
    for (int m = 0; m < moving; ++m) movers.push_back(size_t(m) * shapes / moving);
    for (int f = 0; f < kWavePeriod; ++f) wave[f] = 0.6f * std::sin(f * 6.2831853f / kWavePeriod);
  }

  size_t frame(int n, std::vector<IdPair>& triggers, std::vector<IdPair>& collisions) {
    for (size_t m = 0; m < movers.size(); ++m) {
      ShapeDef d = defs[movers[m]];
      d.center.x += wave[(n + m * 7) % kWavePeriod];
      world.update(ids[movers[m]], d);
    }
    world.collect_begins(triggers, collisions);
    return triggers.size() + collisions.size();
  }
};

void run_frames(benchmark::State& state, ShapeKind kind) {
  Scene scene(int(state.range(0)), int(state.range(1)), kind);
  std::vector<IdPair> triggers, collisions;
  int n = 0;
  for (; n < 2 * kWavePeriod; ++n) scene.frame(n, triggers, collisions);  // reach steady capacity

  size_t begins = 0;
  const size_t allocations = bench::allocations();
  for (auto _ : state) begins += scene.frame(n++, triggers, collisions);
  const double frames = double(state.iterations());
  state.counters["allocs_per_frame"] = double(bench::allocations() - allocations) / frames;
  state.counters["begins_per_frame"] = double(begins) / frames;
}

void BM_CollisionFrame3d(benchmark::State& state) { run_frames(state, ShapeKind::box3d); }
BENCHMARK(BM_CollisionFrame3d)
    ->ArgNames({"shapes", "moving"})
    ->Args({1000, 50})
    ->Args({4000, 50})
    ->Args({1000, 200});

void BM_CollisionFrame2d(benchmark::State& state) { run_frames(state, ShapeKind::box2d); }
BENCHMARK(BM_CollisionFrame2d)->ArgNames({"shapes", "moving"})->Args({1000, 50});

void BM_RaycastAll(benchmark::State& state) {
  Scene scene(1000, 0, ShapeKind::box3d);
  std::vector<RayHit> hits;
  int n = 0;
  for (auto _ : state) {
    const Vec3 origin{float(n % kColumns), float(n % 25), -10};
    scene.world.raycast_all(origin, {0, 0, 1}, 100, hits);
    benchmark::DoNotOptimize(hits.data());
    ++n;
  }
}
BENCHMARK(BM_RaycastAll);

void BM_OverlapPoint(benchmark::State& state) {
  Scene scene(1000, 0, ShapeKind::box2d);
  int n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(scene.world.overlap_point({float(n % kColumns), float(n % 25)}));
    ++n;
  }
}
BENCHMARK(BM_OverlapPoint);

}  // namespace
}  // namespace bw
