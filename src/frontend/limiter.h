// The last stage of the mix: sounds are mixed with headroom (kMixHeadroom of full scale each),
// and the limiter brings the sum back up. Where a peak would pass the ceiling the gain falls at
// once, and it rises back over the release time, so the output never clips however many sounds
// play together. Plain samples in, plain samples out: the window and the browser share it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace bw {

inline constexpr float kMixHeadroom = 0.4f;  // each sound's share of full scale in the mix

class Limiter {
 public:
  // `channels` interleaved channels at `sample_rate`.
  Limiter(int sample_rate, int channels);

  // Limits `count` interleaved samples in place.
  void process(int16_t* samples, size_t count);
  float gain() const { return gain_; }

  static constexpr float kMakeUp = 2.0f;    // the gain when nothing is loud
  static constexpr float kCeiling = 0.89f;  // of full scale: about -1 dB
  static constexpr float kReleaseSeconds = 0.2f;

 private:
  int channels_;
  float release_;  // the share of the way back to kMakeUp gone each sample
  float gain_ = kMakeUp;
};

}  // namespace bw
