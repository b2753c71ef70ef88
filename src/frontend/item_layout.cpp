/*
 * Turns draw-list items into target pixels with plain arithmetic and no stored state, so the same
 * input gives the same layout. item_frame() does the basic conversion, and the picture, text and
 * particle functions work from the frame it returns. The box functions then bound turned frames in
 * whole pixels, rounding outwards, and masks_area() joins those boxes over a run of masks.
 */
#include "frontend/item_layout.h"

#include <algorithm>
#include <cmath>

#include "frontend/picture_geometry.h"

namespace bw {
namespace {

// A deterministic spread of 0..1 for particle number i.
float spread(int i) {
  // The fraction left of a large sine looks random but depends only on i, so a dot keeps its
  // distance factor from frame to frame.
  float x = std::sin(static_cast<float>(i) * 12.9898f) * 43758.5453f;
  return x - std::floor(x);
}

}  // namespace

ItemFrame item_frame(const DrawItem& item, const Viewport& v, ScreenSize design) {
  Vec2 c = screen_to_window(v, design, item.center);
  // The target's y runs down and frame angles are clockwise, so the rotation changes sign.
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
      // Spans are shares of the unit square, whose y rises: in a frame 100 pixels high, a y span
      // from 0 to 0.25 starts 75 pixels below the top and is 25 high.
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
  // For a frame 200 wide and 100 high, 10 letters give 30 pixels and 20 letters give 15. An empty
  // name counts as one letter, which avoids dividing by zero.
  return std::min(f.height * 0.3f,
                  f.width * 1.5f / static_cast<float>(std::max<size_t>(name_length, 1)));
}

ParticleLook particle_look(const DrawItem& item, const ItemFrame& f) {
  // Rejecting a zero duration first keeps the division below defined; at age equal to duration the
  // burst is already over.
  if (item.duration <= 0 || item.age < 0 || item.age >= item.duration) return {};
  const float t = item.age / item.duration;
  // In a frame 100 wide the dots shrink from 16 pixels towards 8, and never go below 2, while
  // their opacity falls evenly to nothing.
  return {true,
          t,
          std::max(2.0f, f.width * 0.16f * (1 - 0.5f * t)),
          {item.color.r, item.color.g, item.color.b, item.color.a * (1 - t)}};
}

Vec2 particle_dot(const ItemFrame& f, const ParticleLook& look, int i) {
  // Halfway through the burst the dots have gone 0.75 of their way.
  const float out = 1 - (1 - look.progress) * (1 - look.progress);  // fast, then slowing
  const float angle = radians(137.508f * static_cast<float>(i));
  const float distance = f.width * (0.35f + 0.65f * spread(i)) * out;
  return {f.cx + std::cos(angle) * distance, f.cy - std::sin(angle) * distance};
}

size_t mask_run_end(const DrawList& list, size_t first) {
  // `first` must be a valid index. If that item is not a mask the result is `first` itself, so a
  // loop that steps by it would not advance.
  const int back = list.items[first].mask_back;
  size_t end = first;
  while (end < list.items.size() && list.items[end].kind == DrawKind::mask &&
         list.items[end].mask_back == back)
    ++end;
  return end;
}

PixelBox turned_box(float cx, float cy, float width, float height, float angle, int margin) {
  // Absolute values make the extents right for any angle: 100 x 20 turned by 90 degrees has half
  // extents 10 and 50.
  const float c = std::abs(std::cos(radians(angle))), s = std::abs(std::sin(radians(angle)));
  const float half_w = (width * c + height * s) / 2, half_h = (width * s + height * c) / 2;
  const int x0 = static_cast<int>(std::floor(cx - half_w)) - margin,
            y0 = static_cast<int>(std::floor(cy - half_h)) - margin;
  return {x0, y0, static_cast<int>(std::ceil(cx + half_w)) + margin - x0,
          static_cast<int>(std::ceil(cy + half_h)) + margin - y0};
}

PixelBox box_union(const PixelBox& a, const PixelBox& b) {
  // An empty box may still sit at (0, 0); without these checks it would stretch the union to that
  // corner.
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.width, b.x + b.width) - x0,
          std::max(a.y + a.height, b.y + b.height) - y0};
}

PixelBox box_intersection(const PixelBox& a, const PixelBox& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width),
            y1 = std::min(a.y + a.height, b.y + b.height);
  // Boxes that only share an edge count as apart, so boxes_meet() is false for them.
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

bool boxes_meet(const PixelBox& a, const PixelBox& b) { return !box_intersection(a, b).empty(); }

PixelBox view_box(const Viewport& v) {
  return {static_cast<int>(v.x), static_cast<int>(v.y), static_cast<int>(v.width),
          static_cast<int>(v.height)};
}

PixelBox masks_area(const DrawList& list, size_t first, size_t end, const Viewport& v) {
  PixelBox area;
  for (size_t i = first; i < end; ++i) {
    const ItemFrame f = item_frame(list.items[i], v, list.screen);
    area = box_union(area, turned_box(f.cx, f.cy, f.width, f.height, f.angle, 1));
  }
  return area;
}

}  // namespace bw
