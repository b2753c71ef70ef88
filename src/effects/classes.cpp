#include "effects/classes.h"

#include "platform/reflect.h"

namespace bw {

void register_effects_classes(Registry& registry) { (void)registry; }

}  // namespace bw
