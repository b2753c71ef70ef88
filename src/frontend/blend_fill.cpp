#include "frontend/blend_fill.h"

#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace bw {

bool blend_fill_fits(const SDL_Surface& surface) {
  const SDL_PixelFormat& f = *surface.format;
  return f.BytesPerPixel == 4 && f.Rmask == 0x00FF0000 && f.Gmask == 0x0000FF00 &&
         f.Bmask == 0x000000FF && f.Amask == 0;
}

namespace {

// x / 255 for every x up to 255 * 255, without a division.
inline uint32_t by_255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

uint32_t blend_pixel(uint32_t d, uint32_t keep, uint32_t pr, uint32_t pg, uint32_t pb) {
  const uint32_t dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
  // The unused top byte is written as zero, as SDL writes it.
  return ((by_255(dr * keep) + pr) << 16) | ((by_255(dg * keep) + pg) << 8) |
         (by_255(db * keep) + pb);
}

}  // namespace

void blend_fill(SDL_Surface& surface, const SDL_Rect& rect, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  const uint32_t keep = 255u - a;
  const uint32_t pr = r * a / 255u, pg = g * a / 255u, pb = b * a / 255u;
#ifdef __SSE2__
  // Four pixels at a time in 16-bit lanes: blue, green, red and the unused byte (kept 0).
  const __m128i keeps = _mm_setr_epi16(keep, keep, keep, 0, keep, keep, keep, 0);
  const __m128i adds = _mm_setr_epi16(pb, pg, pr, 0, pb, pg, pr, 0);
  const __m128i one = _mm_set1_epi16(1), zero = _mm_setzero_si128();
  auto half = [&](__m128i bytes) {
    const __m128i x = _mm_mullo_epi16(bytes, keeps);
    const __m128i q = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
    return _mm_add_epi16(q, adds);
  };
#endif
  auto* row = static_cast<uint8_t*>(surface.pixels) + rect.y * surface.pitch + rect.x * 4;
  for (int y = 0; y < rect.h; ++y, row += surface.pitch) {
    auto* px = reinterpret_cast<uint32_t*>(row);
    int x = 0;
#ifdef __SSE2__
    for (; x + 4 <= rect.w; x += 4) {
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + x));
      const __m128i out =
          _mm_packus_epi16(half(_mm_unpacklo_epi8(d, zero)), half(_mm_unpackhi_epi8(d, zero)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(px + x), out);
    }
#endif
    for (; x < rect.w; ++x) px[x] = blend_pixel(px[x], keep, pr, pg, pb);
  }
}

}  // namespace bw
