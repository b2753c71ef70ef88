/*
 * Reads the unlock key once at start: 1 destroys child 0, while any other value disables the
 * SpriteButton instead.
 */
#include "shell/main_selection.h"

#include "common/keys.h"
#include "input/sprite_button.h"
#include "platform/prefs.h"

namespace bw {

void MainSelection::start() {
  if (engine().prefs().get(keys::kUnlockMarket) == 1) {
    if (SceneObject* lock = object().child(0)) engine().destroy(*lock);
  } else if (auto* button = object().get_component<SpriteButton>()) {
    button->set_enabled(false);
  }
}

}  // namespace bw
