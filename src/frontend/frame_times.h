// How long each of the window's loop rounds took, written to the file that BW_FRAME_TIMES
// names when the window closes (a developer's measure: scripts/frame-times). One line a round
// that drew a picture: its milliseconds (events, the game's frames, the picture, presenting,
// preparing the next scenes; not the sleep after it) and the scene on screen.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class FrameTimes {
 public:
  FrameTimes();  // reads BW_FRAME_TIMES; does nothing when it is not set
  ~FrameTimes();
  FrameTimes(const FrameTimes&) = delete;
  FrameTimes& operator=(const FrameTimes&) = delete;

  void round_begins() {
    if (on()) start_ = Clock::now();
  }
  // The round drew a picture of `scene` and its work is done.
  void picture_drawn(std::string_view scene);

 private:
  using Clock = std::chrono::steady_clock;
  bool on() const { return !path_.empty(); }
  struct Round {
    float ms;
    uint32_t scene;  // index in scenes_
  };
  std::string path_;
  Clock::time_point start_;
  std::vector<Round> rounds_;
  std::vector<std::string> scenes_;
};

}  // namespace bw
