/*
 * Checks blend_fill against SDL's own software renderer, byte for byte. Two surfaces of equal
 * noise get the same fill, one from each side, and their whole buffers must then match. A second
 * test pins the surface formats that blend_fill_fits refuses.
 */
#include "frontend/blend_fill.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

namespace bw {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A window-like surface (no alpha channel) of noise, the unused top byte included.
Surface noise(uint32_t seed) {
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, 61, 23, 32, SDL_PIXELFORMAT_RGB888));
  std::mt19937 random(seed);
  auto* bytes = static_cast<uint8_t*>(s->pixels);
  // Counts by pitch, not width, so any row padding holds equal bytes too and the later memcmp can
  // span it.
  for (int i = 0; i < s->pitch * s->h; ++i) bytes[i] = static_cast<uint8_t>(random());
  return s;
}

struct Fill {
  SDL_Rect rect;
  Uint8 r, g, b, a;
};

// Each fill gives the very pixels SDL's software renderer gives for it.
TEST(BlendFillTest, GivesTheSoftwareRenderersPixels) {
  // Alphas run from 1 to 254; {60, 22, 1, 1} is the last pixel of the 61x23 surface.
  const Fill fills[] = {
      {{0, 0, 61, 23}, 0, 0, 0, 1},
      {{0, 0, 61, 23}, 20, 10, 40, 128},
      {{3, 5, 17, 9}, 255, 255, 255, 254},
      {{60, 22, 1, 1}, 200, 100, 50, 77},
      {{1, 1, 59, 2}, 255, 0, 128, 255 - 128},
      {{7, 0, 30, 23}, 13, 250, 99, 3},
  };
  uint32_t seed = 1;
  for (const Fill& f : fills) {
    SCOPED_TRACE(testing::Message()
                 << "fill at " << f.rect.x << "," << f.rect.y << " alpha " << int(f.a));
    Surface theirs = noise(seed), ours = noise(seed);
    ++seed;
    // Declared after the surfaces, so it is destroyed before the one it draws into.
    std::unique_ptr<SDL_Renderer, SurfaceDeleter> renderer(
        SDL_CreateSoftwareRenderer(theirs.get()));
    ASSERT_TRUE(renderer);
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer.get(), f.r, f.g, f.b, f.a);
    SDL_RenderFillRect(renderer.get(), &f.rect);
    // SDL may queue draw commands; without the flush the pixels could still be unfilled when
    // compared.
    SDL_RenderFlush(renderer.get());

    ASSERT_TRUE(blend_fill_fits(*ours));
    blend_fill(*ours, f.rect, f.r, f.g, f.b, f.a);
    // Covers bytes outside the rectangle as well, so a stray write fails.
    EXPECT_EQ(std::memcmp(theirs->pixels, ours->pixels, theirs->pitch * theirs->h), 0);
  }
}

TEST(BlendFillTest, FitsOnlyAWindowsKindOfSurface) {
  Surface with_alpha(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
  Surface swapped(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_BGR888));
  Surface narrow(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 16, SDL_PIXELFORMAT_RGB565));
  EXPECT_FALSE(blend_fill_fits(*with_alpha));
  EXPECT_FALSE(blend_fill_fits(*swapped));
  EXPECT_FALSE(blend_fill_fits(*narrow));
}

}  // namespace
}  // namespace bw
