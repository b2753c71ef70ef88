// Allocations of single game events, each beside the zero floor of an empty round: an
// instantiate, an animator binding, a scene looked up by name, an ads event delivered, a value
// stored.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "alloc_counter.h"
#include "app/classes.h"
#include "common/keys.h"
#include "platform/ads_service.h"
#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "support/test_world.h"

namespace bw {
namespace {

// Allocations per round of `round`, made after `warm` rounds (first uses grow lists).
template <class Round>
void count_allocs(benchmark::State& state, const char* counter, Round round, int warm = 2) {
  for (int i = 0; i < warm; ++i) round();
  const size_t before = bench::allocations();
  for (auto _ : state) round();
  state.counters[counter] = double(bench::allocations() - before) / double(state.iterations());
}

void BM_AllocFloorEmptyRound(benchmark::State& state) {
  int n = 0;
  count_allocs(state, "allocs_per_round", [&] { benchmark::DoNotOptimize(++n); });
}
BENCHMARK(BM_AllocFloorEmptyRound);

// A shipped scene in a test world, log lines and the sounds played kept out of memory, as a
// window keeps them.
struct QuietWorld {
  explicit QuietWorld(std::string_view scene) {
    Log::set_capture(false);
    Log::set_sink([](const LogEntry&) {});
    world.engine().service<Audio>().set_recording(false);
    world.load(scene);
    world.frames(2);
  }
  ~QuietWorld() { Log::set_sink(nullptr); }
  test::TestWorld world;
};

SceneObject* root_named(Engine& e, std::string_view name) {
  for (SceneObject* r : e.roots())
    if (r->name() == name) return r;
  return nullptr;
}

size_t object_count(const SceneObject& o) {
  size_t n = 1;
  for (const SceneObject* c : o.children()) n += object_count(*c);
  return n;
}

// Copies of `original` under `parent`, each destroyed and freed in the frame that follows.
void count_instantiates(benchmark::State& state, Engine& e, SceneObject* original,
                        SceneObject* parent) {
  if (!original) {
    state.SkipWithError("no object to copy");
    return;
  }
  count_allocs(state, "allocs_per_instantiate", [&] {
    e.destroy(e.instantiate(*original, parent));
    e.frame();
  });
  state.counters["objects_per_copy"] = double(object_count(*original));
}

// What the pay-out instantiates in play: its carrot pop-up, under the pop-ups' parent.
void BM_InstantiateAllocs(benchmark::State& state) {
  QuietWorld q("PayOutScene");
  Engine& e = q.world.engine();
  SceneObject* canvas = root_named(e, "Canvas");
  count_instantiates(state, e, root_named(e, "CarrotPanel"),
                     canvas ? canvas->find_child("PopUps") : nullptr);
}
BENCHMARK(BM_InstantiateAllocs)->Unit(benchmark::kMicrosecond);

// The market's largest object, its nine customers, which the game does not copy: what the
// copied customers' lists of pictures and places and their handlers' room cost.
void BM_InstantiateMarketCustomersAllocs(benchmark::State& state) {
  QuietWorld q("MarketScene");
  Engine& e = q.world.engine();
  count_instantiates(state, e, root_named(e, "Customers"), nullptr);
}
BENCHMARK(BM_InstantiateMarketCustomersAllocs)->Unit(benchmark::kMicrosecond);

// Every animator of a factory scene bound again to its objects.
void BM_AnimatorBindingAllocs(benchmark::State& state) {
  QuietWorld q("FactoryScene3");
  std::vector<Animator*> animators;
  q.world.engine().find_components(animators);
  if (animators.empty()) state.SkipWithError("no animator in the scene");
  count_allocs(state, "allocs_per_binding", [&] {
    for (Animator* a : animators) a->rebind();
  });
  state.counters["allocs_per_binding"] /= double(std::max<size_t>(animators.size(), 1));
}
BENCHMARK(BM_AnimatorBindingAllocs)->Unit(benchmark::kMicrosecond);

// A scene asked for by name (as a next button does), and an object found by name.
void BM_SceneLookupByNameAllocs(benchmark::State& state) {
  QuietWorld q("MainSelection");
  Engine& e = q.world.engine();
  count_allocs(state, "allocs_per_lookup", [&] {
    benchmark::DoNotOptimize(e.scenes().request("MarketScene"));
    benchmark::DoNotOptimize(e.find("MarketBtn"));
  });
}
BENCHMARK(BM_SceneLookupByNameAllocs)->Unit(benchmark::kMicrosecond);

// An interstitial's load result delivered to a handler at a frame start; the load call itself
// (recorded by the local backend, its result posted) is counted apart.
void BM_AdsEventAllocs(benchmark::State& state) {
  QuietWorld q("MainSelection");
  Engine& e = q.world.engine();
  MobileAds& ads = e.service<AdsService>().mobile_ads();
  int delivered = 0;
  size_t in_calls = 0;
  size_t in_delivery = 0;
  auto round = [&] {
    const size_t at_call = bench::allocations();
    std::shared_ptr<InterstitialAd> ad = ads.create_interstitial("unit");
    Subscription s = ad->loaded().subscribe([&] { ++delivered; });
    ad->load({});
    const size_t at_frames = bench::allocations();
    const int before = delivered;
    while (delivered == before) e.frame();
    in_delivery += bench::allocations() - at_frames;
    in_calls += at_frames - at_call;
  };
  count_allocs(state, "unused", round);
  state.counters.erase("unused");
  in_calls = in_delivery = 0;
  for (int i = 0; i < 3; ++i) round();
  state.counters["allocs_per_delivery"] = double(in_delivery) / 3;
  state.counters["allocs_per_create_and_load"] = double(in_calls) / 3;
}
BENCHMARK(BM_AdsEventAllocs)->Unit(benchmark::kMillisecond);

// A customer's goods stored under keys the store already holds, in a store kept in a file: the
// keys are built in place and the waiting list keeps its storage.
void BM_StoreSetAllocs(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("bw-store-bench-" + std::to_string(getpid()));
  {
    Log::set_sink([](const LogEntry&) {});
    std::unique_ptr<Prefs> prefs = Prefs::open((folder / "prefs.sqlite").string());
    int32_t n = 0;
    count_allocs(state, "allocs_per_set", [&] {
      prefs->set(keys::item1("CustomerWithALongerName"), ++n);
      prefs->set(keys::customer_item_index(3, 1), n);
    });
    Log::set_sink(nullptr);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StoreSetAllocs)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bw
