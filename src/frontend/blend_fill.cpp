#include "frontend/blend_fill.h"

#include <cstdint>

namespace bw {

bool blend_fill_fits(const SDL_Surface& surface) {
  const SDL_PixelFormat& f = *surface.format;
  return f.BytesPerPixel == 4 && f.Rmask == 0x00FF0000 && f.Gmask == 0x0000FF00 &&
         f.Bmask == 0x000000FF && f.Amask == 0;
}

void blend_fill(SDL_Surface& surface, const SDL_Rect& rect, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  const uint32_t keep = 255u - a;
  const uint32_t pr = r * a / 255u, pg = g * a / 255u, pb = b * a / 255u;
  auto* row = static_cast<uint8_t*>(surface.pixels) + rect.y * surface.pitch + rect.x * 4;
  for (int y = 0; y < rect.h; ++y, row += surface.pitch) {
    auto* px = reinterpret_cast<uint32_t*>(row);
    for (int x = 0; x < rect.w; ++x) {
      const uint32_t d = px[x];
      const uint32_t dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
      // The unused top byte is written as zero, as SDL writes it.
      px[x] = ((dr * keep / 255u + pr) << 16) | ((dg * keep / 255u + pg) << 8) |
              (db * keep / 255u + pb);
    }
  }
}

}  // namespace bw
