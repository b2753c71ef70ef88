// EatScript: turns a press on a food object into a bite at the pressed world position.
#pragma once

#include "platform/event.h"
#include "platform/math.h"
#include "platform/reflect.h"

namespace bw {

// Scene contract: the food's BoxCollider receives the press; one is added when missing.
class EatScript : public Component {
 public:
  BW_CLASS(EatScript, Component);
  Signal<> press;    // raised at each press, after the bite
  Signal<> move;     // never raised: the same shape as the drag components
  Signal<> release;  // never raised

  void added() override;
  void on_pointer_down(const PointerEvent& event) override;

  Vec3 last_press() const { return offset; }  // world position of the last press

 private:
  Vec3 screenPoint;  // only its depth (0) is used for the conversion
  Vec3 offset;
};

}  // namespace bw
