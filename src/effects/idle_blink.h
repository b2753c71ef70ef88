// IdleBlink: a character's blink, on an overlay object of its own below the character, so that
// nothing a scene's rules set or read moves. `_Lids` (the closed eyelids drawn over the eyes)
// shows for `_Length` seconds every `_Every` seconds of game time; each character blinks at its
// own moment (from the names above it), and no random number of the game is drawn.
#pragma once

#include "platform/reflect.h"

namespace bw {

class IdleBlink final : public Component {
 public:
  BW_CLASS(IdleBlink, Component);
  Ref<SceneObject> _Lids;
  float _Every = 3.6f;
  float _Length = 0.14f;

  static void bind(Binder<IdleBlink>& b) {
    b.field("_Lids", &IdleBlink::_Lids)
        .field("_Every", &IdleBlink::_Every)
        .field("_Length", &IdleBlink::_Length);
  }
  void start() override;
  void update() override;

 private:
  double phase_ = 0;  // seconds into the cycle at game time 0
};

}  // namespace bw
