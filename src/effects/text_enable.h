// A number that counts up for a while, blanks, and then settles on its final value.
#pragma once

#include "platform/reflect.h"

namespace bw {

class TextEnable final : public Component {
 public:
  BW_CLASS(TextEnable, Component);
  int32_t startVal = 0;
  int32_t endVal = 0;
  float i_wait = 0;      // seconds of counting before it settles
  bool b_start = false;  // true once it has settled

  static void bind(Binder<TextEnable>& b);
  void on_enable() override;
  void update() override;
  void showText();

 private:
  void show(const std::string& text);
  float val = 0;
  int32_t a = 0;
  float waitingVal = 0;
};

}  // namespace bw
