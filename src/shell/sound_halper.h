// SoundHalper: the sound button, applied through the global listener volume and stored
// under "sounds". The first one survives scene changes with its canvas.
#pragma once

#include "common/session.h"
#include "platform/asset.h"
#include "platform/reflect.h"

namespace bw {

class SoundHalper : public Component {
 public:
  BW_CLASS(SoundHalper, Component);
  Sprite _OnSound;                // the button's picture while sound is on
  Sprite _OffSound;               // the button's picture while sound is off
  Ref<SceneObject> _SoundButton;  // carries a UIImage and a UIButton

  // The object of the first SoundHalper that started in this engine; set means a survivor
  // exists. The survivor is never destroyed, so this acts as the flag set once per run.
  static Ref<SceneObject>& _Instance(Engine& engine) { return session(engine).sound_halper; }

  static void bind(Binder<SoundHalper>& b);

  // Creates "sounds" = 1 when missing, then shows and applies the stored value.
  void awake() override;
  // The first to start survives scene changes; later ones live with their scene.
  void start() override;

  void Disable_Sound();
  void Enable_Sound();
  // Swap the button for a new one whose single click action flips the state now shown; the
  // button is gone for 0.1 s, so a click in that time is lost.
  Sequence ChangeBtnToEnable() { return ReplaceButton(true); }
  Sequence ChangeBtnToDisAble() { return ReplaceButton(false); }

 private:
  void show(Sprite picture, float volume);
  // The new button's click calls Enable_Sound when `enables`, else Disable_Sound.
  Sequence ReplaceButton(bool enables);

  Vec2 button_size_{1, 1};  // the clickable area, carried over to each new button
};

}  // namespace bw
