// A window's picture of the busiest scene (the market, customers at the stall), and of the
// final scene (its bites are sprite masks), drawn by the frontend with SDL's software renderer
// at 1280 x 720, beside a trivial renderer: the same draw list, each item one unscaled copy of
// a ready texture of its size, nothing else.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/classes.h"
#include "app/runner.h"
#include "frontend/letterbox.h"
#include "frontend/scene_renderer.h"
#include "paired.h"
#include "platform/detail/asset_manifest.h"
#include "platform/detail/draw_list.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace bw {
namespace {

void BM_WindowPictureVsTrivialRenderer(benchmark::State& state, const char* scene_name) {
  register_all_classes();
  Log::set_capture(false);
  Log::set_sink([](const LogEntry&) {});
  std::vector<std::string> errors;
  const AssetManifest assets = load_asset_manifests(default_asset_dir(), errors);
  apply_asset_manifest(assets);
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

}  // namespace
}  // namespace bw
