// Factory1Manager: the pouring scene. Bunnies arm their machines, three pourings bring in the
// next button, and its first press plays the transition to the raw product inside the scene.
#pragma once

#include <vector>

#include "common/sound_ops.h"
#include "factory/bunny_machine.h"
#include "platform/asset.h"
#include "platform/reflect.h"

namespace bw {

class Factory1Manager : public SoundComponent {
 public:
  BW_CLASS(Factory1Manager, SoundComponent);
  Ref<SceneObject> _InstructionBunny;  // child 0 is scaled in
  factory::Row _BunnyBtn;              // sprite buttons, in machine order
  factory::Row _BunnyBtnHand;
  std::vector<Sprite> _BunnyBtnSprt;  // element 0: every tapped bunny's picture
  factory::Row MachineBtn;            // sprite buttons; their rotation shows the pouring
  factory::Row MachineBtnHand;
  factory::Row _Liqued;        // the stream under each machine
  factory::Row _PotLiqued;     // the liquid in each pot (SpriteRenderer); its length is the pots
  Ref<SceneObject> _NextBtn;   // slid in after the third pouring
  Ref<SceneObject> _NextBtn1;  // shown at the end of the transition
  Ref<SceneObject> _BlackLayer;
  Ref<SceneObject> _InstructionBunny2;  // child 0 scaled in and out, child 1 hidden at the end
  Ref<SceneObject> _MagicShine;
  Ref<SceneObject> _RawImg;
  Ref<SceneObject> _Can;

  static void bind(Binder<Factory1Manager>& b);

  void start() override;

  void ActiveBunnyBtn();
  void OnClickBunyBtn(int index);
  Sequence OnClickMachineBtn(int index);
  void NextBtn();
  // The first call plays the transition; later ones leave through the scene loader with no
  // scene name (the next button's LoadScene names the successor).
  void OnClickNextBtn();

  int machines_poured() const { return _CountForNext; }

 private:
  Sequence StartScene();
  Sequence _StartScecondScene();

  int _CountForNext = 0;
  int _CountNextFun = 0;
};

}  // namespace bw
