#include "web/page_replay.h"

#include <algorithm>
#include <cmath>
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

namespace {
bool near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) <= 0.5f && std::abs(a.y - b.y) <= 0.5f; }
}  // namespace

Vec2 PageReplay::exact_place(int type, int64_t touch, Vec2 canvas, Vec2 screen) {
  Vec2 exact = screen;
  auto last = last_.find(touch);
  if (auto it = std::find_if(
          events_.begin(), events_.end(),
          [&](const Event& e) { return e.placed && e.type == type && near(e.canvas, canvas); });
      it != events_.end())
    exact = it->screen;
  else if (last != last_.end() && near(last->second.canvas, canvas))
    exact = last->second.screen;
  last_[touch] = {canvas, exact};
  return exact;
}

}  // namespace bw
