// Factory5Manager: the basket-colouring scene. Belts slide in and the baskets' eggs get their
// shine; the basket button brings in one colour grid, a colour picked there and the switch
// colour every basket and play its animation, and every colouring shows the next button with
// praise. The next button leads on through its own LoadScene.
#pragma once

#include <vector>

#include "common/sound_ops.h"
#include "factory/bunny_machine.h"
#include "platform/asset.h"
#include "platform/reflect.h"
#include "platform/render.h"

namespace bw {

class Factory5Manager : public SoundComponent {
 public:
  BW_CLASS(Factory5Manager, SoundComponent);
  Ref<SceneObject> _Bsk_Btn;     // sprite button that brings the grid in
  Ref<SceneObject> _Switch_Btn;  // sprite renderer and sprite button
  Ref<SceneObject> _Grid;        // the colour grid
  Ref<SceneObject> _BskInd;      // indicator over the basket button
  Ref<SceneObject> _SwitchHand;
  // Each basket: an Animator, child 0 showing the colour, children 2 to 5 each with a child 0
  // showing the shine.
  factory::Row _BaskitHandler;
  Sprite _Stwicher1;  // switch off
  Sprite _Stwicher2;  // switch on
  Ref<SceneObject> _NextBtn;
  factory::Row _MoveBelt;         // five belt pieces
  std::vector<Sprite> _EggShine;  // the shine pictures

  static void bind(Binder<Factory5Manager>& b);

  void start() override;

  void SetShine();
  void MoveInGrid();
  void MoveOutGrid();
  void OnClickGridBtn(Ref<UIImage> _RefImg);
  Sequence OnClickSwitcher();

 private:
  int _SelectedShine = 1;  // 1-based, into _EggShine
  Sprite _TEmpSprt;        // the shine chosen at start
  Sprite _TempSprt;        // the colour last picked
};

}  // namespace bw
