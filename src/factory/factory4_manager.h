// Factory4Manager: the egg-colouring scene. The belt slides in, the instruction bunny shows, the
// basket bunny opens a pop-up of three colour grids; a colour picked on a grid and the switch
// cross-fade four eggs to it, and every colouring shows the next button with praise.
#pragma once

#include <vector>

#include "common/sound_ops.h"
#include "factory/bunny_machine.h"
#include "platform/asset.h"
#include "platform/reflect.h"
#include "platform/render.h"

namespace bw {

class Factory4Manager : public SoundComponent {
 public:
  BW_CLASS(Factory4Manager, SoundComponent);
  factory::Row _EggImgs;  // scene data only
  factory::Row _Grid;     // three colour grids; grid k - 1 belongs to pop-up button k
  Ref<SceneObject> _PopUp;
  Ref<SceneObject> _BaskitBtn;  // sprite button that opens the pop-up
  Ref<SceneObject> _SwitchBtn;  // sprite renderer and sprite button
  Ref<SceneObject> _BaskitHand;
  Ref<SceneObject> _SwitcherHand;
  Sprite _Stwicher1;                          // switch off
  Sprite _Stwicher2;                          // switch on
  factory::Row _EggSparkAnim;                 // four sparkles, each with an Animator
  std::vector<Ref<SpriteRenderer>> _OldImge;  // each egg's visible picture
  std::vector<Ref<SpriteRenderer>> _NewImg;   // laid over it during the cross-fade
  Ref<SceneObject> _NextBtn;
  Ref<SceneObject> _InstructionBunny;  // child 0 is scaled in
  Ref<SceneObject> _MoveBelt;
  Ref<SceneObject> _MoveBeltItem;  // scene data only

  static void bind(Binder<Factory4Manager>& b);

  void start() override;

  void ActiveBaskitBunny();
  void OpenPopUp();
  void ClosePopUp();
  void OnClickPopBtn(int index);
  void OnClickGridBtn(Ref<UIImage> _RefImg);
  void MoveOutGrid();
  Sequence OnClickSwitcher();
  // Leaves through the scene loader with no scene name (the next button's LoadScene names it).
  void OnClickNext();

 private:
  Sequence StartScene();

  Sprite _TempSprt;  // the colour last picked
};

}  // namespace bw
