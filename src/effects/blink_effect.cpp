/*
 * Each pass runs to its end and starts its successor as a separate sequence, drawing two new waits
 * from the engine's random numbers.
 */
#include "effects/blink_effect.h"

#include "effects/white_sprite.h"
#include "platform/engine.h"

namespace bw {

Sequence BlinkEffect::blinkEffect() {
  show_white(&object(), 0);
  time = engine().random().range(0.0f, 1.0f);
  co_await wait(time);
  show_white(&object(), 1);
  time = engine().random().range(0.0f, 1.0f);
  co_await wait(time);
  start_blinking();
}

void BlinkEffect::start_blinking() { start_sequence(blinkEffect()); }

}  // namespace bw
