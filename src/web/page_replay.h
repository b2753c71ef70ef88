// A script's pointer and touches handed to the page instead of the engine (`replay=page`): the
// page sends them as its own touch events, so a replayed child's input takes the page's way in.
// Each event is kEventFloats floats: type (0 down, 1 move, 2 up, 3 cancel), id (-1 the script's
// pointer, else its finger), and x, y in canvas pixels (NaN when the event has no place).
// A point that comes back from the page within half a canvas pixel of where it went out is
// taken at its exact place: the page's way (client pixels, its own scaling) rounds, and in a
// replay a drag a hundred-thousandth of a pixel off moves the game's goods on another course.
// (A release has no place of its own: WebGame keeps it where its finger was.)
#pragma once

#include <cmath>
#include <vector>

#include "app/script.h"
#include "frontend/letterbox.h"

namespace bw {

// Whether two canvas points are within half a pixel of each other.
inline bool near_on_canvas(Vec2 a, Vec2 b) {
  return std::abs(a.x - b.x) <= 0.5f && std::abs(a.y - b.y) <= 0.5f;
}

class PageReplay final : public ScriptInput {
 public:
  static constexpr int kEventFloats = 4;

  void queue_pointer_move(Vec2 screen) override { add(1, -1, screen, true); }
  void queue_pointer_down(Vec2 screen) override { add(0, -1, screen, true); }
  void queue_pointer_up() override { add(2, -1, {}, false); }
  void queue_touch_begin(int finger, Vec2 screen) override { add(0, finger, screen, true); }
  void queue_touch_move(int finger, Vec2 screen) override { add(1, finger, screen, true); }
  void queue_touch_end(int finger) override { add(2, finger, {}, false); }
  void queue_touch_cancel(int finger) override { add(3, finger, {}, false); }

  void clear() { events_.clear(); }
  // The events queued since clear(), placed on a canvas whose view is `view`.
  const std::vector<float>& events(const Viewport& view, ScreenSize design);
  // `screen`, or the exact place of a handed-out event of this type that `canvas` is within
  // half a pixel of.
  Vec2 exact_place(int type, Vec2 canvas, Vec2 screen) const;

 private:
  struct Event {
    int type, id;
    Vec2 screen;
    bool placed;
    Vec2 canvas;  // where it went out; NaN until then
  };
  void add(int type, int id, Vec2 screen, bool placed);
  std::vector<Event> events_;
  std::vector<float> out_;
};

}  // namespace bw
