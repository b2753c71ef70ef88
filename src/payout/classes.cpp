#include "payout/classes.h"

#include "platform/reflect.h"

namespace bw {

void register_payout_classes(Registry& registry) { (void)registry; }

}  // namespace bw
