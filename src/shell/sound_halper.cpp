#include "shell/sound_halper.h"

#include <vector>

#include "common/keys.h"
#include "platform/audio.h"
#include "platform/prefs.h"
#include "platform/render.h"

namespace bw {

void SoundHalper::bind(Binder<SoundHalper>& b) {
  b.field("_OnSound", &SoundHalper::_OnSound)
      .field("_OffSound", &SoundHalper::_OffSound)
      .field("_SoundButton", &SoundHalper::_SoundButton)
      .op("Disable_Sound", &SoundHalper::Disable_Sound)
      .op("Enable_Sound", &SoundHalper::Enable_Sound)
      .sequence("ChangeBtnToEnable", &SoundHalper::ChangeBtnToEnable)
      .sequence("ChangeBtnToDisAble", &SoundHalper::ChangeBtnToDisAble);
}

void SoundHalper::awake() {
  Prefs& prefs = engine().prefs();
  // On a first run this stores 1, so the switch below takes the sound-on case.
  if (!prefs.has(keys::kSounds)) prefs.set(keys::kSounds, 1);
  switch (prefs.get(keys::kSounds)) {
    case 0:
      show(_OffSound, 0);
      start_sequence(ChangeBtnToEnable());
      break;
    case 1:
      start_sequence(ChangeBtnToDisAble());
      show(_OnSound, 1);
      break;
    default:  // a value neither switch writes: leave the button as the scene has it
      break;
  }
}

void SoundHalper::start() {
  Ref<SceneObject>& survivor = _Instance(engine());
  if (survivor) return;
  survivor = object().ref();
  engine().keep_across_scenes(object());
}

void SoundHalper::Disable_Sound() {
  show(_OffSound, 0);
  start_sequence(ChangeBtnToEnable());
  engine().prefs().set(keys::kSounds, 0);
}

void SoundHalper::Enable_Sound() {
  show(_OnSound, 1);
  start_sequence(ChangeBtnToDisAble());
  engine().prefs().set(keys::kSounds, 1);
}

void SoundHalper::show(Sprite picture, float volume) {
  if (SceneObject* button = _SoundButton.get())
    if (auto* image = button->get_component<UIImage>()) image->sprite = picture;
  engine().service<Audio>().set_listener_volume(volume);
}

Sequence SoundHalper::ReplaceButton(bool enables) {
  if (SceneObject* button = _SoundButton.get())
    if (auto* old = button->get_component<UIButton>()) {
      button_size_ = old->size;
      button->remove_component(*old);
    }
  co_await wait(0.1);
  SceneObject* button = _SoundButton.get();
  if (!button) co_return;
  // A replacement that overlapped this one may have added its button meanwhile: the latest
  // replacement wins, so the button keeps exactly one click action.
  while (UIButton* stale = button->get_component<UIButton>()) button->remove_component(*stale);
  UIButton& fresh = button->add_component<UIButton>();
  fresh.size = button_size_;
  // Small enough for std::function's own storage: a click copies it without the heap.
  Ref<SoundHalper> self(this);
  fresh.add_listener([self, enables] {
    if (SoundHalper* halper = self.get())
      enables ? halper->Enable_Sound() : halper->Disable_Sound();
  });
}

}  // namespace bw
