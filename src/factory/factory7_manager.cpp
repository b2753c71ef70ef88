/*
 * Runs one cycle of the mould scene, with the cycle number kept in prefs so that it survives the
 * reload between cycles. start checks that number, picks the mould pictures from it, moves the
 * panels and schedules StartThisScene, which arms the buttons. From then on taps drive the scene:
 * OnClickRabitBtn enables the machine of the same number, and OnClickMachineBtn starts the
 * MachineBtn sequence, which adds to _CountForNext when its pour ends. The third pour shows the
 * next button, and OnClickNextBtn stores the number that the next start will read.
 */
#include "factory/factory7_manager.h"

#include <string>

#include "ads/tarvel_ads.h"
#include "common/keys.h"
#include "common/scene_names.h"
#include "platform/animator.h"
#include "platform/fluent.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"

namespace bw {
namespace {

// Local x of each panel of _MoveItemGrid once in place.
constexpr float kPanelX[] = {0, 0, 210.8f, 427};

// Skips quietly when the parent, the child or its UIImage is missing, so one incomplete machine
// does not stop the others from getting their pictures.
void set_image(SceneObject* parent, int child, Sprite sprite) {
  if (!parent) return;
  if (SceneObject* c = parent->child(child))
    if (auto* image = c->get_component<UIImage>()) image->sprite = sprite;
}

void enable_ui_button(SceneObject* object, bool enabled) {
  if (!object) return;
  if (auto* button = object->get_component<UIButton>()) button->set_enabled(enabled);
}

}  // namespace

// start passes "StartThisScene" to invoke as a string, so that name and the one registered here
// have to change together.
void Factory7Manager::bind(Binder<Factory7Manager>& b) {
  b.field("_RabitBtn", &Factory7Manager::_RabitBtn)
      .field("_MachineBtn", &Factory7Manager::_MachineBtn)
      .field("_RabitBtnHand", &Factory7Manager::_RabitBtnHand)
      .field("_MachineBtnHand", &Factory7Manager::_MachineBtnHand)
      .field("_Liquid", &Factory7Manager::_Liquid)
      .field("_RabitBtnSprt", &Factory7Manager::_RabitBtnSprt)
      .field("_EmptyMolds", &Factory7Manager::_EmptyMolds)
      .field("_FullMolds", &Factory7Manager::_FullMolds)
      .field("_NextBtn", &Factory7Manager::_NextBtn)
      .field("_Btns", &Factory7Manager::_Btns)
      .field("_HandleBtns", &Factory7Manager::_HandleBtns)
      .field("_BtnsHands", &Factory7Manager::_BtnsHands)
      .field("_MoveItemGrid", &Factory7Manager::_MoveItemGrid)
      .op("SetCurrentMolds", &Factory7Manager::SetCurrentMolds)
      .op("StartThisScene", &Factory7Manager::StartThisScene)
      .op("OnClickRabitBtn", &Factory7Manager::OnClickRabitBtn)
      .op("OnClickMachineBtn", &Factory7Manager::OnClickMachineBtn)
      .sequence("MachineBtn", &Factory7Manager::MachineBtn)
      .op("OnClickNextBtn", &Factory7Manager::OnClickNextBtn);
}

int Factory7Manager::cycle() {
  Prefs& prefs = engine().prefs();
  const int32_t r = prefs.get(keys::kSceneCounter);
  if (r >= 1 && r <= kCycles) return r;
  Log::warning("Factory7Manager: \"" + std::string(keys::kSceneCounter) + "\" holds " +
               std::to_string(r) + ", not a cycle from 1 to " + std::to_string(kCycles) +
               "; starting again at cycle 1");
  prefs.set(keys::kSceneCounter, 1);
  return 1;
}

void Factory7Manager::start() {
  TarvelAds::Show_Interstatial(engine());
  // A first run has no counter yet; storing 1 here keeps cycle() from logging a warning about a
  // value that was simply never set.
  if (!engine().prefs().has(keys::kSceneCounter)) engine().prefs().set(keys::kSceneCounter, 1);
  Log::info("Mode Name : " + std::to_string(cycle()));
  SetCurrentMolds();
  auto& fluent = engine().service<FluentTweens>();
  for (int i = 0; i < static_cast<int>(std::size(kPanelX)); ++i)
    if (SceneObject* panel = factory::at(_MoveItemGrid, i))
      fluent.move_local_x(*panel, kPanelX[i], 2, false);
  // The delay equals the 2 given to each panel move above, so the two belong together when the
  // timing changes.
  invoke("StartThisScene", 2);
}

void Factory7Manager::SetCurrentMolds() {
  const size_t r = static_cast<size_t>(cycle());
  // cycle() returns at least 1, so r - 1 cannot wrap below zero. Both lists need r elements: with
  // four full moulds, cycle 5 stops here before either picture is touched, so an empty and a full
  // mould of different cycles are not mixed.
  if (r > _EmptyMolds.size() || r > _FullMolds.size()) {
    Log::error("Factory7Manager.SetCurrentMolds: no mould pictures for cycle " + std::to_string(r) +
               " (" + std::to_string(_EmptyMolds.size()) + " empty, " +
               std::to_string(_FullMolds.size()) + " full); the moulds stay as they are");
    return;
  }
  // The bunny row sets the count while the pictures go to the machine row, so both rows must run
  // in the same order.
  for (size_t i = 0; i < _RabitBtn.size(); ++i) {
    SceneObject* machine = factory::at(_MachineBtn, static_cast<int>(i));
    set_image(machine, 2, _EmptyMolds[r - 1]);
    set_image(machine, 3, _FullMolds[r - 1]);
  }
}

void Factory7Manager::StartThisScene() {
  factory::arm_buttons(_Btns, _BtnsHands);
  for (size_t n = 0; n < _HandleBtns.size(); ++n) {
    const int i = static_cast<int>(n);
    factory::set_active(_HandleBtns, i, false);
    // Handle 0 goes with panel 1, handle 1 with panel 2 and so on; panel 0 has no handle and is
    // left alone.
    if (SceneObject* panel = factory::at(_MoveItemGrid, i + 1))
      if (SceneObject* c = panel->child(0))
        if (auto* image = c->get_component<UIImage>()) image->set_enabled(true);
  }
}

void Factory7Manager::OnClickRabitBtn(int index) {
  if (!factory::valid_item("Factory7Manager", "OnClickRabitBtn", index, _RabitBtn.size())) return;
  // Item numbers from the scene start at 1 and the rows at 0, so bunny 1 uses element 0 of each
  // row.
  const int i = index - 1;
  factory::bunny_tapped(i, _RabitBtn, _RabitBtnHand, _MachineBtnHand, _RabitBtnSprt);
  enable_ui_button(factory::at(_MachineBtn, i), true);
}

void Factory7Manager::OnClickMachineBtn(int index) {
  if (!factory::valid_item("Factory7Manager", "OnClickMachineBtn", index, _MachineBtn.size()))
    return;
  start_sequence(MachineBtn(index));
  factory::set_active(_MachineBtnHand, index - 1, false);
  // The number is part of the asset name: machine 2 plays "pour_liquid2" and "BtnPart2".
  SoundPlay("pour_liquid" + std::to_string(index));
  ParticlePlay("BtnPart" + std::to_string(index));
}

Sequence Factory7Manager::MachineBtn(int index) {
  // Checked again because bind also registers this sequence by itself, so it can start without
  // passing through OnClickMachineBtn.
  if (!factory::valid_item("Factory7Manager", "MachineBtn", index, _MachineBtn.size())) co_return;
  const int i = index - 1;
  SceneObject* machine = factory::at(_MachineBtn, i);
  // Turned off before the first wait, so that another tap during the pour does not start a second
  // sequence and count the same mould twice.
  enable_ui_button(machine, false);
  co_await wait(0.5);
  // Looked up afresh because the object may have gone during the wait; a pointer kept from before
  // the suspension could dangle.
  if (machine = factory::at(_MachineBtn, i); machine)
    if (auto* animator = machine->get_component<Animator>()) animator->set_enabled(true);
  factory::set_active(_Liquid, i, true);
  co_await wait(5);
  factory::set_active(_Liquid, i, false);
  play_random_sound(engine());
  ParticlePlay("Part" + std::to_string(index));
  // Testing for equality shows the button and plays the praise at the third pour only; a later one
  // raises the count and nothing else.
  if (++_CountForNext == 3) {
    factory::set_active(_NextBtn, true);
    play_praise(engine());
  }
}

void Factory7Manager::OnClickNextBtn() {
  Prefs& prefs = engine().prefs();
  const int32_t r = prefs.get(keys::kSceneCounter);
  // With kCycles at 5, a stored 5 or more leaves for scene 8, while a stored 2 reloads this scene
  // and leaves 3 for its start to read.
  if (r > kCycles - 1) {
    engine().load_scene(scenes::kFactoryScene8);
    prefs.set(keys::kSceneCounter, 1);
  } else {
    engine().load_scene(engine().active_scene_name());
    prefs.set(keys::kSceneCounter, r + 1);
  }
}

}  // namespace bw
