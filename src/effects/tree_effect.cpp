/*
 * Cycles through pictures by alpha, one second for each step. Each op shows its own picture, hides
 * the others and schedules the next op by name, so the bound names and the invoke strings must
 * agree. The cycle begins when one of the ops is called and has no end of its own.
 */
#include "effects/tree_effect.h"

#include "effects/white_sprite.h"

namespace bw {

namespace {
void show(const Ref<SceneObject>& picture, float alpha) { show_white(picture.get(), alpha); }
void set_active(const Ref<SceneObject>& object, bool active) {
  // An unset reference is skipped, so Go4 may be left empty.
  if (object) object->set_active(active);
}
}  // namespace

void TreeEffect::bind(Binder<TreeEffect>& b) {
  b.field("Go1", &TreeEffect::Go1)
      .field("Go2", &TreeEffect::Go2)
      .op("DoorOpenActive", &TreeEffect::DoorOpenActive)
      .op("DoorLeftActive", &TreeEffect::DoorLeftActive);
}

void TreeEffect::DoorOpenActive() {
  show(Go1, 1);
  show(Go2, 0);
  invoke("DoorLeftActive", 1);
}

void TreeEffect::DoorLeftActive() {
  show(Go2, 1);
  show(Go1, 0);
  invoke("DoorOpenActive", 1);
}

void TreeEffectForThree::bind(Binder<TreeEffectForThree>& b) {
  b.field("Go1", &TreeEffectForThree::Go1)
      .field("Go2", &TreeEffectForThree::Go2)
      .field("Go3", &TreeEffectForThree::Go3)
      .field("Go4", &TreeEffectForThree::Go4)
      .op("DoorOpenActive", &TreeEffectForThree::DoorOpenActive)
      .op("DoorLeftActive", &TreeEffectForThree::DoorLeftActive)
      .op("DoorLeftActive2", &TreeEffectForThree::DoorLeftActive2);
}

// First of three steps, so a full round takes about three seconds.
void TreeEffectForThree::DoorOpenActive() {
  set_active(Go4, false);
  show(Go1, 1);
  show(Go2, 0);
  show(Go3, 0);
  invoke("DoorLeftActive", 1);
}

void TreeEffectForThree::DoorLeftActive() {
  show(Go2, 1);
  show(Go1, 0);
  show(Go3, 0);
  invoke("DoorLeftActive2", 1);
}

void TreeEffectForThree::DoorLeftActive2() {
  show(Go3, 1);
  // Go4 is switched as a whole object rather than by alpha, and stays active only for this step,
  // until DoorOpenActive turns it off.
  set_active(Go4, true);
  show(Go2, 0);
  show(Go1, 0);
  invoke("DoorOpenActive", 1);
}

}  // namespace bw
