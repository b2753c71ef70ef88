// What the pointer hands a component with each press, drag step and release.
#pragma once

#include "platform/math.h"
#include "platform/object.h"

namespace bw {

class ColliderBase;

struct PointerEvent {
  Vec2 screen;  // the pointer now, design-screen pixels, (0, 0) at the bottom left
  Vec3 world;   // the same through the main camera, at depth 0 (the camera's plane)
  // The collider the press reached (a 3D or a 2D one); for drag steps and the release, the one
  // pressed. Null once it is gone.
  Ref<Component> hit;

  ColliderBase* collider() const;
};

}  // namespace bw
