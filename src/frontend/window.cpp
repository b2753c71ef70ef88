#include "frontend/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "frontend/ads_screen.h"
#include "frontend/gate_screen.h"
#include "frontend/mixer_output.h"
#include "frontend/pointer_bridge.h"
#include "frontend/scene_renderer.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/detail/draw_list.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/particles.h"

namespace bw {

namespace {

bool has_env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

struct SdlVideo {
  bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  ~SdlVideo() {
    if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last one out also lets SDL free what it holds outside its subsystems.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
};

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// Hooks the engine's services up to the window for as long as it is open.
class ServiceHookup {
 public:
  ServiceHookup(Engine& engine, AudioOutput* audio) : engine_(engine) {
    engine.service<Audio>().set_output(audio);
    engine.service<Audio>().set_recording(false);  // nobody reads them, the list would grow
    engine.service<App>().set_url_opener([](const std::string& address) {
      if (SDL_OpenURL(address.c_str()) != 0)
        Log::warning("cannot open " + address + ": " + SDL_GetError());
    });
  }
  ~ServiceHookup() {
    engine_.service<Audio>().set_output(nullptr);
    engine_.service<App>().set_url_opener(nullptr);
  }
  ServiceHookup(const ServiceHookup&) = delete;
  ServiceHookup& operator=(const ServiceHookup&) = delete;

 private:
  Engine& engine_;
};

void toggle_fullscreen(SDL_Window* window) {
  bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

SDL_Renderer* make_renderer(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool software = driver && SDL_strcasecmp(driver, "software") == 0;
  if (!software)
    if (SDL_Renderer* r =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC))
      return r;
  // Shown through OpenGL, the software renderer's surface costs more than the drawing.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

bool display_available() {
  if (!has_env("DISPLAY") && !has_env("WAYLAND_DISPLAY")) return false;
  SdlVideo video;
  return video.ok;
}

int run_window(Engine& engine, const AssetManifest& assets, const WindowOptions& options,
               const std::function<void()>& before_frame) {
  SdlVideo video;
  if (!video.ok) {
    Log::error(std::string("cannot start the video system: ") + SDL_GetError());
    return 1;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                 (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  std::unique_ptr<SDL_Window, WindowDeleter> window(
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       options.width, options.height, flags));
  if (!window) {
    Log::error(std::string("cannot open a window: ") + SDL_GetError());
    return 1;
  }
  std::unique_ptr<SDL_Renderer, WindowDeleter> renderer(make_renderer(window.get()));
  if (!renderer) {
    Log::error(std::string("cannot draw in the window: ") + SDL_GetError());
    return 1;
  }

  std::unique_ptr<MixerOutput> mixer = MixerOutput::open(assets);
  ServiceHookup hookup(engine, mixer.get());
  SceneRenderer scene(renderer.get(), assets, options.font_dir);
  FullscreenAdTimer ad_timer(engine);
  AdsScreen ads(engine, scene, ad_timer);
  PointerBridge pointer(engine.service<Input>());
  App& app = engine.service<App>();
  engine.config().real_clock = true;

  DrawList list;
  const double step = engine.clock().step();
  const Uint64 ticks_per_second = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  double real_time = engine.clock().real_time();
  bool cursor_shown = true;
  bool running = true;
  AdsWindowLayout window_layout;
  while (running) {
    int out_w = 0, out_h = 0, win_w = 0, win_h = 0;
    SDL_GetRendererOutputSize(renderer.get(), &out_w, &out_h);
    SDL_GetWindowSize(window.get(), &win_w, &win_h);
    const ScreenSize design = screen_size();
    const WindowLayout& layout = window_layout.update(engine, out_w, out_h, design);
    const Viewport& viewport = layout.view;
    pointer.set_view(viewport, design, win_w > 0 ? static_cast<float>(out_w) / win_w : 1.0f);

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running = false;
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
        toggle_fullscreen(window.get());
      Vec2 press;
      // A full-screen ad takes the presses; moves and releases still reach the game.
      if (fullscreen_ad_showing(engine) && pointer.press_point(e, win_w, win_h, press)) {
        ad_timer.takes_press(press, real_time);
        continue;
      }
      pointer.handle(e, win_w, win_h);
    }

    Uint64 now = SDL_GetPerformanceCounter();
    double elapsed =
        std::min(static_cast<double>(now - last) / ticks_per_second, Engine::kMaxRealElapsed);
    last = now;
    real_time += elapsed;
    engine.run_real_time(elapsed, before_frame, options.after_frame);
    if (auto* particles = engine.find_service<Particles>()) particles->clear_played();
    if (options.seconds && engine.clock().platform_time() + 1e-9 >= *options.seconds)
      running = false;

    if (app.cursor_visible() != cursor_shown) {
      cursor_shown = app.cursor_visible();
      SDL_ShowCursor(cursor_shown ? SDL_ENABLE : SDL_DISABLE);
    }
    build_draw_list(engine, list);
    scene.draw(list, viewport);
    ads.draw(layout, design, real_time);
    draw_gate(engine, scene, viewport, design);
    scene.end_frame();
    SDL_RenderPresent(renderer.get());
    // Without vsync (a software renderer, some virtual displays) the loop would spin.
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticks_per_second;
    if (spent < step / 2) SDL_Delay(static_cast<Uint32>((step / 2 - spent) * 1000));
  }
  return 0;
}

}  // namespace bw
