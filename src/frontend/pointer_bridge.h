// Mouse and touch events of the window to the engine's input, in design-screen pixels.
#pragma once

#include "frontend/finger_table.h"
#include "frontend/letterbox.h"
#include "platform/input.h"

union SDL_Event;

namespace bw {

class PointerBridge {
 public:
  explicit PointerBridge(Input& input) : input_(input) {}

  // Where the design screen shows: the viewport in output pixels, and output pixels per window
  // point (above 1 on high-density screens).
  void set_view(const Viewport& viewport, ScreenSize design, float pixels_per_point);
  // Queues what a mouse or touch event means; other events are ignored.
  void handle(const SDL_Event& event, int window_width, int window_height);
  // For a press (the left mouse button or a finger going down): where, in design-screen pixels.
  bool press_point(const SDL_Event& event, int window_width, int window_height, Vec2& out) const;

 private:
  Vec2 from_points(float x, float y) const;

  Input& input_;
  Viewport viewport_;
  ScreenSize design_;
  float pixels_per_point_ = 1;
  FingerTable fingers_;
};

}  // namespace bw
