// Time keeping shared by the two tweening services.
#pragma once

namespace bw {

// Sums of frame steps miss round numbers by a rounding error: 30 steps of 1/60 s end a 0.5 s
// pass, though their sum may fall short of 0.5 by far less than this.
inline constexpr double kTweenTimeTolerance = 1e-7;

}  // namespace bw
