// The praise that marks a finished scene or task, counted as a test reads it.
#pragma once

#include <string>

#include "support/test_world.h"

namespace bw::test {

// Praise sounds ("Sound1" to "Sound8") started so far.
inline int praise_sounds(TestWorld& world) {
  int n = 0;
  for (int k = 1; k <= 8; ++k) n += world.sounds("Sound" + std::to_string(k));
  return n;
}

}  // namespace bw::test
