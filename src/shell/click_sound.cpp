/*
 * Gives a button its click sound: awake adds an AudioSource if the object has none, and Click
 * looks the source up again at each press.
 */
#include "shell/click_sound.h"

#include "platform/object.h"

namespace bw {

void ClickSound::bind(Binder<ClickSound>& b) {
  b.field("_Clip", &ClickSound::_Clip).op("Click", &ClickSound::Click);
}

void ClickSound::awake() {
  if (!object().get_component<AudioSource>()) object().add_component<AudioSource>();
}

void ClickSound::Click() {
  if (auto* source = object().get_component<AudioSource>()) source->play_one_shot(_Clip);
}

}  // namespace bw
