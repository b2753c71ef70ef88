// The market's level set-up.
#pragma once

#include <cstdint>

#include "platform/reflect.h"

namespace bw {

class MarketManager : public Component {
 public:
  // The market level chosen in this process (not stored): 5 at process start.
  static inline int32_t _ActiveLevel = 5;
};

}  // namespace bw
