// ClickSound: the click of a UI button, bound first among its clicks (`Click`). It plays
// `_Clip` once on the object's audio source (one is added when missing). A one-shot belongs to
// no source, so the click is heard in full across the scene load that the button starts.
#pragma once

#include "platform/audio.h"
#include "platform/reflect.h"

namespace bw {

class ClickSound : public Component {
 public:
  BW_CLASS(ClickSound, Component);
  AudioClip _Clip;

  static void bind(Binder<ClickSound>& b);

  void awake() override;
  void Click();
};

}  // namespace bw
