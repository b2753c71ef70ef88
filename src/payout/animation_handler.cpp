/*
 * Turns animation key frame calls into calls on the pay-out counter, which holds the state;
 * nothing is stored here. Apart from StopAnimation, which acts on this object's own animator, each
 * hook looks the manager up again and does nothing when none is found.
 */
#include "payout/animation_handler.h"

#include "payout/pay_out_manager.h"
#include "platform/animator.h"
#include "platform/log.h"

namespace bw {

void AnimationHandler::bind(Binder<AnimationHandler>& b) {
  b.op("StopAnimation", &AnimationHandler::StopAnimation)
      .op("ActiveBeltBtn", &AnimationHandler::ActiveBeltBtn)
      .op("ChangeBeltBtn", &AnimationHandler::ChangeBeltBtn)
      .op("ScannerBtn", &AnimationHandler::ScannerBtn)
      .op("CompleteProcess", &AnimationHandler::CompleteProcess)
      .op("ActivePack1", &AnimationHandler::ActivePack1)
      .op("ActivePack2", &AnimationHandler::ActivePack2);
}

PayOutManager* AnimationHandler::manager() const {
  return find_pay_out_manager(*this, "AnimationHandler on ");
}

void AnimationHandler::StopAnimation() {
  if (auto* animator = object().get_component<Animator>()) animator->set_enabled(false);
}

void AnimationHandler::ActiveBeltBtn() {
  if (auto* m = manager()) m->ActiveBeltBtn();
}

// The bound name and the manager's method differ here: this one ends in ChangeBeltImg.
void AnimationHandler::ChangeBeltBtn() {
  if (auto* m = manager()) m->ChangeBeltImg();
}

void AnimationHandler::ScannerBtn() {
  if (auto* m = manager()) m->ActiveScannerBtn();
}

void AnimationHandler::CompleteProcess() {
  if (auto* m = manager()) m->CompleteTheProcess();
}

void AnimationHandler::ActivePack1() { activate_pack(0); }

void AnimationHandler::ActivePack2() { activate_pack(1); }

// Indexes count from 0 while the hooks count from 1, so ActivePack2 asks for pack 1. A null pack
// is skipped.
void AnimationHandler::activate_pack(size_t index) {
  if (auto* m = manager())
    if (SceneObject* pack = m->belt_pack(index)) pack->set_active(true);
}

}  // namespace bw
