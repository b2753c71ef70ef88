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
  registry.add<PayOutManager>("PayOutManager");
  registry.add<PayOutCustomer>("PayOutCustomer");
  registry.add<PayOutCollider>("PayOutCollider");
  registry.add<CarrotColliderHandler>("CarrotColliderHandler");
  registry.add<AnimationHandler>("AnimationHandler");
  registry.add<LevelOpenWatch>("LevelOpenWatch");
}

}  // namespace bw
