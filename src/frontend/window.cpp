#include "frontend/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "frontend/ads_screen.h"
#include "frontend/frame_times.h"
#include "frontend/gate_screen.h"
#include "frontend/kept_picture.h"
#include "frontend/mixer_output.h"
#include "frontend/picture_update.h"
#include "frontend/pointer_bridge.h"
#include "frontend/scene_preparer.h"
#include "frontend/scene_renderer.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/detail/draw_list.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/particles.h"
#include "platform/scene.h"

namespace bw {

namespace {

// A variable that is set but empty counts as missing.
bool has_env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// Holds the video and event subsystems for a scope. SDL counts their users, so a nested holder, or
// another part that started them, keeps them running when this one ends.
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
  // The audio service must let go of the output before the mixer is destroyed; `run_window`
  // ensures this by declaring the mixer first.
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
  // The desktop flag shares a bit with plain fullscreen, so either mode counts as full here and is
  // switched off.
  bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// True when the renderer draws through OpenGL that a processor rasterises (Mesa's llvmpipe or
// softpipe, as on many virtual machines): SDL's own software renderer is then far cheaper.
bool rasterised_in_software(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || SDL_strncmp(info.name, "opengl", 6) != 0)
    return false;
  // The renderer's context is current; GL_RENDERER names the rasteriser.
  using GetString = const unsigned char* (*)(unsigned);
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned kGlRenderer = 0x1F01;
  const char* name = get_string ? reinterpret_cast<const char*>(get_string(kGlRenderer)) : nullptr;
  return name && (SDL_strstr(name, "llvmpipe") || SDL_strstr(name, "softpipe"));
}

// Shows the picture drawn on the screen. Drawn in areas (the software renderer, into the
// window's surface), only those areas are handed to the display.
void present(SDL_Renderer* renderer, SDL_Window* window, PictureUpdate::Drawn drawn,
             const std::vector<PixelBox>& areas, std::vector<SDL_Rect>& rects) {
  if (drawn != PictureUpdate::Drawn::areas) return SDL_RenderPresent(renderer);
  SDL_RenderFlush(renderer);
  rects.clear();
  for (const PixelBox& a : areas) rects.push_back({a.x, a.y, a.width, a.height});
  if (!rects.empty())
    SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
}

SDL_Renderer* make_renderer(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool software = driver && SDL_strcasecmp(driver, "software") == 0;
  if (!software) {
    if (SDL_Renderer* r =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) {
      // A render driver asked for by name is kept whatever draws it.
      if (driver || !rasterised_in_software(r)) return r;
      SDL_DestroyRenderer(r);
    }
  }
  // Shown through OpenGL, the software renderer's surface costs more than the drawing.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

bool display_available() {
  if (!has_env("DISPLAY") && !has_env("WAYLAND_DISPLAY")) return false;
  // Starts the video system just to see whether it works, and stops it again on return.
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
  ScenePreparer preparer(engine.config(), options.scenes_after, [&](const std::string& clip) {
    if (mixer) mixer->prepare(clip);
  });
  {
    // Start-up, before the game's first picture: that picture's rasters and its first frame's
    // sounds are made now, and the first present's set-up is done on a black picture.
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer.get(), &out_w, &out_h);
    preparer.prepare_now(engine.scenes().active_name(), out_w, out_h, scene.sprites());
    if (mixer) {
      mixer->wait_prepared();
      mixer->prepare_all();  // the rest while the game plays
    }
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer.get());
    SDL_RenderPresent(renderer.get());
  }

  DrawList list;
  // A picture that changed in a few places is drawn again only there, over the last one. SDL's
  // software renderer draws into the window's surface, which keeps its pixels after a present;
  // accelerated renderers may hand back any buffer, so they draw into a texture kept for it.
  PictureUpdate picture(scene);
  const bool software = scene.draws_on_window_surface();
  KeptPicture kept(renderer.get());
  std::vector<SDL_Rect> shown_rects;
  uint64_t scenes_shown = 0;  // the scene loads whose first picture has been drawn
  const double step = engine.clock().step();
  const Uint64 ticks_per_second = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  double real_time = engine.clock().real_time();
  bool cursor_shown = true;
  bool running = true;
  AdsWindowLayout window_layout;
  FrameTimes frame_times;
  while (running) {
    frame_times.round_begins();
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
      if (e.type == SDL_WINDOWEVENT) picture.forget();  // shown again, resized, moved
      if (e.type == SDL_RENDER_TARGETS_RESET) kept.lost();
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
    window_layout.update(engine, out_w, out_h, design);  // a banner these frames asked for
    if (auto* particles = engine.find_service<Particles>()) particles->clear_played();
    if (options.seconds && engine.clock().platform_time() + 1e-9 >= *options.seconds)
      running = false;

    if (app.cursor_visible() != cursor_shown) {
      cursor_shown = app.cursor_visible();
      SDL_ShowCursor(cursor_shown ? SDL_ENABLE : SDL_DISABLE);
    }
    build_draw_list(engine, list);
    const PictureCheck::Screen on_screen{window_layout, out_w, out_h,
                                         fullscreen_ad_showing(engine) || gate_showing(engine)};
    const bool new_scene = engine.scenes().loads() != scenes_shown;
    bool fresh = false;
    const bool into_kept = !software && kept.begin(out_w, out_h, fresh);
    if (fresh) picture.forget();
    const PictureUpdate::Drawn drawn =
        picture.update(list, on_screen, viewport, new_scene, software || into_kept);
    const bool draw = drawn != PictureUpdate::Drawn::nothing;
    if (draw) scenes_shown = engine.scenes().loads();
    if (drawn == PictureUpdate::Drawn::whole) {
      ads.draw(window_layout, design, real_time);
      draw_gate(engine, scene, viewport, design);
    }
    if (draw) scene.end_frame();
    if (into_kept)
      kept.end(draw);
    else if (draw)
      present(renderer.get(), window.get(), drawn, picture.areas(), shown_rects);
    // Without vsync (a software renderer, some virtual displays, or nothing presented) the loop
    // would spin; with the picture unchanged it sleeps to the next frame.
    const double wait = draw ? step / 2 : step;
    auto spent_since = [&](Uint64 start) {
      return static_cast<double>(SDL_GetPerformanceCounter() - start) / ticks_per_second;
    };
    // The scenes that may come next are prepared in frames with time to spare.
    if (spent_since(now) < wait / 2)
      preparer.step(engine.scenes().active_name(), viewport, scene.sprites());
    if (draw) frame_times.picture_drawn(engine.scenes().active_name());
    double spent = spent_since(now);
    if (spent < wait) SDL_Delay(static_cast<Uint32>((wait - spent) * 1000));
  }
  return 0;
}

}  // namespace bw
