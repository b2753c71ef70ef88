#include "market/classes.h"

#include "platform/reflect.h"

namespace bw {

void register_market_classes(Registry& registry) { (void)registry; }

}  // namespace bw
