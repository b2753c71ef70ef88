// MainSelection: the market button of the level selection, open once the market is unlocked.
#pragma once

#include "platform/reflect.h"

namespace bw {

// Scene contract: the object carries a SpriteButton and its child 0 is the lock picture.
class MainSelection : public Component {
 public:
  BW_CLASS(MainSelection, Component);
  // "UnlockMarket" 1 removes the lock and leaves the button as the scene has it; otherwise the
  // button is disabled and the lock stays.
  void start() override;
};

}  // namespace bw
