/*
 * Makes the pay-out counter's component classes known to the registry: the manager, its customer,
 * the two trigger handlers, the animation hooks and the watch for the next level.
 */
#include "payout/classes.h"

#include "payout/animation_handler.h"
#include "payout/carrot_collider_handler.h"
#include "payout/level_open_watch.h"
#include "payout/pay_out_collider.h"
#include "payout/pay_out_customer.h"
#include "payout/pay_out_manager.h"
#include "platform/reflect.h"

namespace bw {

void register_payout_classes(Registry& registry) {
  registry.add<PayOutManager>();
  registry.add<PayOutCustomer>();
  registry.add<PayOutCollider>();
  registry.add<CarrotColliderHandler>();
  registry.add<AnimationHandler>();
  registry.add<LevelOpenWatch>();
}

}  // namespace bw
