// Factory3Manager: the machine-start scene. Belts slide in, the instruction bunny shows for
// three seconds, each tapped bunny starts its machine, and the fourth brings the next button.
#pragma once

#include <vector>

#include "common/sound_ops.h"
#include "factory/bunny_machine.h"
#include "platform/asset.h"
#include "platform/reflect.h"

namespace bw {

class Factory3Manager : public SoundComponent {
 public:
  BW_CLASS(Factory3Manager, SoundComponent);
  Ref<SceneObject> _instructionBunny;
  factory::Row _BunnyBtn;             // sprite buttons
  factory::Row _BunnyIndicatore;      // shown over each bunny while it waits for its tap
  factory::Row _MachineBtn;           // each with an Animator, enabled by its bunny's tap
  std::vector<Sprite> _BunnyBtnSprt;  // element i: bunny i after its tap
  Ref<SceneObject> _NextBtn;
  factory::Row _Belt;  // five belt pieces slid in at start

  static void bind(Binder<Factory3Manager>& b);

  void start() override;

  void ActiveBunnyBtn();
  void OnClickBunnyBtn(int index);
  Sequence PlayPart(int index);
  void ActiveNext();
  // Leaves through the scene loader with no scene name (the next button's LoadScene names it).
  void OnClickNext();

  int bunnies_tapped() const { return _CountForNext; }

 private:
  Sequence StartScene();

  int _CountForNext = 0;
};

}  // namespace bw
