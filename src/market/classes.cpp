/*
 * Makes the three market components known to a registry, each added by its type in one call.
 */
#include "market/classes.h"

#include "market/customer_handler.h"
#include "market/market_manager.h"
#include "market/serve_guide.h"
#include "platform/reflect.h"

namespace bw {

void register_market_classes(Registry& registry) {
  registry.add<MarketManager>();
  registry.add<CustomerHandler>();
  registry.add<ServeGuide>();
}

}  // namespace bw
