#include "payout/level_open_watch.h"

#include "common/keys.h"
#include "common/session.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "shell/level_pop_in.h"

namespace bw {

void LevelOpenWatch::start() {
  key_ = keys::level_button(session(engine()).market_level + 1);
  open_ = engine().prefs().get(key_) == 1;
}

void LevelOpenWatch::update() {
  if (open_ || engine().prefs().get(key_) != 1) return;
  open_ = true;
  LevelPopIn::note_opened(engine(), key_);
}

}  // namespace bw
