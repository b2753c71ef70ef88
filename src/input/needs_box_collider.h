// Components that take pointer presses need a box collider on their object.
#pragma once

#include "platform/physics.h"

namespace bw {

// Adds a box collider to the object when it has none.
inline void ensure_box_collider(SceneObject& object) {
  if (!object.get_component<BoxCollider>()) object.add_component<BoxCollider>();
}

}  // namespace bw
