/*
 * Builds the path from the object upwards, putting each parent's name in front.
 */
#include "platform/object_path.h"

#include "platform/object.h"

namespace bw {

std::string object_path(const SceneObject& object) {
  std::string path = object.name();
  for (const SceneObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

}  // namespace bw
