// LevelLock: a level button of the level selection, open or locked by the key of its own name.
#pragma once

#include "platform/reflect.h"

namespace bw {

// Scene contract: the object's name is its key ("b-1", "b-2", ...), it carries a SpriteButton,
// and its child 0 is the lock picture.
class LevelLock : public Component {
 public:
  BW_CLASS(LevelLock, Component);
  // Opens the first level for good, then opens or locks this button by its own key.
  void start() override;
};

}  // namespace bw
