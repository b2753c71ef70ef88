// The pay-out counter: rebuilds the queue of served customers from the store, walks them to
// the counter, runs each good through a machine, the belt and the scanner, asks for carrots,
// and opens the next market level when the queue is empty.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/sound_ops.h"
#include "platform/asset.h"
#include "platform/reflect.h"
#include "platform/render.h"

namespace bw {

class PayOutManager : public SoundComponent {
 public:
  BW_CLASS(PayOutManager, SoundComponent);
  // Scene data.
  Ref<SceneObject> _Swtich1;  // at run time: the current machine's switch
  Ref<SceneObject> _Swtich2;
  Ref<SceneObject> _Swtich3;  // the scanner button
  Ref<SceneObject> _BeltBtn;
  Ref<SceneObject> _Animation1;  // at run time: the current machine's animation object
  Ref<SceneObject> _Animation2;
  Ref<SceneObject> _Machine1Hand;  // at run time: the current machine's hand
  Ref<SceneObject> _Machine2Hand;
  Ref<SceneObject> _BeltBtnHand;
  Ref<SceneObject> _machineHand3;
  Ref<SceneObject> _CarrotPanel;  // template of the carrot pop-up
  Ref<SceneObject> _CarrotPanelParent;
  Ref<SceneObject> _CarrotBtn;
  Ref<UIText> _CarrotText;
  std::vector<Sprite> _BeltBtnSprt;    // [0] idle, [1] pressed
  std::vector<Sprite> _CarrotBtnSprt;  // [0] no pop-up, [1] pop-up open
  std::vector<Sprite> _ItemSprt;       // by goods number - 1
  std::vector<Ref<SceneObject>> _BeltPack;
  std::vector<Ref<SceneObject>> _PackJumpPos;
  Ref<SceneObject> _CustomerParent;  // its children are the queue, in order
  Ref<SceneObject> _AnimatePacket;
  Ref<SceneObject> _NextBTn;
  int32_t _CurrentCustomerItemNum = 2;
  int32_t _HowManyCustomer = 1;

  // Run-time state shared with the customers, the triggers and the animation hooks.
  Ref<SceneObject> _Customer;
  bool _IsPackit2 = false;
  bool _MoveNext = false;
  bool MoveOut = false;
  int32_t _CarrotCount = 0;
  int32_t _totalCarrot = 0;

  static void bind(Binder<PayOutManager>& b);
  void start() override;

  void SetCustomer();
  void SetCustomerItem();
  void ChangeBtn();
  void OnClickSwtich1();
  void ActiveBeltBtn();
  void OnClickBeltBtn();
  void ChangeBeltImg();
  void ActiveScannerBtn();
  void OnClickScannerBtn();
  void CompleteTheProcess();
  void ItemDone();

  Sequence MoveInCustomer();
  Sequence StartPayOut();
  Sequence CloaseCarrotPopUp();
  Sequence JumpPackToCustomer();

  // The picture of a goods number, or null when there is none.
  const Sprite* item_sprite(int32_t goods_number) const;
  // _BeltPack[index], or null (with an error line) when the scene gives fewer.
  SceneObject* belt_pack(size_t index) const;

 private:
  Sequence StartScene();
  const Sprite* sprite_at(const std::vector<Sprite>& sprites, size_t index,
                          std::string_view field) const;
  void enable_current_animator(bool rebind);

  int32_t _CurrentCustomer = 0;
  int32_t _CustomerItem = 1;
  Ref<SceneObject> _TempObj1;
  Ref<SceneObject> _TempObjAnim1;
  Ref<SceneObject> _TempObjHand1;
  int32_t _CountProcess = 0;
  Ref<SceneObject> _TempPanel;
  int32_t _CountCustomer = 0;
};

// The scene's single counter; null, with an error line naming `who`, when there is none.
PayOutManager* find_pay_out_manager(Engine& engine, const std::string& who);

}  // namespace bw
