// A window's picture of the busiest scene (the market, customers at the stall), and of the
// final scene (its bites are sprite masks), drawn by the frontend with SDL's software renderer
// at 1280 x 720, beside a trivial renderer: the same draw list, each item one unscaled copy of
// a ready texture of its size, nothing else. And the processor time of a real window at rest
// (needs a display: run under xvfb-run), still or with idle motion, beside a window that shows
// one unchanged picture.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "app/classes.h"
#include "app/runner.h"
#include "common/road.h"
#include "frontend/letterbox.h"
#include "frontend/scene_preparer.h"
#include "frontend/scene_renderer.h"
#include "paired.h"
#include "platform/detail/asset_manifest.h"
#include "platform/detail/draw_list.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "run_program.h"

namespace bw {
namespace {

// The game's classes and assets, with quiet logs: what the pictures here start from.
AssetManifest game_assets() {
  register_all_classes();
  Log::set_capture(false);
  Log::set_sink([](const LogEntry&) {});
  std::vector<std::string> errors;
  AssetManifest assets = load_asset_manifests(default_asset_dir(), errors);
  apply_asset_manifest(assets);
  return assets;
}

void BM_WindowPictureVsTrivialRenderer(benchmark::State& state, const char* scene_name) {
  const AssetManifest assets = game_assets();
  EngineConfig config;
  config.prefs_path = ":memory:";
  config.scene_dirs = {default_scene_dir()};
  Engine engine(config);
  engine.scenes().load_now(scene_name);
  engine.run_seconds(6);  // the market's customers have walked up

  const int width = 1280, height = 720;
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  {
    SceneRenderer scene(renderer, assets, default_asset_dir() + "/fonts");
    DrawList list;
    build_draw_list(engine, list);
    const Viewport viewport = fit_viewport(width, height, list.screen);
    // The trivial renderer's textures, one per item at its drawn size.
    std::vector<SDL_Texture*> textures;
    std::vector<SDL_Rect> rects;
    for (const DrawItem& item : list.items) {
      const int w = std::max(1, int(item.size.x * viewport.scale));
      const int h = std::max(1, int(item.size.y * viewport.scale));
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
      SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 150, 100, 200));
      SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_FreeSurface(s);
      textures.push_back(t);
      const Vec2 c = screen_to_window(viewport, list.screen, item.center);
      rects.push_back({int(c.x) - w / 2, int(c.y) - h / 2, w, h});
    }
    auto ours = [&] {
      scene.draw(list, viewport);
      scene.end_frame();
      SDL_RenderPresent(renderer);
    };
    for (int i = 0; i < 3; ++i) ours();  // every size seen twice: rasterised at its own size
    bench::paired(state, 1e6, ours, [&] {
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      for (size_t i = 0; i < textures.size(); ++i)
        SDL_RenderCopy(renderer, textures[i], nullptr, &rects[i]);
      SDL_RenderPresent(renderer);
    });
    state.counters["items"] = double(list.items.size());
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  Log::set_sink(nullptr);
}
BENCHMARK_CAPTURE(BM_WindowPictureVsTrivialRenderer, market, "MarketScene")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowPictureVsTrivialRenderer, final, "FinalScene")
    ->Unit(benchmark::kMillisecond);

