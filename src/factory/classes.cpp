/*
 * Adds the factory scene managers to the registry that the caller passes in, one add per class; a
 * new manager needs both its header and its own add line here.
 */
#include "factory/classes.h"

#include "factory/factory1_manager.h"
#include "factory/factory3_manager.h"
#include "factory/factory4_manager.h"
#include "factory/factory5_manager.h"
#include "factory/factory6_manager.h"
#include "factory/factory7_manager.h"
#include "factory/factory8_manager.h"
#include "platform/reflect.h"

namespace bw {

void register_factory_classes(Registry& registry) {
  registry.add<Factory1Manager>();
  registry.add<Factory3Manager>();
  registry.add<Factory4Manager>();
  registry.add<Factory5Manager>();
  registry.add<Factory6MAnager>();
  registry.add<Factory7Manager>();
  registry.add<Factory8Manager>();
}

}  // namespace bw
