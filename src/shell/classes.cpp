#include "shell/classes.h"

#include "platform/reflect.h"

namespace bw {

void register_shell_classes(Registry& registry) { (void)registry; }

}  // namespace bw
