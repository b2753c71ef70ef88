#include "final/classes.h"

#include "platform/reflect.h"

namespace bw {

void register_final_classes(Registry& registry) { (void)registry; }

}  // namespace bw
