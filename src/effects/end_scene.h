// The end-of-scene flourish: the next button bounces in, with sounds (and, for Indi1, sparks).
#pragma once

#include "effects/looping_effects.h"

namespace bw {

// Bounces "next" to its place and plays "task5" then "task4"; with `sparks`, first the
// particles "subpar1" and "subpar2". The bounce calls `nexteffect` on `self`'s object.
void end_scene_flourish(Component& self, bool sparks);

// A guiding indicator that runs to its mark over and over; also ends the scene on request.
class Indi1 final : public LoopingTween<looping::kIndicator> {
 public:
  BW_CLASS(Indi1, Component);
  static void bind(Binder<Indi1>& b);
  void endscene() { end_scene_flourish(*this, true); }
  // Sets the landed next button nudging.
  void nexteffect();
  void next() {}
};

class scenefinish final : public Component {
 public:
  BW_CLASS(scenefinish, Component);
  static void bind(Binder<scenefinish>& b);
  void endscene() { end_scene_flourish(*this, false); }
  void nexteffect() {}  // the button rests where it landed
  void next() {}
};

}  // namespace bw
