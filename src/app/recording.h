// Writes a window run down as a recording (docs/cli.md): the settings it started from, then for
// every frame the pointer and touch input that frame saw, the player's answers to full-screen
// ads, and the frame's game and real-time steps. `play --script` replays it headless.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/math.h"

namespace bw {

class Engine;

struct RecordingStart {
  std::string scene, ads, gate;
  uint64_t seed = 0;
  double step = 1.0 / 60.0;
  std::vector<std::pair<std::string, int32_t>> store;
};

class Recorder {
 public:
  Recorder(std::ostream& out, Engine& engine, const RecordingStart& start);
  // Call before each frame, once the window has set its real time.
  void before_frame();
  // Call after each frame.
  void after_frame();
  // Call once the last frame has run.
  void finish();

 private:
  void write_input();
  std::string point(Vec2 screen) const;

  std::ostream& out_;
  Engine& engine_;
  double step_;
  double real_ = 0;     // real time written so far
  double pending_ = 0;  // real time of the frame that ran last, not yet written
  bool ran_ = false;    // a frame ran since the last line
  Vec2 pointer_;
  bool ad_showing_ = false, ad_finished_ = false;  // after the last frame
  size_t gates_ = 0;                               // the parental gate's records seen
};

}  // namespace bw
