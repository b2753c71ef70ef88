// A component whose "Click" operation counts its calls, for a button's click to land on.
#pragma once

#include "platform/reflect.h"

namespace bw::test {

class ClickCounter : public Component {
 public:
  BW_CLASS(ClickCounter, Component);
  int clicks = 0;
  static void bind(Binder<ClickCounter>& b) { b.op("Click", &ClickCounter::Click); }
  void Click() { ++clicks; }
};

}  // namespace bw::test
