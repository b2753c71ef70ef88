// Notes for the level selection when the pay-out opens the next market level, so that the
// selection can show that button off once (shell/level_pop_in.h). It hears the store's set of
// that level's key rather than reading the store each frame.
#pragma once

#include "common/keys.h"
#include "platform/event.h"
#include "platform/reflect.h"

namespace bw {

class LevelOpenWatch final : public Component {
 public:
  BW_CLASS(LevelOpenWatch, Component);
  static void bind(Binder<LevelOpenWatch>&) {}
  void start() override;

 private:
  keys::Key key_;  // "b-" + the next level
  Subscription sets_;
};

}  // namespace bw
