/*
 * Follows the loudest channel frame by frame with a single gain, carried from one process() call
 * to the next so that block borders are not heard.
 */
#include "frontend/limiter.h"

#include <algorithm>
#include <cmath>

namespace bw {

Limiter::Limiter(int sample_rate, int channels)
    : channels_(std::max(1, channels)),
      release_(1.0f -
               std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(1, sample_rate))))) {
}

void Limiter::process(int16_t* samples, size_t count) {
  constexpr float kFull = 32768.0f;
  const size_t channels = static_cast<size_t>(channels_);
  // An incomplete frame at the end is left as it is.
  for (size_t frame = 0; frame + channels <= count; frame += channels) {
    float peak = 0;
    for (size_t c = 0; c < channels; ++c)
      peak = std::max(peak, std::fabs(static_cast<float>(samples[frame + c])) / kFull);
    // Recovery comes before the ceiling check, which has the last word: a peak of 0.8 at gain 2
    // would reach 1.6, so the gain drops to about 1.11.
    gain_ += (kMakeUp - gain_) * release_;
    // Falls at once: the loudest channel of this frame lands on the ceiling, never above.
    if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
    for (size_t c = 0; c < channels; ++c)
      samples[frame + c] = static_cast<int16_t>(std::lround(samples[frame + c] * gain_));
  }
}

}  // namespace bw
