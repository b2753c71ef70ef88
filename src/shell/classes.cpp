#include "shell/classes.h"

#include "platform/reflect.h"
#include "shell/add_camera_to_canvas.h"
#include "shell/bg_sound_controller.h"
#include "shell/level_lock.h"
#include "shell/level_pop_in.h"
#include "shell/load_scene.h"
#include "shell/main_menu.h"
#include "shell/main_selection.h"
#include "shell/sound_halper.h"

namespace bw {

void register_shell_classes(Registry& registry) {
  registry.add<MainMenu>("MainMenu");
  registry.add<LoadScene>("LoadScene");
  registry.add<LevelLock>("LevelLock");
  registry.add<MainSelection>("MainSelection");
  registry.add<AddCameraToCanvas>("AddCameraToCanvas");
  registry.add<SoundHalper>("SoundHalper");
  registry.add<BgSoundController>("BgSoundController");
  registry.add<LevelPopIn>("LevelPopIn");
}

}  // namespace bw
