// Trigger detection per frame through the Physics service: objects with box colliders, some of
// them moved each frame, then one physics step (sync of the moved objects, overlap begins, and
// the trigger events delivered to their components). Heap allocations are counted by
// alloc_counter.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "alloc_counter.h"
#include "app/classes.h"
#include "platform/engine.h"
#include "platform/physics.h"

namespace bw {
namespace {

constexpr int kColumns = 40;
constexpr int kWavePeriod = 120;  // frames

class BenchTriggerCount : public Component {
 public:
  BW_CLASS(BenchTriggerCount, Component);
  static inline size_t events = 0;
  void on_trigger_enter(Collider&) override { ++events; }
};

// Colliders on a unit grid, too small to touch their neighbours at rest; every fourth is a
// trigger. The movers swing sideways into their neighbours and back.
struct Scene {
  Engine engine;
  std::vector<SceneObject*> movers;
  std::vector<Vec3> homes;
  float wave[kWavePeriod];

  Scene(int colliders, int moving) {
    for (int i = 0; i < colliders; ++i) {
      SceneObject& o = engine.create_object("Collider" + std::to_string(i));
      o.transform().set_position({float(i % kColumns), float(i / kColumns), 0});
      auto& box = o.add_component<BoxCollider>();
      box.size = {0.9f, 0.9f, 1};
      box.isTrigger = i % 4 == 0;
      o.add_component<BenchTriggerCount>();
    }
    for (int m = 0; m < moving; ++m) {
      SceneObject* o = engine.roots()[size_t(m) * colliders / moving];
      movers.push_back(o);
      homes.push_back(o->transform().position());
    }
    for (int f = 0; f < kWavePeriod; ++f) wave[f] = 0.6f * std::sin(f * 6.2831853f / kWavePeriod);
  }

  void frame(Physics& physics, int n) {
    for (size_t m = 0; m < movers.size(); ++m)
      movers[m]->transform().set_position(homes[m] + Vec3{wave[(n + m * 7) % kWavePeriod], 0, 0});
    physics.physics_step();
  }
};

void BM_PhysicsTriggerFrame(benchmark::State& state) {
  register_all_classes();
  Registry::global().add<BenchTriggerCount>();
  Scene scene(int(state.range(0)), int(state.range(1)));
  Physics& physics = scene.engine.service<Physics>();
  int n = 0;
  for (; n < 2 * kWavePeriod; ++n) scene.frame(physics, n);  // reach steady capacity

  BenchTriggerCount::events = 0;
  const size_t allocations = bench::allocations();
  for (auto _ : state) scene.frame(physics, n++);
  const double frames = double(state.iterations());
  state.counters["allocs_per_frame"] = double(bench::allocations() - allocations) / frames;
  state.counters["events_per_frame"] = double(BenchTriggerCount::events) / frames;
}
BENCHMARK(BM_PhysicsTriggerFrame)
    ->ArgNames({"colliders", "moving"})
    ->Args({1000, 50})
    ->Args({4000, 50})
    ->Args({1000, 200})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bw
