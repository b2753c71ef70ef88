/*
 * Reads the key named after the object at start and sets the button and the lock picture to
 * opposite states.
 */
#include "shell/level_lock.h"

#include "common/keys.h"
#include "input/sprite_button.h"
#include "platform/prefs.h"

namespace bw {

void LevelLock::start() {
  Prefs& prefs = engine().prefs();
  // Written before the read below, so the object named "b-1" finds itself open even on an empty
  // store.
  prefs.set(keys::level_button(1), 1);
  const bool open = prefs.get(keys::own(name())) == 1;
  if (auto* button = object().get_component<SpriteButton>()) button->set_enabled(open);
  if (SceneObject* lock = object().child(0)) lock->set_active(!open);
}

}  // namespace bw
