// Frame time and real time. Game time is the frame count times the fixed step, so waits and
// loops do not drift the way a running sum of steps would. While something holds the game (a
// full-screen ad on screen), frames still run for the platform but game time stands still.
#pragma once

#include <cstdint>

namespace bw {

class Clock {
 public:
  explicit Clock(double step = 1.0 / 60.0) : step_(step) {}

  double step() const { return step_; }        // seconds of game time per frame
  double delta_time() const { return step_; }  // the last frame's length in game time
  double time() const { return static_cast<double>(frame_) * step_; }  // since start
  uint64_t frame() const { return frame_; }  // game frames: frames not held
  // Every frame run, held or not, and the time they make: what scripts and the runner count,
  // and what the ads backend lives by.
  uint64_t ticks() const { return ticks_; }
  double platform_time() const { return static_cast<double>(ticks_) * step_; }
  // Real time since start: the wall clock when a window drives the game, platform time
  // otherwise.
  double real_time() const { return real_time_; }

  // The first frame whose time is at least `seconds` (with a small tolerance for rounding).
  uint64_t frame_at(double seconds) const;

  void tick() { ++ticks_; }
  void advance() { ++frame_; }  // a game frame, after its tick
  void set_real_time(double seconds) { real_time_ = seconds; }

 private:
  double step_;
  uint64_t frame_ = 0;
  uint64_t ticks_ = 0;
  double real_time_ = 0;
};

}  // namespace bw
