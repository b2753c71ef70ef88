#include "app/classes.h"

#include "platform/builtin_classes.h"
#include "platform/reflect.h"

namespace bw {

void register_all_classes() {
  static bool done = false;
  if (done) return;
  done = true;
  Registry& r = Registry::global();
  register_builtin_classes(r);
}

}  // namespace bw
