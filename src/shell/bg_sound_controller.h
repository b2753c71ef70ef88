// BgSoundController: the background-music player that survives scene changes.
#pragma once

#include "common/session.h"
#include "common/sound_ops.h"
#include "platform/asset.h"
#include "platform/reflect.h"

namespace bw {

// Scene contract: its object carries one AudioSource.
class BgSoundController : public SoundComponent {
 public:
  // Of the sound operations, binds CheckSound only.
  BW_CLASS(BgSoundController, Component);
  AudioClip MainBgSound;    // the menu music
  AudioClip GamePlaySound;  // the game music

  // The one surviving player of this engine's run.
  static Ref<BgSoundController>& instance(Engine& engine) { return session(engine).bg_sound; }

  static void bind(Binder<BgSoundController>& b);

  // A second player destroys its own object; the first one becomes `instance` and survives.
  void awake() override;

  // Restart the source from the beginning with the menu or the game music.
  void PlayMenuSound() { restart_with(MainBgSound); }
  void PlayGamePlaySound() { restart_with(GamePlaySound); }

 private:
  void restart_with(AudioClip clip);
};

}  // namespace bw
