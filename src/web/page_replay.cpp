/*
 * Turns queued script input into float records for the page; events() also stores each canvas
 * place, which exact_place() later matches to recover the original screen point.
 */
#include "web/page_replay.h"

#include <limits>

namespace bw {

namespace {
constexpr float kNowhere = std::numeric_limits<float>::quiet_NaN();
}  // namespace

void PageReplay::add(int type, int id, Vec2 screen, bool placed) {
  events_.push_back({type, id, screen, placed, {kNowhere, kNowhere}});
}

const std::vector<float>& PageReplay::events(const Viewport& view, ScreenSize design) {
  out_.clear();
  for (Event& e : events_) {
    e.canvas = e.placed ? screen_to_window(view, design, e.screen) : Vec2{kNowhere, kNowhere};
    out_.insert(out_.end(),
                {static_cast<float>(e.type), static_cast<float>(e.id), e.canvas.x, e.canvas.y});
  }
  return out_;
}

Vec2 PageReplay::exact_place(int type, Vec2 canvas, Vec2 screen) const {
  // NaN compares false, so an event that events() has not yet placed never matches; the first
  // match in queue order wins.
  for (const Event& e : events_)
    if (e.placed && e.type == type && near_on_canvas(e.canvas, canvas)) return e.screen;
  return screen;
}

}  // namespace bw
