// Components that take pointer presses need a box collider on their object.
#pragma once

#include "platform/physics.h"

namespace bw {

// Adds a box collider the size of the object's sprite when the object has none.
inline void ensure_box_collider(SceneObject& object) {
  if (!object.get_component<BoxCollider>()) object.add_component<BoxCollider>().fit_to_sprite();
}

}  // namespace bw
