/*
 * Fills the one global Registry by passing it to each module's register function, the engine's
 * built-in classes first. A new module needs its header and its call added here.
 */
#include "app/classes.h"

#include "ads/classes.h"
#include "effects/classes.h"
#include "factory/classes.h"
#include "final/classes.h"
#include "input/classes.h"
#include "market/classes.h"
#include "payout/classes.h"
#include "platform/builtin_classes.h"
#include "platform/reflect.h"
#include "shell/classes.h"

namespace bw {

void register_all_classes() {
  Registry& r = Registry::global();
  register_builtin_classes(r);
  register_shell_classes(r);
  register_input_classes(r);
  register_factory_classes(r);
  register_market_classes(r);
  register_payout_classes(r);
  register_final_classes(r);
  register_effects_classes(r);
  register_ads_classes(r);
}

}  // namespace bw
