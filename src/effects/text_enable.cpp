/*
 * Drives a text through counting, a short blank and a final number, restarting on each activation.
 * The counting rate is five per second: from 10 with a wait of 2 seconds it reaches about 20.
 */
#include "effects/text_enable.h"

#include <string>

#include "platform/engine.h"
#include "platform/render.h"

namespace bw {

void TextEnable::bind(Binder<TextEnable>& b) {
  b.field("startVal", &TextEnable::startVal)
      .field("endVal", &TextEnable::endVal)
      .field("i_wait", &TextEnable::i_wait)
      .field("b_start", &TextEnable::b_start)
      .op("showText", &TextEnable::showText);
}

void TextEnable::show(const std::string& text) {
  if (auto* t = object().get_component<UIText>()) t->text = text;
}

void TextEnable::on_enable() {
  // The final number is copied here, so changing endVal later has no effect until the next
  // activation.
  a = endVal;
  waitingVal = 0;
  b_start = false;
  val = static_cast<float>(startVal);
  show(std::to_string(startVal));
}

void TextEnable::update() {
  const float dt = static_cast<float>(engine().clock().delta_time());
  waitingVal += dt;
  // Keeps the count from overwriting the final text and showText from being scheduled again.
  if (b_start) return;
  if (val > 0) {
    val += dt * 5;
    show(std::to_string(static_cast<int64_t>(val)));
  } else {
    val = static_cast<float>(startVal);
  }
  if (waitingVal >= i_wait) {
    b_start = true;
    show("");
    invoke("showText", 0.3);
  }
}

void TextEnable::showText() { show(std::to_string(a)); }

}  // namespace bw
