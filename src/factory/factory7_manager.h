// Factory7Manager: the mould scene, played as five cycles. Each cycle a bunny arms its machine
// and the machine fills its mould; three filled moulds show the next button, which replays the
// scene for the next cycle ("SceneCounter") and after the fifth goes on to factory scene 8.
#pragma once

#include <vector>

#include "common/sound_ops.h"
#include "factory/bunny_machine.h"
#include "platform/asset.h"
#include "platform/reflect.h"

namespace bw {

class Factory7Manager : public SoundComponent {
 public:
  BW_CLASS(Factory7Manager, SoundComponent);
  factory::Row _RabitBtn;    // sprite buttons, in machine order; its length is the moulds set
  factory::Row _MachineBtn;  // UI objects: UIButton, Animator, child 2 and 3 with UIImages
  factory::Row _RabitBtnHand;
  factory::Row _MachineBtnHand;
  factory::Row _Liquid;             // each machine's stream, shown for 5 s
  Sprite _RabitBtnSprt;             // a tapped bunny's picture
  std::vector<Sprite> _EmptyMolds;  // element r - 1: cycle r's empty mould
  std::vector<Sprite> _FullMolds;   // element r - 1: cycle r's full mould
  Ref<SceneObject> _NextBtn;
  factory::Row _Btns;          // sprite buttons armed when the cycle begins
  factory::Row _HandleBtns;    // hidden when the cycle begins; i goes with _MoveItemGrid[i + 1]
  factory::Row _BtnsHands;     // one per element of _Btns
  factory::Row _MoveItemGrid;  // four panels slid in at start

  static constexpr int kCycles = 5;

  static void bind(Binder<Factory7Manager>& b);

  void start() override;

  void SetCurrentMolds();
  void StartThisScene();
  void OnClickRabitBtn(int index);
  void OnClickMachineBtn(int index);
  Sequence MachineBtn(int index);
  // Cycles 1 to 4 replay this scene with the counter one higher; cycle 5 loads factory scene 8
  // and starts the count again at 1.
  void OnClickNextBtn();

  int moulds_filled() const { return _CountForNext; }

 private:
  // The cycle number from the store; a value outside 1 to 5 is taken as 1 and written back.
  int cycle();

  int _CountForNext = 0;
};

}  // namespace bw
