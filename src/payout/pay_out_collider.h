// The machine intake: a good dragged into it enters the machine of its kind.
#pragma once

#include "platform/reflect.h"

namespace bw {

class PayOutCollider : public Component {
 public:
  BW_CLASS(PayOutCollider, Component);
  void on_trigger_enter(Collider& other) override;
};

}  // namespace bw
