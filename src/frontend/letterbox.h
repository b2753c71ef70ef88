// Fitting the game's design screen into a window of any size: scaled to fit, centred, with
// bars on the sides that are left over.
#pragma once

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
};

Viewport fit_viewport(int window_width, int window_height, ScreenSize design);

// A window pixel to a design-screen pixel ((0, 0) at the bottom left) and back. Points in the
// bars map outside the design screen.
Vec2 window_to_screen(const Viewport& viewport, ScreenSize design, Vec2 window);
Vec2 screen_to_window(const Viewport& viewport, ScreenSize design, Vec2 screen);

}  // namespace bw