// A scene entry's first two pictures beside the steady picture of the same scene, drawn as the
// window draws them (software renderer, 1280 x 720), each round with a new renderer (the scene
// is seen for the first time) and, for `empty_cache`, a new cache folder (a first-ever run).
// As in the window, the scene before it on the road plays first while the scenes it leads to
// are prepared (`prepare_ms`: how long that took, in the background of its frames).
// Milliseconds; `ratio`: the slower of the two first pictures over the steady one (the 20 that
// follow them); `ratio_settled`: over the pictures 6 s later.
void BM_SceneEntryPicturesVsSteady(benchmark::State& state, const char* before_name,
                                   const char* scene_name, bool empty_cache) {
  const AssetManifest assets = game_assets();
  const std::filesystem::path cache =
      std::filesystem::temp_directory_path() / ("bw-bench-cache-" + std::to_string(getpid()));
  const char* saved = std::getenv("XDG_CACHE_HOME");
  const std::string saved_cache = saved ? saved : "";
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  EngineConfig config;
  config.prefs_path = ":memory:";
  config.scene_dirs = {default_scene_dir()};
  Engine engine(config);
  // The pixel format of an X window's surface, which the window's software renderer draws on.
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  std::vector<double> first, second, steady, settled, prepare;
  using Clock = std::chrono::steady_clock;
  auto ms_since = [](Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  };
  DrawList list;
  for (auto _ : state) {
    if (empty_cache) std::filesystem::remove_all(cache);
    SceneRenderer scene(renderer, assets, default_asset_dir() + "/fonts");
    scene.draws_on(target);
    ScenePreparer preparer(config, [](const std::string& s) { return road_scenes_after(s); });
    auto picture = [&](bool entering) {
      const auto t0 = Clock::now();
      build_draw_list(engine, list);
      if (entering) scene.enter_scene();
      scene.draw(list, fit_viewport(1280, 720, list.screen));
      scene.end_frame();
      SDL_RenderPresent(renderer);
      return ms_since(t0);
    };
    engine.scenes().load_now(getenv("BEFORE") ? getenv("BEFORE") : before_name);
    const auto t0 = Clock::now();
    bool entering = true;
    do {  // the scene before plays, a frame each 1/60 s, until the next one is prepared
      engine.frame();
      picture(std::exchange(entering, false));
      if (!getenv("NOPREP"))
        preparer.step(engine.scenes().active_name(), fit_viewport(1280, 720, list.screen),
                      scene.sprites());
      std::this_thread::sleep_for(std::chrono::microseconds(16'667));
    } while ((getenv("NOPREP") ? ms_since(t0) < 300 : !preparer.idle(scene.sprites())) &&
             ms_since(t0) < 10000);
    prepare.push_back(ms_since(t0));
    engine.scenes().load_now(scene_name);
    engine.frame();
    first.push_back(picture(true));
    engine.frame();
    second.push_back(picture(false));
    std::vector<double> later;
    for (int i = 0; i < 20; ++i) {
      engine.frame();
      later.push_back(picture(false));
      if (getenv("DBG") && i == 19) {
        for (auto& it : list.items)
          fprintf(stderr, "%s %d %.0fx%.0f a=%.2f\n", it.sprite ? it.sprite.name().c_str() : "-",
                  int(it.kind), it.size.x, it.size.y, it.color.a);
      }
    }
    steady.push_back(bench::median(later));
    // The same scene once its customers have walked up: pictures in its first second cost
    // more than later ones.
    engine.run_seconds(6);
    later.clear();
    for (int i = 0; i < 20; ++i) {
      engine.frame();
      later.push_back(picture(false));
    }
    settled.push_back(bench::median({later.begin() + 3, later.end()}));  // each size drawn twice
  }
  const double f = bench::median(first), s2 = bench::median(second), st = bench::median(steady);
  state.counters["first_ms"] = f;
  state.counters["second_ms"] = s2;
  state.counters["steady_ms"] = st;
  state.counters["prepare_ms"] = bench::median(prepare);
  state.counters["ratio"] = st > 0 ? std::max(f, s2) / st : 0;
  const double se = bench::median(settled);
  state.counters["settled_ms"] = se;
  state.counters["ratio_settled"] = se > 0 ? std::max(f, s2) / se : 0;
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  std::filesystem::remove_all(cache);
  if (saved)
    setenv("XDG_CACHE_HOME", saved_cache.c_str(), 1);
  else
    unsetenv("XDG_CACHE_HOME");
  Log::set_sink(nullptr);
}
BENCHMARK_CAPTURE(BM_SceneEntryPicturesVsSteady, market_empty_cache, "MainSelection", "MarketScene",
                  true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_SceneEntryPicturesVsSteady, market_kept_cache, "MainSelection", "MarketScene",
                  false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

double process_cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](timeval t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The floor: a 1280 x 720 window of SDL's software renderer presenting one unchanged texture
// every 1/60 s for `seconds`; the processor seconds it took, its setup left out.
double present_unchanged_texture(double seconds) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return -1;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // as the game's software window
  SDL_Window* window = SDL_CreateWindow("floor", 0, 0, 1280, 720, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  double spent = -1;
  if (renderer) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1280, 720);
    std::vector<uint32_t> pixels(1280 * 720, 0xff8040c0u);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), 1280 * 4);
    const double start = process_cpu_seconds();
    const auto period = std::chrono::duration<double>(1.0 / 60);
    auto next = std::chrono::steady_clock::now();
    for (int i = 0; i < int(seconds * 60); ++i) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
      }
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      SDL_RenderPresent(renderer);
      next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
      std::this_thread::sleep_until(next);
    }
    spent = process_cpu_seconds() - start;
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
  }
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return spent;
}

// A scene at rest for 10 s (nobody touches it) in a window with the renderer the game picks by
// itself: the processor time of a 12 s run less that of a 2 s run (start-up and the scene's
// first pictures cancel out), beside the floor above. The selection is still: nothing moves
// and nothing is drawn again. The main menu has its idle motion (the chef breathing, the
// bunny hopping, the factory shaking, goods riding its belt): only those parts are drawn again.
void BM_WindowAtRestVsUnchangedTexture(benchmark::State& state, const char* scene_name) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const double rest = 10;
  auto play = [&](double seconds) {
    return bench::run_program(state, {"play", "--scene", scene_name, "--seconds",
                                      std::to_string(seconds), "--prefs", ":memory:"});
  };
  for (auto _ : state) {
    const double ours = play(rest + 2) - play(2);
    const double floor = present_unchanged_texture(rest);
    state.counters["ours_cpu_s"] = ours;
    state.counters["floor_cpu_s"] = floor;
    state.counters["ratio"] = floor > 0 ? ours / floor : 0;
  }
}
BENCHMARK_CAPTURE(BM_WindowAtRestVsUnchangedTexture, still_selection, "MainSelection")
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_WindowAtRestVsUnchangedTexture, menu_idle_motion, "MainMenu")
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
}  // namespace bw
