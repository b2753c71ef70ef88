// FinalScene: decides whether a bite lands in the eating area and, if so, leaves a mark.
#pragma once

#include "platform/engine.h"
#include "platform/reflect.h"

namespace bw {

// The eating area: the open rectangle -2.4 < x < 2.4, -1.91 < y < 0 (edges are outside).
bool in_eating_area(float x, float y);

// No fields and no state: a scene may carry one, and EatScript calls AddMask directly.
class FinalScene : public Component {
 public:
  BW_CLASS(FinalScene, Component);
  // Logs "Rect Start" and "Rect End"; a point in the eating area plays "eatingsound" and puts a
  // copy of "DepthMask" at (x, y, 0), at the top of the hierarchy, logging "In To The Rect
  // Start" between. Each missing object skips only its own step.
  static void AddMask(Engine& engine, float x, float y);
};

}  // namespace bw
