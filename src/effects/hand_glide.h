// A guiding hand's glide from a thing onto its target: eased in and out as a hand moves, then a
// rest on the target before it starts over.
#pragma once

#include "platform/math.h"

namespace bw {

class HandGlide {
 public:
  void restart() { clock_ = 0; }
  // Advances the glide by `dt` seconds; where the hand is now between `from` and `to`.
  Vec3 step(float dt, float glide_time, float rest_time, Vec3 from, Vec3 to);

 private:
  float clock_ = 0;  // seconds into the current glide
};

}  // namespace bw
