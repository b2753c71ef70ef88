// A light that blinks off and on for random moments of up to a second each.
#pragma once

#include "platform/reflect.h"

namespace bw {

class BlinkEffect final : public Component {
 public:
  BW_CLASS(BlinkEffect, Component);
  static void bind(Binder<BlinkEffect>& b) { b.sequence("blinkEffect", &BlinkEffect::blinkEffect); }
  void start() override { start_blinking(); }
  // Transparent for a random wait, opaque for another, then hands over to a new sequence.
  Sequence blinkEffect();

 private:
  // Starts a new blinkEffect: its own successor, not a call of itself, though it reads like one
  // to a compiler's endless-recursion check.
  void start_blinking();

  float time = 0;  // the current wait, seconds
};

}  // namespace bw
