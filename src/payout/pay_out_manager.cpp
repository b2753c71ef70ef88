/*
 * Runs the counter as a chain of clicks, animation hooks and timed sequences. SetCustomer takes
 * the next child of the queue, starts its walk and enables its first good. The intake trigger
 * selects a machine through ChangeBtn, and the switch, belt and scanner buttons each set the
 * paused animation going again. CompleteTheProcess opens the carrot pop-up, whose closing enables
 * another good or raises MoveOut. MoveInCustomer waits on the flags _MoveNext and MoveOut between
 * its walks, then calls SetCustomer again; an exhausted queue opens the next level.
 */
#include "payout/pay_out_manager.h"

#include <string>

#include "ads/tarvel_ads.h"
#include "common/keys.h"
#include "common/session.h"
#include "payout/ui_ops.h"
#include "platform/animator.h"
#include "platform/fluent.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/prefs.h"

namespace bw {

namespace {

// The customer's walk: local x positions of the counter, the belt end and the way out.
constexpr float kCounterX = 0;
constexpr float kBeltEndX = 332;
constexpr float kExitX = 655;
// MoveInCustomer's wait(2) after the last walk matches this length. With a longer walk here alone,
// the next customer would be called while this one is still leaving.
constexpr float kWalkSeconds = 2;

// The carrot pop-up's child that holds the carrot pieces.
constexpr int kCarrotHolderChild = 1;

// Only starts the tween, so callers do their own waiting. The x is local to the customer's parent,
// and an empty ref is ignored.
void walk_to(const Ref<SceneObject>& customer, float local_x) {
  if (customer)
    customer->engine().service<FluentTweens>().move_local_x(*customer, local_x, kWalkSeconds,
                                                            /*snapping=*/false);
}

}  // namespace

void PayOutManager::bind(Binder<PayOutManager>& b) {
  b.field("_Swtich1", &PayOutManager::_Swtich1)
      .field("_Swtich2", &PayOutManager::_Swtich2)
      .field("_Swtich3", &PayOutManager::_Swtich3)
      .field("_BeltBtn", &PayOutManager::_BeltBtn)
      .field("_Animation1", &PayOutManager::_Animation1)
      .field("_Animation2", &PayOutManager::_Animation2)
      .field("_Machine1Hand", &PayOutManager::_Machine1Hand)
      .field("_Machine2Hand", &PayOutManager::_Machine2Hand)
      .field("_BeltBtnHand", &PayOutManager::_BeltBtnHand)
      .field("_machineHand3", &PayOutManager::_machineHand3)
      .field("_CarrotPanel", &PayOutManager::_CarrotPanel)
      .field("_CarrotPanelParent", &PayOutManager::_CarrotPanelParent)
      .field("_CarrotBtn", &PayOutManager::_CarrotBtn)
      .field("_CarrotText", &PayOutManager::_CarrotText)
      .field("_BeltBtnSprt", &PayOutManager::_BeltBtnSprt)
      .field("_CarrotBtnSprt", &PayOutManager::_CarrotBtnSprt)
      .field("_ItemSprt", &PayOutManager::_ItemSprt)
      .field("_BeltPack", &PayOutManager::_BeltPack)
      .field("_PackJumpPos", &PayOutManager::_PackJumpPos)
      .field("_CustomerParent", &PayOutManager::_CustomerParent)
      .field("_AnimatePacket", &PayOutManager::_AnimatePacket)
      .field("_NextBTn", &PayOutManager::_NextBTn)
      .field("_CurrentCustomerItemNum", &PayOutManager::_CurrentCustomerItemNum)
      .field("_HowManyCustomer", &PayOutManager::_HowManyCustomer)
      .op("SetCustomer", &PayOutManager::SetCustomer)
      .op("SetCustomerItem", &PayOutManager::SetCustomerItem)
      .op("ChangeBtn", &PayOutManager::ChangeBtn)
      .op("OnClickSwtich1", &PayOutManager::OnClickSwtich1)
      .op("ActiveBeltBtn", &PayOutManager::ActiveBeltBtn)
      .op("OnClickBeltBtn", &PayOutManager::OnClickBeltBtn)
      .op("ChangeBeltImg", &PayOutManager::ChangeBeltImg)
      .op("ActiveScannerBtn", &PayOutManager::ActiveScannerBtn)
      .op("OnClickScannerBtn", &PayOutManager::OnClickScannerBtn)
      .op("CompleteTheProcess", &PayOutManager::CompleteTheProcess)
      .op("ItemDone", &PayOutManager::ItemDone)
      .sequence("MoveInCustomer", &PayOutManager::MoveInCustomer)
      .sequence("StartPayOut", &PayOutManager::StartPayOut)
      .sequence("CloaseCarrotPopUp", &PayOutManager::CloaseCarrotPopUp)
      .sequence("JumpPackToCustomer", &PayOutManager::JumpPackToCustomer);
}

void PayOutManager::start() { start_sequence(StartScene()); }

Sequence PayOutManager::StartScene() {
  TarvelAds::Show_Interstatial(engine());
  _IsPackit2 = true;
  // The customers remove the unserved ones in their own start; the queue is read after that.
  co_await wait(0.1);
  // ChangeBtn overwrites _Swtich1, _Animation1 and _Machine1Hand with the machine in use. These
  // copies are its only way back to the first machine, so they must be taken before any good
  // reaches the intake.
  _TempObj1 = _Swtich1;
  _TempObjAnim1 = _Animation1;
  _TempObjHand1 = _Machine1Hand;
  SetCustomer();
}

void PayOutManager::SetCustomer() {
  // With two customers, the calls take child 0, then child 1, and the third falls through to the
  // end of the scene. Since _CurrentCustomer is a child index, removing an earlier child during
  // play would skip someone. A missing _CustomerParent counts as an empty queue.
  if (_CustomerParent && _CurrentCustomer < _CustomerParent->child_count()) {
    _Customer = _CustomerParent->child(_CurrentCustomer)->ref();
    start_sequence(MoveInCustomer());
    ++_CurrentCustomer;
    _CustomerItem = 1;
    SetCustomerItem();
    // A customer is paid out once: its keys read as not served from now on.
    Prefs& prefs = engine().prefs();
    const std::string& customer = _Customer->name();
    prefs.set(keys::own(customer), 0);
    prefs.set(keys::item1(customer), 0);
    prefs.set(keys::item2(customer), keys::kNoSecondGood);
    return;
  }
  Log::info("Scene Complete");
  ui_ops::set_active(_NextBTn, true);
  play_praise(engine());
  // Stores 1 under the next level's key, the write LevelOpenWatch listens for.
  engine().prefs().set(keys::level_button(session(engine()).market_level + 1), 1);
}

// Goods are children from 1 up to, but not including, the last two. With 5 children, the first
// call enables child 1, the second child 2, and the third raises MoveOut. SetCustomer makes the
// first call, CloaseCarrotPopUp the later ones.
void PayOutManager::SetCustomerItem() {
  if (_Customer && _CustomerItem < _Customer->child_count() - 2) {
    ui_ops::set_enabled<BoxCollider>(_Customer->child(_CustomerItem), true);
    ++_CustomerItem;
  } else {
    MoveOut = true;
  }
}

Sequence PayOutManager::MoveInCustomer() {
  const Ref<SceneObject> customer = _Customer;
  walk_to(customer, kCounterX);
  // MoveOut is still true from the previous customer when SetCustomer starts this walk; left so,
  // it would send this one on from the belt end without waiting for its goods.
  MoveOut = false;
  // A wait for a condition looks first in the next frame, even when it already holds.
  co_await next_frame();
  // Raised by CompleteTheProcess when a good is through the scanner.
  co_await until([this] { return _MoveNext; });
  _MoveNext = false;
  walk_to(customer, kBeltEndX);
  co_await next_frame();
  // Raised by SetCustomerItem when no good is left to enable.
  co_await until([this] { return MoveOut; });
  walk_to(customer, kExitX);
  co_await wait(2);
  Log::info("Call next");
  SetCustomer();
  co_await wait(1);
  MoveOut = false;
}

// PayOutCollider sets _IsPackit2 just before calling this: true for a good tagged "Choco", false
// for "Baskit". Swapping the refs lets the click handlers work on _Swtich1 and _Animation1 without
// knowing which machine is running.
void PayOutManager::ChangeBtn() {
  if (_IsPackit2) {
    _Swtich1 = _Swtich2;
    _Animation1 = _Animation2;
    _Machine1Hand = _Machine2Hand;
  } else {
    _Swtich1 = _TempObj1;
    _Animation1 = _TempObjAnim1;
    _Machine1Hand = _TempObjHand1;
  }
  ui_ops::set_enabled<UIButton>(_Swtich1.get(), true);
  ui_ops::set_active(_Machine1Hand, true);
}

void PayOutManager::OnClickSwtich1() {
  play_random_sound(engine());
  // Disabled on the click, so the switch stays off until ChangeBtn enables it for the next good.
  ui_ops::set_enabled<UIButton>(_Swtich1.get(), false);
  ui_ops::set_active(_Machine1Hand, false);
  enable_current_animator(/*rebind=*/true);
}

void PayOutManager::ActiveBeltBtn() {
  ui_ops::set_active(_BeltBtnHand, true);
  ui_ops::set_enabled<UIButton>(_BeltBtn.get(), true);
}

void PayOutManager::OnClickBeltBtn() {
  play_random_sound(engine());
  ui_ops::set_enabled<UIButton>(_BeltBtn.get(), false);
  // If the sprite is missing, sprite_at logs it and the button keeps its picture; the animation
  // goes on regardless.
  if (const Sprite* pressed = sprite_at(_BeltBtnSprt, 1, "_BeltBtnSprt"))
    ui_ops::set_image_sprite(_BeltBtn.get(), *pressed);
  enable_current_animator(/*rebind=*/false);
  ui_ops::set_active(_BeltBtnHand, false);
}

void PayOutManager::ChangeBeltImg() {
  if (const Sprite* idle = sprite_at(_BeltBtnSprt, 0, "_BeltBtnSprt"))
    ui_ops::set_image_sprite(_BeltBtn.get(), *idle);
}

void PayOutManager::ActiveScannerBtn() {
  ui_ops::set_enabled<UIButton>(_Swtich3.get(), true);
  ui_ops::set_active(_machineHand3, true);
}

void PayOutManager::OnClickScannerBtn() {
  play_random_sound(engine());
  ui_ops::set_enabled<UIButton>(_Swtich3.get(), false);
  enable_current_animator(/*rebind=*/false);
  ui_ops::set_active(_machineHand3, false);
}

// The two effects overlap: the pop-up opens while the customer walks on to the belt end.
void PayOutManager::CompleteTheProcess() {
  Log::info("Customer Done");
  start_sequence(StartPayOut());
  _MoveNext = true;
}

Sequence PayOutManager::StartPayOut() {
  if (const Sprite* open = sprite_at(_CarrotBtnSprt, 1, "_CarrotBtnSprt"))
    ui_ops::set_image_sprite(_CarrotBtn.get(), *open);
  // The upper bound is exclusive, as Shuffle also relies on, so n is 3 to 7 and stays within the
  // seven carrot names the box accepts.
  const int n = engine().random().range(3, 8);
  _totalCarrot = n;
  if (_CarrotText) _CarrotText->text = std::to_string(n);
  if (!_CarrotPanel || !_CarrotPanelParent) {
    Log::error("PayOutManager: no _CarrotPanel or _CarrotPanelParent for the carrot pop-up");
    co_return;
  }
  // Each good gets a fresh copy of the template, so CloaseCarrotPopUp can destroy it without
  // losing the original.
  _TempPanel = engine().instantiate(*_CarrotPanel, _CarrotPanelParent.get()).ref();
  co_await wait(0.3);
  // Tested again because the copy may have gone during the wait.
  if (!_TempPanel) co_return;
  SceneObject* holder = _TempPanel->child(kCarrotHolderChild);
  if (!holder || holder->child_count() < n) {
    Log::error("PayOutManager: the carrot pop-up has fewer than " + std::to_string(n) +
               " carrots under its child " + std::to_string(kCarrotHolderChild));
  }
  // Enables the first n pieces, picture and collider both, so that just the asked number can be
  // seen and dragged.
  for (int i = 0; holder && i < n && i < holder->child_count(); ++i) {
    ui_ops::set_enabled<UIImage>(holder->child(i), true);
    ui_ops::set_enabled<BoxCollider>(holder->child(i), true);
  }
  _TempPanel->set_active(true);
}

// Started by CarrotColliderHandler when the last asked carrot is in. The first wait leaves the
// full box in view for a moment before the button and the pop-up change.
Sequence PayOutManager::CloaseCarrotPopUp() {
  co_await wait(1.2);
  if (const Sprite* closed = sprite_at(_CarrotBtnSprt, 0, "_CarrotBtnSprt"))
    ui_ops::set_image_sprite(_CarrotBtn.get(), *closed);
  co_await wait(0.2);
  if (_TempPanel) {
    _TempPanel->set_active(false);
    engine().destroy(*_TempPanel);
  }
  // Decides what follows: another good is enabled, or MoveOut lets the waiting MoveInCustomer walk
  // to the exit.
  SetCustomerItem();
  for (size_t i = 0; i < 2; ++i)
    if (SceneObject* pack = belt_pack(i)) pack->set_active(false);
  // Shows the last two children, the ones SetCustomerItem's bound leaves out: children 3 and 4 of
  // 5.
  if (_Customer) {
    const int count = _Customer->child_count();
    ui_ops::set_enabled<UIImage>(_Customer->child(count - 1), true);
    ui_ops::set_enabled<UIImage>(_Customer->child(count - 2), true);
  }
}

// With _CurrentCustomerItemNum at 2, the first call shows pack 0, the second pack 1, and the third
// starts the jump.
void PayOutManager::ItemDone() {
  if (_CountProcess < _CurrentCustomerItemNum) {
    Log::info("Call Item for second Time");
    if (SceneObject* pack = belt_pack(static_cast<size_t>(_CountProcess))) pack->set_active(true);
  } else {
    Log::info("Pack Jump Now");
    start_sequence(JumpPackToCustomer());
  }
  ++_CountProcess;
}

Sequence PayOutManager::JumpPackToCustomer() {
  for (int32_t i = 0; i < _CurrentCustomerItemNum; ++i) {
    SceneObject* pack = belt_pack(static_cast<size_t>(i));
    const size_t at = static_cast<size_t>(i);
    // Pack i jumps to position i; a missing position skips that pack only.
    if (at >= _PackJumpPos.size() || !_PackJumpPos[at]) {
      Log::error("PayOutManager: '_PackJumpPos' has no element " + std::to_string(i));
      continue;
    }
    if (pack)
      engine().service<FluentTweens>().jump(*pack, _PackJumpPos[at]->transform().position(),
                                            /*jump_power=*/1, /*jumps=*/1, /*duration=*/1,
                                            /*snapping=*/false);
  }
  // Longer than the one-second jumps, which run on by themselves.
  co_await wait(2);
  Log::info(_CountCustomer < _HowManyCustomer ? "Call NExt customer" : "Call NExt Btn");
}

const Sprite* PayOutManager::item_sprite(int32_t goods_number) const {
  // Good 3 maps to _ItemSprt[2]. For 0 the unsigned subtraction wraps to a huge index, but the
  // test for at least 1 rejects it first.
  const auto index = static_cast<size_t>(goods_number) - 1;
  return goods_number >= 1 && index < _ItemSprt.size() ? &_ItemSprt[index] : nullptr;
}

SceneObject* PayOutManager::belt_pack(size_t index) const {
  if (index < _BeltPack.size() && _BeltPack[index]) return _BeltPack[index].get();
  Log::error("PayOutManager: '_BeltPack' has no element " + std::to_string(index));
  return nullptr;
}

// The pointer refers into the given vector, so it holds only while that vector is unchanged.
const Sprite* PayOutManager::sprite_at(const std::vector<Sprite>& sprites, size_t index,
                                       std::string_view field) const {
  if (index < sprites.size()) return &sprites[index];
  Log::error("PayOutManager: '" + std::string(field) + "' has no element " + std::to_string(index));
  return nullptr;
}

// The switch passes true because its click begins a run; belt and scanner pass false to go on from
// where AnimationHandler::StopAnimation paused.
void PayOutManager::enable_current_animator(bool rebind) {
  if (!_Animation1) return;
  if (auto* animator = _Animation1->get_component<Animator>()) {
    animator->set_enabled(true);
    if (rebind) animator->rebind();
  }
}

PayOutManager* find_pay_out_manager(const Component& caller, std::string_view kind) {
  if (auto* m = caller.engine().find_component<PayOutManager>()) return m;
  Log::error(std::string(kind) + "'" + caller.name() + "': no PayOutManager in the scene");
  return nullptr;
}

}  // namespace bw
