/*
 * Runs the pouring scene as timed sequences and tap handlers. After the introduction the bunny
 * buttons are armed; a bunny's tap arms the machine of the same number, and that machine's tap
 * pours. `_CountForNext` counts pourings and schedules the next button at three, while
 * `_CountNextFun` decides whether a press of that button plays the transition or leaves the scene.
 * Item numbers from the scene are 1-based and are checked before being turned into row indices.
 */
#include "factory/factory1_manager.h"

#include <string>

#include "ads/tarvel_ads.h"
#include "platform/fluent.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "shell/bg_sound_controller.h"

namespace bw {
namespace {

constexpr Vec3 kNextBtnIn{3.86f, -1.34f, 0};
constexpr Vec3 kNextBtnOut{6.86f, -1.34f, 0};

void fade(Engine& engine, SceneObject* object, float alpha, float seconds) {
  if (!object) return;
  if (auto* renderer = object->get_component<SpriteRenderer>())
    engine.service<FluentTweens>().fade(*renderer, alpha, seconds);
}

// Both showing and hiding go through here, with the same bounce over 1 s; a missing parent or
// child is skipped.
void scale_child(const Ref<SceneObject>& parent, int child, Vec3 scale) {
  if (!parent) return;
  if (SceneObject* c = parent->child(child)) scale_to(*c, scale, 1, EaseType::easeOutBounce);
}

}  // namespace

void Factory1Manager::bind(Binder<Factory1Manager>& b) {
  b.field("_InstructionBunny", &Factory1Manager::_InstructionBunny)
      .field("_BunnyBtn", &Factory1Manager::_BunnyBtn)
      .field("_BunnyBtnHand", &Factory1Manager::_BunnyBtnHand)
      .field("_BunnyBtnSprt", &Factory1Manager::_BunnyBtnSprt)
      .field("MachineBtn", &Factory1Manager::MachineBtn)
      .field("MachineBtnHand", &Factory1Manager::MachineBtnHand)
      .field("_Liqued", &Factory1Manager::_Liqued)
      .field("_PotLiqued", &Factory1Manager::_PotLiqued)
      .field("_NextBtn", &Factory1Manager::_NextBtn)
      .field("_NextBtn1", &Factory1Manager::_NextBtn1)
      .field("_BlackLayer", &Factory1Manager::_BlackLayer)
      .field("_InstructionBunny2", &Factory1Manager::_InstructionBunny2)
      .field("_MagicShine", &Factory1Manager::_MagicShine)
      .field("_RawImg", &Factory1Manager::_RawImg)
      .field("_Can", &Factory1Manager::_Can)
      .op("ActiveBunnyBtn", &Factory1Manager::ActiveBunnyBtn)
      .op("OnClickBunyBtn", &Factory1Manager::OnClickBunyBtn)
      .sequence("OnClickMachineBtn", &Factory1Manager::OnClickMachineBtn)
      .op("NextBtn", &Factory1Manager::NextBtn)
      .op("OnClickNextBtn", &Factory1Manager::OnClickNextBtn);
}

void Factory1Manager::start() {
  if (_Can) engine().service<FluentTweens>().move_x(*_Can, 0, 2, false);
  CheckSound();
  start_sequence(StartScene());
  if (BgSoundController* music = BgSoundController::instance(engine()).get())
    music->PlayGamePlaySound();
  TarvelAds::Show_Interstatial(engine());
}

Sequence Factory1Manager::StartScene() {
  co_await wait(0.5);
  factory::set_active(_InstructionBunny, true);
  co_await wait(0.3);
  scale_child(_InstructionBunny, 0, {1, 1, 1});
  co_await wait(3);
  ActiveBunnyBtn();
  factory::set_active(_InstructionBunny, false);
}

void Factory1Manager::ActiveBunnyBtn() { factory::arm_buttons(_BunnyBtn, _BunnyBtnHand); }

void Factory1Manager::OnClickBunyBtn(int index) {
  if (!factory::valid_item("Factory1Manager", "OnClickBunyBtn", index, _BunnyBtn.size())) return;
  const int i = index - 1;
  // Arming the machine is done here because `bunny_tapped` deals with the machine's hand but not
  // with its button.
  factory::enable_sprite_button(factory::at(MachineBtn, i), true);
  // An empty picture list is allowed and passes a default sprite instead of reading element 0.
  factory::bunny_tapped(i, _BunnyBtn, _BunnyBtnHand, MachineBtnHand,
                        _BunnyBtnSprt.empty() ? Sprite() : _BunnyBtnSprt[0]);
}

Sequence Factory1Manager::OnClickMachineBtn(int index) {
  if (!factory::valid_item("Factory1Manager", "OnClickMachineBtn", index, MachineBtn.size()))
    co_return;
  const int i = index - 1;
  SceneObject* machine = factory::at(MachineBtn, i);
  // Switched off before the count goes up, so a repeated tap on this machine cannot count as
  // another pouring.
  factory::enable_sprite_button(machine, false);
  factory::set_active(MachineBtnHand, i, false);
  if (machine) machine->transform().set_euler_angles({0, 0, 90});

  // The test is for equality, so the next button is scheduled once, on the third pouring; a fourth
  // would raise the count without scheduling it again.
  if (++_CountForNext == 3) {
    Log::info("Call Next");
    invoke("NextBtn", 3);
    // Only the machines poured so far are cut; this one's own sound starts below.
    for (const char* name : {"pour_liquid1", "pour_liquid2", "pour_liquid3"})
      stop_named_sound(engine(), name);
  }
  fade(engine(), factory::at(_PotLiqued, i), 1, 3);
  factory::set_active(_Liqued, i, true);
  // Effect and sound names use the 1-based number while rows use `i`: machine 2 plays "BtnPart2"
  // and "pour_liquid2" but fills pot 1 of the row.
  ParticlePlay("BtnPart" + std::to_string(index));
  co_await wait(0.2);
  SoundPlay("pour_liquid" + std::to_string(index));
}

void Factory1Manager::NextBtn() {
  if (_NextBtn) move_to(*_NextBtn, kNextBtnIn, 1, EaseType::easeInBounce);
}

void Factory1Manager::OnClickNextBtn() {
  if (_CountNextFun == 0) {
    // Set before the sequence starts, so a second press during the transition takes the other
    // branch instead of starting it twice.
    _CountNextFun = 1;
    start_sequence(_StartScecondScene());
  } else {
    engine().load_scene("");
  }
}

// Counted from the press, the black layer is full at 2 s and begins to clear at 3.1 s. The second
// bunny appears at 4.3 s, the raw product replaces the can at 7.6 s, the pots and machines are
// reset at 10.6 s, and the closing effects with the final button come at 14.6 s. Changing one wait
// shifts everything after it.
Sequence Factory1Manager::_StartScecondScene() {
  fade(engine(), _BlackLayer.get(), 1, 2);
  co_await wait(0.1);
  if (_NextBtn) move_to(*_NextBtn, kNextBtnOut, 0.3f, EaseType::linear);
  co_await wait(3);
  fade(engine(), _BlackLayer.get(), 0, 2);
  co_await wait(1.2);
  factory::set_active(_InstructionBunny2, true);
  SoundPlay("magic");
  co_await wait(0.3);
  factory::set_active(_MagicShine, true);
  scale_child(_InstructionBunny2, 0, {1, 1, 1});
  co_await wait(3);
  factory::set_active(_RawImg, true);
  factory::set_active(_Can, false);
  SoundPlay("magic2");
  stop_named_sound(engine(), "magic");
  scale_child(_InstructionBunny2, 0, {0, 0, 1});
  co_await wait(3);
  // The number of pots bounds the loop, so a machine or stream beyond that length is not reset.
  // Each pot is set fully opaque at once, whether or not it was poured.
  for (size_t n = 0; n < _PotLiqued.size(); ++n) {
    const int i = static_cast<int>(n);
    if (SceneObject* pot = factory::at(_PotLiqued, i))
      if (auto* renderer = pot->get_component<SpriteRenderer>()) renderer->color = {1, 1, 1, 1};
    if (SceneObject* machine = factory::at(MachineBtn, i))
      machine->transform().set_euler_angles({0, 0, 0});
    factory::set_active(_Liqued, i, false);
    ParticlePlay("Part" + std::to_string(i + 1));
  }
  co_await wait(3);
  if (_InstructionBunny2)
    if (SceneObject* c = _InstructionBunny2->child(1)) c->set_active(false);
  co_await wait(1);
  ParticlePlay("LevelComplPart");
  SoundPlay("Sound" + std::to_string(engine().random().range(1, 8)));
  factory::set_active(_NextBtn1, true);
  play_praise(engine(), 8);
}

}  // namespace bw
