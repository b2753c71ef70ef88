#include "market/classes.h"

#include "factory/factory8_manager.h"
#include "input/collider_handler.h"
#include "market/customer_handler.h"
#include "market/market_manager.h"
#include "platform/reflect.h"

namespace bw {

// The drop zone and factory scene 8's manager are registered here with the market, whose
// goods and customers they serve.
void register_market_classes(Registry& registry) {
  registry.add<MarketManager>("MarketManager");
  registry.add<CustomerHandler>("CustomerHandler");
  registry.add<ColliderHandler>("ColliderHandler");
  registry.add<Factory8Manager>("Factory8Manager");
}

}  // namespace bw
