/*
 * Draws the engine's current frame into a memory surface and moves images between pixel buffers
 * and PNG files. render_image builds the draw list, lays out the screen around any ads, and paints
 * scene, ads and parental gate in that order before copying the pixels out. read_png brings a
 * loaded file to the same tightly packed RGBA layout, so its result can be compared byte for byte
 * with a rendered image.
 */
#include "frontend/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <string_view>

#include "frontend/ads_screen.h"
#include "frontend/gate_screen.h"
#include "frontend/png_encoder.h"
#include "frontend/scene_renderer.h"
#include "platform/detail/draw_list.h"
#include "platform/whole_file.h"

namespace bw {

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Expects a surface with 4 bytes a pixel, as both callers create with SDL_PIXELFORMAT_RGBA32. Rows
// are copied one at a time because the surface's pitch may be larger than width * 4, while Image
// has no padding between rows.
Image copy_pixels(SDL_Surface* surface) {
  Image image{surface->w, surface->h, {}};
  image.rgba.resize(static_cast<size_t>(surface->w) * surface->h * 4);
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y)
    std::memcpy(
        image.rgba.data() + static_cast<size_t>(y) * surface->w * 4,
        static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
        static_cast<size_t>(surface->w) * 4);
  SDL_UnlockSurface(surface);
  return image;
}

}  // namespace

std::optional<Image> render_image(Engine& engine, const AssetManifest& assets,
                                  const std::string& font_dir, int width, int height,
                                  std::string& error) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    error = "the picture's size must be from 1 to 8192 pixels a side";
    return std::nullopt;
  }
  SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!target) {
    error = std::string("cannot make a picture: ") + SDL_GetError();
    return std::nullopt;
  }
  // Textures take their scale quality from this hint when they are created, so it has to be set
  // before the scene makes its first one; "1" is linear filtering.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  std::unique_ptr<SDL_Renderer, SurfaceDeleter> renderer(SDL_CreateSoftwareRenderer(target.get()));
  if (!renderer) {
    error = std::string("cannot draw a picture: ") + SDL_GetError();
    return std::nullopt;
  }
  Image image;
  {
    // Declared after the renderer, so that it is destroyed first: its textures belong to that
    // renderer, which in turn draws on target.
    SceneRenderer scene(renderer.get(), assets, font_dir, true);
    FullscreenAdTimer ad_timer(engine);
    AdsScreen ads(engine, scene, ad_timer);
    DrawList list;
    build_draw_list(engine, list);
    AdsWindowLayout window_layout;
    const WindowLayout& layout = window_layout.update(engine, width, height, list.screen);
    scene.draw(list, layout.view);
    ads.draw(window_layout, list.screen, engine.clock().real_time());
    draw_gate(engine, scene, layout.view, list.screen);
    // SDL may still be holding batched draw commands; presenting runs them, so the copy has to
    // come after it.
    SDL_RenderPresent(renderer.get());
    image = copy_pixels(target.get());
  }
  return image;
}

bool write_png(const Image& image, const std::string& path, std::string& error) {
  const std::vector<uint8_t> png = encode_png(image.width, image.height, image.rgba.data());
  if (png.empty()) {
    error = "cannot write " + path + ": out of memory";
    return false;
  }
  return write_whole_file(
      path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), error);
}

std::optional<Image> read_png(const std::string& path, std::string& error) {
  SurfacePtr loaded(IMG_Load(path.c_str()));
  if (!loaded) {
    error = "cannot read " + path + ": " + IMG_GetError();
    return std::nullopt;
  }
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) {
    error = "cannot read " + path + ": " + SDL_GetError();
    return std::nullopt;
  }
  return copy_pixels(rgba.get());
}

}  // namespace bw
