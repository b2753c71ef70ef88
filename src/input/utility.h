// Class-level helpers over touch input and 2D physics. The last results are kept in
// class-level state shared by every caller (`Session::utility`), so a caller can read the
// previous value in frames without a fresh one. Each acts on the engine of its caller: the
// collider's, or the one handed in.
#pragma once

#include "platform/input.h"
#include "platform/physics.h"

namespace bw {

class Engine;

class Utility {
 public:
  // True in the frame in which a single finger comes down on `collider2D`: the collider that
  // the pointer's press reached (platform/pointer.h), when it lies on any layer / on the
  // layers of `layer`.
  static bool isClicked_2D(const Collider2D& collider2D);
  static bool isClicked_2Dlayer(const Collider2D& collider2D, int layer);
  // Exactly one touch on the screen.
  static bool isTouched(Engine& engine);
  // The world position of the single touch; with no touch or several, the last one.
  static Vec2 getPositionVector2(Engine& engine);
  // The single touch's movement since the previous frame in world units; (0, 0) when there is
  // not exactly one touch.
  static Vec2 getDeltaPositionVector2(Engine& engine);
  // The phase of touch number `touchedIndex`; an index with no touch is reported and leaves
  // the last phase.
  static TouchPhase getTouched_Phase2D(Engine& engine, int touchedIndex);
  // The 2D collider found in the area of `pCollider2D`'s bounds around its object's position,
  // on the layers of `layerToDetect` (may be `pCollider2D` itself), or null.
  static Collider2D* getCollider2DFromOverlapArea(const Collider2D& pCollider2D, int layerToDetect);
};

}  // namespace bw
