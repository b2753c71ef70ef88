// Factory6MAnager: the machine-colouring scene. A tapped machine opens a pop-up of three colour
// grids; a colour picked on a grid and the switch give that machine its colour and play its
// animation. Once each of the four machines has been coloured, every colouring shows the next
// button with praise.
#pragma once

#include <array>
#include <vector>

#include "common/sound_ops.h"
#include "factory/bunny_machine.h"
#include "platform/asset.h"
#include "platform/particles.h"
#include "platform/reflect.h"
#include "platform/render.h"

namespace bw {

class Factory6MAnager : public SoundComponent {
 public:
  BW_CLASS(Factory6MAnager, SoundComponent);
  // Four machines: each a sprite button, an Animator and child 1 showing its colour.
  factory::Row _MachineBtn;
  Ref<SceneObject> _PopUp;
  Ref<SceneObject> _SwitchBtn;  // sprite renderer and sprite button
  Ref<SceneObject> _SwitcherHand;
  factory::Row _Grid;  // three colour grids; grid k - 1 belongs to pop-up button k
  Sprite _Stwicher1;   // switch off
  Sprite _Stwicher2;   // switch on
  Ref<SceneObject> _NextBtn;
  factory::Row _MachineBTnHand;
  std::vector<Ref<ParticleSystem>> _MachinePart;  // one per machine
  factory::Row _MoveAbleBaskit;                   // five baskets

  static void bind(Binder<Factory6MAnager>& b);

  void start() override;

  Sequence OnClickMachineBtn(int index);
  void OnClickPopBtn(int index);
  void OnClickGridBtn(Ref<UIImage> _RefImg);
  void MoveOutGrid();
  Sequence OnClickSwitcher();
  // Leaves through the scene loader with no scene name (the next button's LoadScene names it).
  void OnClickNext();

  int machines_coloured() const;

 private:
  int _MachineBtnHolder = 0;  // 1-based: the machine being coloured; 0 before the first tap
  Sprite _TempSprt;           // the colour last picked
  std::array<bool, 4> _ForNext{};
};

}  // namespace bw
