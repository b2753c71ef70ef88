#include "frontend/picture_geometry.h"

#include <algorithm>
#include <cmath>

namespace bw {
namespace {

// Where a ray from `c` along angle `degrees` leaves the unit square.
Vec2 square_exit(Vec2 c, float angle_degrees) {
  float dx = std::cos(radians(angle_degrees)), dy = std::sin(radians(angle_degrees));
  float t = 1e9f;
  if (dx > 1e-6f) t = std::min(t, (1 - c.x) / dx);
  if (dx < -1e-6f) t = std::min(t, -c.x / dx);
  if (dy > 1e-6f) t = std::min(t, (1 - c.y) / dy);
  if (dy < -1e-6f) t = std::min(t, -c.y / dy);
  return {std::clamp(c.x + dx * t, 0.0f, 1.0f), std::clamp(c.y + dy * t, 0.0f, 1.0f)};
}

float positive_degrees(float a) {
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360 : a;
}

FillPolygon rectangle(float x0, float y0, float x1, float y1) {
  FillPolygon p;
  p.points = {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}};
  p.count = 4;
  p.is_rectangle = true;
  return p;
}

// A clockwise sweep of `sweep` degrees about `c`, starting at angle `start`, cut to the square:
// the centre, the start's exit point, the corners passed, the end's exit point.
FillPolygon sector(Vec2 c, float start, float sweep) {
  FillPolygon p;
  p.points[p.count++] = c;
  p.points[p.count++] = square_exit(c, start);
  std::array<std::pair<float, Vec2>, 4> corners;
  int n = 0;
  for (Vec2 k : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
    if (k == c) continue;
    float angle = degrees(std::atan2(k.y - c.y, k.x - c.x));
    float passed = positive_degrees(start - angle);  // clockwise distance from the start
    if (passed > 1e-3f && passed < sweep - 1e-3f) corners[n++] = {passed, k};
  }
  // In sweep order; a hand-written insertion sort of at most four keeps the compiler's bounds
  // checks quiet.
  for (int i = 1; i < n; ++i)
    for (int j = i; j > 0 && corners[j - 1].first > corners[j].first; --j)
      std::swap(corners[j - 1], corners[j]);
  for (int i = 0; i < n; ++i) p.points[p.count++] = corners[i].second;
  p.points[p.count++] = square_exit(c, start - sweep);
  return p;
}

}  // namespace

FillPolygon fill_polygon(FillMethod method, int origin, float amount) {
  if (!(amount > 0)) return {};
  amount = std::min(amount, 1.0f);
  origin = ((origin % 4) + 4) % 4;
  switch (method) {
    case FillMethod::Horizontal:
      return origin % 2 == 0 ? rectangle(0, 0, amount, 1) : rectangle(1 - amount, 0, 1, 1);
    case FillMethod::Vertical:
      return origin % 2 == 0 ? rectangle(0, 0, 1, amount) : rectangle(0, 1 - amount, 1, 1);
    case FillMethod::Radial90: {
      static constexpr Vec2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      return sector(kCorner[origin], 90.0f - 90.0f * origin, 90 * amount);
    }
    case FillMethod::Radial180: {
      static constexpr Vec2 kEdge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      return sector(kEdge[origin], 180.0f - 90.0f * origin, 180 * amount);
    }
    case FillMethod::Radial360:
      return sector({0.5f, 0.5f}, -90.0f + 90.0f * origin, 360 * amount);
  }
  return {};
}

int wrap_spans(float offset, bool flip, float lo, float hi, std::array<WrapSpan, 2>& out) {
  if (!(hi > lo)) return 0;
  float s = offset - std::floor(offset);
  if (!(s >= 0 && s < 1)) s = 0;  // NaN or rounding up to 1
  // The texture coordinate over the whole side, before wrapping.
  auto tex = [&](float p) { return (flip ? 1 - p : p) + s; };
  // The side breaks where the coordinate passes 1.
  float cut = flip ? s : 1 - s;
  int n = 0;
  auto add = [&](float a, float b, float shift) {
    a = std::max(a, lo);
    b = std::min(b, hi);
    if (b - a <= 1e-6f) return;
    out[n++] = {a, b, tex(a) - shift, tex(b) - shift};
  };
  if (s == 0) {
    add(0, 1, 0);
  } else if (flip) {
    add(0, cut, 1);  // coordinates from 1 + s down to 1, wrapped to s .. 0
    add(cut, 1, 0);
  } else {
    add(0, cut, 0);
    add(cut, 1, 1);
  }
  return n;
}

}  // namespace bw
