/*
 * Keeps one sound object across scene changes. The first component to awake records itself as the
 * instance and is kept; a later one finds that record and destroys its own object.
 */
#include "shell/bg_sound_controller.h"

#include "platform/audio.h"

namespace bw {

void BgSoundController::bind(Binder<BgSoundController>& b) {
  b.field("MainBgSound", &BgSoundController::MainBgSound)
      .field("GamePlaySound", &BgSoundController::GamePlaySound)
      .op("PlayMenuSound", &BgSoundController::PlayMenuSound)
      .op("PlayGamePlaySound", &BgSoundController::PlayGamePlaySound)
      .op("CheckSound", &BgSoundController::CheckSound);
}

void BgSoundController::awake() {
  // Held by reference, so the assignment below updates the shared record, not a copy.
  Ref<BgSoundController>& survivor = instance(engine());
  if (survivor && survivor.get() != this) {
    engine().destroy(object());
    return;
  }
  survivor = Ref<BgSoundController>(this);
  engine().keep_across_scenes(object());
}

void BgSoundController::restart_with(AudioClip clip) {
  AudioSource* source = object().get_component<AudioSource>();
  if (!source) return;
  if (source->is_playing()) source->stop();
  source->clip = clip;
  source->play();
}

}  // namespace bw
