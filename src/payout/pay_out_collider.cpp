#include "payout/pay_out_collider.h"

#include "input/drag.h"
#include "payout/goods.h"
#include "payout/pay_out_manager.h"
#include "payout/ui_ops.h"
#include "platform/log.h"
#include "platform/physics.h"

namespace bw {

namespace {

// Where the good's picture enters each machine, local to the picture's parent.
constexpr Vec3 kFirstMachineEntry{-2.408028e-05f, -8.999994f, 0};
constexpr Vec3 kSecondMachineEntry{127, -8.999994f, 0};

}  // namespace

void PayOutCollider::on_trigger_enter(Collider& other) {
  if (name() != "TriggerPack1") return;
  SceneObject& good = other.object();
  const bool basket = good.compare_tag(goods::kBasketTag);
  if (!basket && !good.compare_tag(goods::kChocoTag)) return;
  PayOutManager* manager = find_pay_out_manager(*this, "PayOutCollider on ");
  if (!manager) return;

  Log::info(basket ? "Trigger" : "choco Trigger");
  if (SceneObject* packet = manager->_AnimatePacket.get()) {
    packet->transform().set_local_position(basket ? kFirstMachineEntry : kSecondMachineEntry);
    auto* picture = packet->get_component<UIImage>();
    auto* image = good.get_component<UIImage>();
    if (picture && image) picture->sprite = image->sprite;
    if (picture) picture->set_enabled(true);
  }
  // Without its drag the good stays where it is when the pointer lets go.
  if (auto* drag = good.get_component<Drag>()) good.remove_component(*drag);
  ui_ops::set_enabled<BoxCollider>(&good, false);
  ui_ops::set_enabled<UIImage>(&good, false);
  manager->_IsPackit2 = !basket;
  manager->ChangeBtn();
}

}  // namespace bw
