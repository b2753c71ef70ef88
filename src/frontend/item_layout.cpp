#include "frontend/item_layout.h"

#include <algorithm>
#include <cmath>

#include "frontend/picture_geometry.h"

namespace bw {
namespace {

// A deterministic spread of 0..1 for particle number i.
float spread(int i) {
  float x = std::sin(static_cast<float>(i) * 12.9898f) * 43758.5453f;
  return x - std::floor(x);
}

}  // namespace

ItemFrame item_frame(const DrawItem& item, const Viewport& v, ScreenSize design) {
  Vec2 c = screen_to_window(v, design, item.center);
  return {c.x, c.y, item.size.x * v.scale, item.size.y * v.scale, -item.rotation};
}

int picture_pieces(const DrawItem& item, const ItemFrame& f, float x0, float y0, float x1, float y1,
                   std::array<PicturePiece, 4>& out) {
  std::array<WrapSpan, 2> xs, ys;
  const int nx = wrap_spans(item.texture_offset.x, item.flip_x, x0, x1, xs);
  // Texture rows run from the top: the coordinate falls as the picture's y rises.
  const int ny = wrap_spans(-item.texture_offset.y, !item.flip_y, y0, y1, ys);
  const float left = f.cx - f.width / 2, top = f.cy - f.height / 2;
  int n = 0;
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j) {
      const WrapSpan& a = xs[i];
      const WrapSpan& b = ys[j];
      // The piece's top shows the span's upper end.
      out[n++] = {left + a.from * f.width,
                  top + (1 - b.to) * f.height,
                  (a.to - a.from) * f.width,
                  (b.to - b.from) * f.height,
                  a.tex_from,
                  b.tex_to,
                  a.tex_to,
                  b.tex_from};
    }
  return n;
}

float placeholder_text_pixels(const ItemFrame& f, size_t name_length) {
  return std::min(f.height * 0.3f,
                  f.width * 1.5f / static_cast<float>(std::max<size_t>(name_length, 1)));
}

ParticleLook particle_look(const DrawItem& item, const ItemFrame& f) {
  if (item.duration <= 0 || item.age < 0 || item.age >= item.duration) return {};
  const float t = item.age / item.duration;
  return {true,
          t,
          std::max(2.0f, f.width * 0.16f * (1 - 0.5f * t)),
          {item.color.r, item.color.g, item.color.b, item.color.a * (1 - t)}};
}

Vec2 particle_dot(const ItemFrame& f, const ParticleLook& look, int i) {
  const float out = 1 - (1 - look.progress) * (1 - look.progress);  // fast, then slowing
  const float angle = radians(137.508f * static_cast<float>(i));
  const float distance = f.width * (0.35f + 0.65f * spread(i)) * out;
  return {f.cx + std::cos(angle) * distance, f.cy - std::sin(angle) * distance};
}

size_t mask_run_end(const DrawList& list, size_t first) {
  const int back = list.items[first].mask_back;
  size_t end = first;
  while (end < list.items.size() && list.items[end].kind == DrawKind::mask &&
         list.items[end].mask_back == back)
    ++end;
  return end;
}

PixelBox masks_area(const DrawList& list, size_t first, size_t end, const Viewport& v) {
  float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  for (size_t i = first; i < end; ++i) {
    const ItemFrame f = item_frame(list.items[i], v, list.screen);
    const float c = std::abs(std::cos(radians(f.angle))), s = std::abs(std::sin(radians(f.angle)));
    const float half_w = (f.width * c + f.height * s) / 2,
                half_h = (f.width * s + f.height * c) / 2;
    left = std::min(left, f.cx - half_w);
    right = std::max(right, f.cx + half_w);
    top = std::min(top, f.cy - half_h);
    bottom = std::max(bottom, f.cy + half_h);
  }
  const int x0 = static_cast<int>(std::floor(left)) - 1, y0 = static_cast<int>(std::floor(top)) - 1;
  return {x0, y0, static_cast<int>(std::ceil(right)) + 1 - x0,
          static_cast<int>(std::ceil(bottom)) + 1 - y0};
}

}  // namespace bw
