/*
 * Subscribes to preference writes and tells LevelPopIn when the next level's key is set to 1.
 */
#include "payout/level_open_watch.h"

#include "common/keys.h"
#include "common/session.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "shell/level_pop_in.h"

namespace bw {

void LevelOpenWatch::start() {
  // At market level 5 this is level 6's key, which PayOutManager::SetCustomer writes.
  key_ = keys::level_button(session(engine()).market_level + 1);
  if (engine().prefs().get(key_) == 1) return;  // open before this visit: nothing to show off
  sets_ = engine().prefs().sets().subscribe([this](std::string_view key, int32_t value) {
    if (value != 1 || key != key_.view()) return;
    LevelPopIn::note_opened(engine(), key_);
    // One note is enough, so the subscription ends itself.
    sets_.reset();
  });
}

}  // namespace bw
