#include "factory/classes.h"

#include "platform/reflect.h"

namespace bw {

void register_factory_classes(Registry& registry) { (void)registry; }

}  // namespace bw
