// Fitting the game's design screen into a window of any size: banners take strips of their
// own at the top and bottom, and the design screen is scaled to fit what is left, centred, with
// bars on the sides that are left over.
#pragma once

#include <span>
#include <vector>

#include "platform/local_ads.h"
#include "platform/math.h"
#include "platform/render.h"

namespace bw {

// The part of the window (pixels, (0, 0) at the top left) in which the design screen shows.
struct Viewport {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  float scale = 1;  // window pixels per design-screen pixel
  bool operator==(const Viewport&) const = default;
};

Viewport fit_viewport(int window_width, int window_height, ScreenSize design);

// A rectangle of the window, pixels, (0, 0) at the top left.
struct PixelRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

struct WindowLayout {
  Viewport view;                   // where the game shows
  std::vector<PixelRect> banners;  // one per banner on screen, in the same order
};

// The height of a banner strip in a window this high: a twelfth, from 32 to 90 pixels.
float banner_strip_height(int window_height);
// The game's view and the banners for a window: banners at the top share one strip, those at
// the bottom another; smart banners are as wide as the window, standard ones 7.8 times as wide
// as high, placed left, centred or right. The view never overlaps a strip.
WindowLayout layout_window(int window_width, int window_height, ScreenSize design,
                           std::span<const BannerOnScreen> banners);
// The same into `layout`, whose list of banners keeps its storage.
void layout_window(int window_width, int window_height, ScreenSize design,
                   std::span<const BannerOnScreen> banners, WindowLayout& layout);

// A window pixel to a design-screen pixel ((0, 0) at the bottom left) and back. Points in the
// bars map outside the design screen.
Vec2 window_to_screen(const Viewport& viewport, ScreenSize design, Vec2 window);
Vec2 screen_to_window(const Viewport& viewport, ScreenSize design, Vec2 screen);

}  // namespace bw
