// The end of the mix: quiet sounds come back up by the make-up gain, loud sums never pass the
// ceiling, and the gain recovers after a loud moment.
#include "frontend/limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace bw {
namespace {

constexpr int kRate = 44100;

// Stereo frames of a square wave at `level` of full scale.
std::vector<int16_t> square(float level, int frames) {
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    const int16_t v =
        static_cast<int16_t>(std::lround((i / 50) % 2 ? level * 32767 : -level * 32767));
    out[2 * i] = out[2 * i + 1] = v;
  }
  return out;
}

int peak(const std::vector<int16_t>& s) {
  int p = 0;
  for (int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
  return p;
}

TEST(Limiter, QuietSoundsGetTheMakeUpGain) {
  Limiter limiter(kRate, 2);
  std::vector<int16_t> s = square(0.2f, kRate / 10);
  limiter.process(s.data(), s.size());
  EXPECT_NEAR(peak(s), 0.2 * Limiter::kMakeUp * 32767, 2);
}

TEST(Limiter, NoSumEverPassesTheCeiling) {
  for (float level : {0.5f, 0.9f, 1.0f}) {
    Limiter limiter(kRate, 2);
    std::vector<int16_t> s = square(level, kRate / 5);
    limiter.process(s.data(), s.size());
    EXPECT_LE(peak(s), std::lround(Limiter::kCeiling * 32768) + 1) << level;
    EXPECT_LT(peak(s), 32767) << "never at full scale: " << level;
  }
}

TEST(Limiter, TheGainComesBackAfterALoudMoment) {
  Limiter limiter(kRate, 2);
  std::vector<int16_t> loud = square(1.0f, kRate / 10);
  limiter.process(loud.data(), loud.size());
  EXPECT_LT(limiter.gain(), 1.0f);
  std::vector<int16_t> quiet = square(0.1f, kRate);  // five release times
  limiter.process(quiet.data(), quiet.size());
  EXPECT_NEAR(limiter.gain(), Limiter::kMakeUp, 0.05f);
}

}  // namespace
}  // namespace bw
