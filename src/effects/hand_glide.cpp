/*
 * Turns elapsed time into an eased point between two ends.
 */
#include "effects/hand_glide.h"

#include <algorithm>

namespace bw {

Vec3 HandGlide::step(float dt, float glide_time, float rest_time, Vec3 from, Vec3 to) {
  clock_ += dt;
  if (clock_ > glide_time + rest_time) clock_ = 0;
  const float t = glide_time > 0 ? std::min(clock_ / glide_time, 1.0f) : 1.0f;
  // Slow at both ends: t = 0.25 gives 0.15625, t = 0.5 gives 0.5.
  const float eased = t * t * (3 - 2 * t);
  return from + (to - from) * eased;
}

}  // namespace bw
