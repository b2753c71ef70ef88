/*
 * Makes the market's two component classes known to the registry passed in.
 */
#include "market/classes.h"

#include "market/customer_handler.h"
#include "market/market_manager.h"
#include "platform/reflect.h"

namespace bw {

void register_market_classes(Registry& registry) {
  registry.add<MarketManager>();
  registry.add<CustomerHandler>();
}

}  // namespace bw
