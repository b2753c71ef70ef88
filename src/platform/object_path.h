// An object named with its parents, for messages and for keys that must tell apart objects of
// the same name under different parents.
#pragma once

#include <string>

namespace bw {

class SceneObject;

// "Parent/Child/Name".
std::string object_path(const SceneObject& object);

}  // namespace bw
