#include "frontend/letterbox.h"

#include <algorithm>
#include <cmath>

namespace bw {

Viewport fit_viewport(int window_width, int window_height, ScreenSize design) {
  Viewport v;
  if (window_width <= 0 || window_height <= 0 || design.width <= 0 || design.height <= 0) return v;
  v.scale = std::min(static_cast<float>(window_width) / static_cast<float>(design.width),
                     static_cast<float>(window_height) / static_cast<float>(design.height));
  v.width = std::round(static_cast<float>(design.width) * v.scale);
  v.height = std::round(static_cast<float>(design.height) * v.scale);
  // Whole-pixel bars keep the picture on the pixel grid.
  v.x = std::floor((static_cast<float>(window_width) - v.width) / 2);
  v.y = std::floor((static_cast<float>(window_height) - v.height) / 2);
  return v;
}

Vec2 window_to_screen(const Viewport& v, ScreenSize design, Vec2 window) {
  return {(window.x - v.x) / v.scale,
          static_cast<float>(design.height) - (window.y - v.y) / v.scale};
}

Vec2 screen_to_window(const Viewport& v, ScreenSize design, Vec2 screen) {
  return {v.x + screen.x * v.scale, v.y + (static_cast<float>(design.height) - screen.y) * v.scale};
}

}  // namespace bw
