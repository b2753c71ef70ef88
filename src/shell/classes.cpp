/*
 * Adds the shell's component classes to the registry it is given, one template call per class. A
 * new shell component needs its line here as well as its header above.
 */
#include "shell/classes.h"

#include "platform/reflect.h"
#include "shell/add_camera_to_canvas.h"
#include "shell/bg_sound_controller.h"
#include "shell/click_sound.h"
#include "shell/level_lock.h"
#include "shell/level_pop_in.h"
#include "shell/load_scene.h"
#include "shell/main_menu.h"
#include "shell/main_selection.h"
#include "shell/sound_halper.h"

namespace bw {

void register_shell_classes(Registry& registry) {
  registry.add<MainMenu>();
  registry.add<LoadScene>();
  registry.add<LevelLock>();
  registry.add<MainSelection>();
  registry.add<AddCameraToCanvas>();
  registry.add<SoundHalper>();
  registry.add<BgSoundController>();
  registry.add<LevelPopIn>();
  registry.add<ClickSound>();
}

}  // namespace bw
