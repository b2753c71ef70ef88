// Plain shapes and texts placed in design-screen pixels ((0, 0) at the bottom left) and drawn
// into the viewport: what the frontend draws over the game (ads, the parental gate).
#pragma once

#include <string>

#include "frontend/letterbox.h"
#include "frontend/screen_painter.h"

namespace bw {

class DesignPainter {
 public:
  DesignPainter(ScreenPainter& renderer, const Viewport& viewport, ScreenSize design)
      : renderer_(renderer), viewport_(viewport), design_(design) {}

  void fill(float x, float y, float w, float h, Color c) {
    Vec2 top_left = screen_to_window(viewport_, design_, {x, y + h});
    renderer_.fill(top_left.x, top_left.y, w * viewport_.scale, h * viewport_.scale, c);
  }
  void text(const std::string& s, Vec2 at, float pixels, Color c) {
    renderer_.label(s, screen_to_window(viewport_, design_, at), pixels * viewport_.scale, c);
  }

 private:
  ScreenPainter& renderer_;
  const Viewport& viewport_;
  ScreenSize design_;
};

}  // namespace bw
