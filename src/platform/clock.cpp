#include "platform/clock.h"

#include <cmath>

namespace bw {

uint64_t Clock::frame_at(double seconds) const {
  if (!(seconds > 0)) return 0;  // NaN too
  // A tolerance of a thousandth of a step absorbs the rounding of decimal waits like 0.1.
  double frames = std::ceil(seconds / step_ - 1e-3);
  if (!(frames < 18446744073709551616.0)) return UINT64_MAX;  // never, rather than undefined
  return frames < 0 ? 0 : static_cast<uint64_t>(frames);
}

}  // namespace bw
