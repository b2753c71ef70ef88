/*
 * Divides a window between banner strips and the game's view, and converts points between window
 * and design-screen pixels. layout_window() reserves a strip at an edge only when a banner sits
 * there and hands the height left over to fit_in(), which fit_viewport() calls with the whole
 * window. Both conversions depend on the scale and offset of the resulting Viewport, so a point
 * must be converted with the viewport its picture was drawn with.
 */
#include "frontend/letterbox.h"

#include <algorithm>
#include <cmath>

namespace bw {

namespace {

constexpr float kStandardBannerAspect = 468.0f / 60.0f;

bool at_top(AdPosition p) {
  return p == AdPosition::top || p == AdPosition::top_left || p == AdPosition::top_right;
}

// The design screen fitted into `area_width` x `area_height` pixels from (left, top).
Viewport fit_in(float left, float top, float area_width, float area_height, ScreenSize design) {
  Viewport v;
  // An empty area or design yields the default viewport: no size, but scale 1, so
  // window_to_screen() can still divide by it.
  if (area_width <= 0 || area_height <= 0 || design.width <= 0 || design.height <= 0) return v;
  // The smaller ratio lets both sides fit: a 1024 x 768 design in 1920 x 1080 gets min(1.875,
  // 1.406), a view of 1440 x 1080 with bars of 240 pixels left and right.
  v.scale = std::min(area_width / static_cast<float>(design.width),
                     area_height / static_cast<float>(design.height));
  v.width = std::round(static_cast<float>(design.width) * v.scale);
  v.height = std::round(static_cast<float>(design.height) * v.scale);
  // Whole-pixel bars keep the picture on the pixel grid.
  v.x = left + std::floor((area_width - v.width) / 2);
  v.y = top + std::floor((area_height - v.height) / 2);
  return v;
}

}  // namespace

Viewport fit_viewport(int window_width, int window_height, ScreenSize design) {
  return fit_in(0, 0, static_cast<float>(window_width), static_cast<float>(window_height), design);
}

float banner_strip_height(int window_height) {
  return std::clamp(std::round(static_cast<float>(window_height) / 12), 32.0f, 90.0f);
}

WindowLayout layout_window(int window_width, int window_height, ScreenSize design,
                           std::span<const BannerOnScreen> banners) {
  WindowLayout layout;
  layout_window(window_width, window_height, design, banners, layout);
  return layout;
}

void layout_window(int window_width, int window_height, ScreenSize design,
                   std::span<const BannerOnScreen> banners, WindowLayout& layout) {
  layout.banners.clear();
  const float w = static_cast<float>(window_width), h = static_cast<float>(window_height);
  // The quarter cap takes over in windows under 128 pixels high: at 100 the strip is 25 instead of
  // 32, so two strips still leave half the height.
  const float strip = std::min(banner_strip_height(window_height), h / 4);
  bool top = false, bottom = false;
  for (const BannerOnScreen& b : banners) {
    const bool up = at_top(b.position);
    (up ? top : bottom) = true;
    // At a window height of 600 the strip is 50 high and a standard banner 390 wide, or the
    // window's width if that is less.
    float bw = b.size == AdSize::smart ? w : std::min(w, std::round(strip * kStandardBannerAspect));
    float x = std::floor((w - bw) / 2);
    if (b.position == AdPosition::top_left || b.position == AdPosition::bottom_left) x = 0;
    if (b.position == AdPosition::top_right || b.position == AdPosition::bottom_right) x = w - bw;
    layout.banners.push_back({x, up ? 0 : h - strip, bw, strip});
  }
  const float above = top ? strip : 0, below = bottom ? strip : 0;
  layout.view = fit_in(0, above, w, h - above - below, design);
}

Vec2 window_to_screen(const Viewport& v, ScreenSize design, Vec2 window) {
  // Window y grows downward and design y upward, so the view's top edge maps to design.height.
  return {(window.x - v.x) / v.scale,
          static_cast<float>(design.height) - (window.y - v.y) / v.scale};
}

Vec2 screen_to_window(const Viewport& v, ScreenSize design, Vec2 screen) {
  return {v.x + screen.x * v.scale, v.y + (static_cast<float>(design.height) - screen.y) * v.scale};
}

}  // namespace bw
