/*
 * Builds each handle pool on first use, whatever the static initialization order.
 */
#include "platform/handle.h"

namespace bw {

ObjectHandles& object_handles() {
  static ObjectHandles table;
  return table;
}

ComponentHandles& component_handles() {
  static ComponentHandles table;
  return table;
}

}  // namespace bw
