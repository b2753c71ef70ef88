// Whether a world point lies on an object's drawn picture, as the orthographic main camera shows
// it: the sprite's rectangle at the object's position, turned and scaled in three dimensions and
// seen from the front, so that a picture turned edge-on covers nothing.
#pragma once

#include "platform/math.h"

namespace bw {

class SceneObject;

// True when the object draws no picture (no enabled sprite renderer with a sprite): its collider
// alone decides then.
bool picture_contains(const SceneObject& object, Vec2 world);

}  // namespace bw
