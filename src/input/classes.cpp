#include "input/classes.h"

#include "platform/reflect.h"

namespace bw {

void register_input_classes(Registry& registry) { (void)registry; }

}  // namespace bw
