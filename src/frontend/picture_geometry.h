// The geometry of drawing a picture: which part of a filled UI image shows, and how a picture
// with a texture offset wraps around. Everything is in the picture's unit square, (0, 0) at its
// bottom left and (1, 1) at its top right.
#pragma once

#include <array>

#include "platform/math.h"
#include "platform/render.h"

namespace bw {

// The visible part of a filled image: a polygon to fan out from its first point. Horizontal
// fills grow from the left (origin 0) or right (1); vertical from the bottom (0) or top (1).
// Radial fills sweep clockwise: Radial90 about a corner (origin 0 bottom left, 1 top left,
// 2 top right, 3 bottom right), Radial180 about an edge's middle (0 bottom, 1 left, 2 top,
// 3 right), Radial360 about the centre, starting toward an edge (0 bottom, 1 right, 2 top,
// 3 left). An amount of 0 shows nothing (count 0).
struct FillPolygon {
  std::array<Vec2, 8> points;
  int count = 0;
  bool is_rectangle = false;  // the four points are an axis-aligned rectangle
};
FillPolygon fill_polygon(FillMethod method, int origin, float amount);

// One stretch of a picture's side and the stretch of the texture it shows, in texture
// coordinates (0 to 1; `tex_from` above `tex_to` shows it mirrored).
struct WrapSpan {
  float from = 0, to = 1;
  float tex_from = 0, tex_to = 1;
};

// The stretches of the side [lo, hi] when the texture coordinate at p is (flip ? 1 - p : p)
// plus `offset`, wrapped into 0..1: at most two. Returns how many were written.
int wrap_spans(float offset, bool flip, float lo, float hi, std::array<WrapSpan, 2>& out);

}  // namespace bw
