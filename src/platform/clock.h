// Frame time and real time. Game time is the frame count times the fixed step, so waits and
// loops do not drift the way a running sum of steps would.
#pragma once

#include <cstdint>

namespace bw {

class Clock {
 public:
  explicit Clock(double step = 1.0 / 60.0) : step_(step) {}

  double step() const { return step_; }        // seconds of game time per frame
  double delta_time() const { return step_; }  // the last frame's length in game time
  double time() const { return static_cast<double>(frame_) * step_; }  // since start
  uint64_t frame() const { return frame_; }
  // Real time since start: the wall clock when a window drives the game, game time otherwise.
  double real_time() const { return real_time_; }

  // The first frame whose time is at least `seconds` (with a small tolerance for rounding).
  uint64_t frame_at(double seconds) const;

  void advance() { ++frame_; }
  void set_real_time(double seconds) { real_time_ = seconds; }

 private:
  double step_;
  uint64_t frame_ = 0;
  double real_time_ = 0;
};

}  // namespace bw
