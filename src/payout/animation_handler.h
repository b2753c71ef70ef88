// The hooks that a machine animation calls at its key frames, forwarded to the counter.
#pragma once

#include "platform/reflect.h"

namespace bw {

class PayOutManager;

class AnimationHandler : public Component {
 public:
  BW_CLASS(AnimationHandler, Component);
  static void bind(Binder<AnimationHandler>& b);

  // Pauses this object's animator where it is; a counter button enables it again.
  void StopAnimation();
  void ActiveBeltBtn();
  void ChangeBeltBtn();
  void ScannerBtn();
  void CompleteProcess();
  void ActivePack1();
  void ActivePack2();

 private:
  PayOutManager* manager() const;
  void activate_pack(size_t index);
};

}  // namespace bw
