/*
 * Turns SDL mouse and touch events into pointer and touch input in design-screen pixels. Every
 * position goes through the view last given to set_view, so that has to be refreshed when the
 * window's layout changes. Mouse positions arrive in window points and finger positions as
 * fractions of the window; both are brought to points before the shared conversion. The finger
 * table links SDL's finger ids to the numbers queued with touches.
 */
#include "frontend/pointer_bridge.h"

#include <SDL.h>

namespace bw {

void PointerBridge::set_view(const Viewport& viewport, ScreenSize design, float pixels_per_point) {
  viewport_ = viewport;
  design_ = design;
  pixels_per_point_ = pixels_per_point;
}

Vec2 PointerBridge::from_points(float x, float y) const {
  // The viewport is in output pixels, so points are scaled first: at 2 pixels per point, (100, 50)
  // becomes (200, 100).
  return window_to_screen(viewport_, design_, {x * pixels_per_point_, y * pixels_per_point_});
}

bool PointerBridge::press_point(const SDL_Event& e, int window_width, int window_height,
                                Vec2& out) const {
  // Only reports the press: nothing is queued and no finger is numbered, so the same event can
  // still go to handle. `out` is left untouched when the result is false.
  if (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID &&
      e.button.button == SDL_BUTTON_LEFT) {
    out = from_points(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
    return true;
  }
  if (e.type == SDL_FINGERDOWN) {
    out = from_points(e.tfinger.x * static_cast<float>(window_width),
                      e.tfinger.y * static_cast<float>(window_height));
    return true;
  }
  return false;
}

void PointerBridge::handle(const SDL_Event& e, int window_width, int window_height) {
  switch (e.type) {
    // Mouse events that SDL makes up from touches are left out: touches drive the pointer.
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        input_.queue_pointer_move(
            from_points(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        input_.queue_pointer_down(
            from_points(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        input_.queue_pointer_up();
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touch positions come as fractions of the window.
      Vec2 p = from_points(e.tfinger.x * static_cast<float>(window_width),
                           e.tfinger.y * static_cast<float>(window_height));
      // Only a finger going down may be given a new number; a negative result drops the event.
      int id = fingers_.number(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      if (e.type == SDL_FINGERDOWN) {
        input_.queue_touch_begin(id, p);
      } else if (e.type == SDL_FINGERMOTION) {
        input_.queue_touch_move(id, p);
      } else {
        // The end carries no position, so the place where the finger lifted is queued as a last
        // move. The finger is forgotten only after its number has been used.
        input_.queue_touch_move(id, p);
        input_.queue_touch_end(id);
        fingers_.forget(e.tfinger.fingerId);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace bw
