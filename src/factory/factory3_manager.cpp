/*
 * Runs the machine-start scene. Belts slide in while a sequence shows the instruction bunny and
 * then arms the bunny buttons. Each accepted tap starts the matching machine's animator and its
 * own delayed effect, and raises `_CountForNext`, which schedules the next button at four.
 */
#include "factory/factory3_manager.h"

#include <string>

#include "ads/tarvel_ads.h"
#include "platform/animator.h"
#include "platform/fluent.h"

namespace bw {
namespace {

// Local x of each belt piece once in place.
constexpr float kBeltX[] = {0, -3.41f, -3.41f, -3.41f, -3.41f};

}  // namespace

void Factory3Manager::bind(Binder<Factory3Manager>& b) {
  b.field("_instructionBunny", &Factory3Manager::_instructionBunny)
      .field("_BunnyBtn", &Factory3Manager::_BunnyBtn)
      .field("_BunnyIndicatore", &Factory3Manager::_BunnyIndicatore)
      .field("_MachineBtn", &Factory3Manager::_MachineBtn)
      .field("_BunnyBtnSprt", &Factory3Manager::_BunnyBtnSprt)
      .field("_NextBtn", &Factory3Manager::_NextBtn)
      .field("_Belt", &Factory3Manager::_Belt)
      .op("ActiveBunnyBtn", &Factory3Manager::ActiveBunnyBtn)
      .op("OnClickBunnyBtn", &Factory3Manager::OnClickBunnyBtn)
      .sequence("PlayPart", &Factory3Manager::PlayPart)
      .op("ActiveNext", &Factory3Manager::ActiveNext)
      .op("OnClickNext", &Factory3Manager::OnClickNext);
}

void Factory3Manager::start() {
  TarvelAds::Show_Interstatial(engine());
  start_sequence(StartScene());
  auto& fluent = engine().service<FluentTweens>();
  // Targets come from `kBeltX`, so its length sets how many pieces move; pieces missing from the
  // row are skipped.
  for (int i = 0; i < static_cast<int>(std::size(kBeltX)); ++i)
    if (SceneObject* belt = factory::at(_Belt, i)) fluent.move_local_x(*belt, kBeltX[i], 2, false);
  CheckSound();
}

// The bunny shows from 2 s to 5 s, and taps are accepted from then on, by which time the 2 s belt
// slide is over.
Sequence Factory3Manager::StartScene() {
  co_await wait(2);
  factory::set_active(_instructionBunny, true);
  co_await wait(3);
  factory::set_active(_instructionBunny, false);
  ActiveBunnyBtn();
}

void Factory3Manager::ActiveBunnyBtn() { factory::arm_buttons(_BunnyBtn, _BunnyIndicatore); }

void Factory3Manager::OnClickBunnyBtn(int index) {
  if (!factory::valid_item("Factory3Manager", "OnClickBunnyBtn", index, _BunnyBtn.size())) return;
  const int i = index - 1;
  // Unlike the tapped bunny's other data, the picture list may be shorter than the button row; a
  // bunny past its end gets a default sprite.
  const Sprite picture = i < static_cast<int>(_BunnyBtnSprt.size()) ? _BunnyBtnSprt[i] : Sprite();
  // No machine hands here: the indicator is the bunny's hand.
  factory::bunny_tapped(i, _BunnyBtn, _BunnyIndicatore, {}, picture);
  if (SceneObject* machine = factory::at(_MachineBtn, i))
    if (auto* animator = machine->get_component<Animator>()) animator->set_enabled(true);
  // Equality makes this fire once, on the fourth tap. The delay of 5 matches the wait in
  // `PlayPart`, so the button arrives about when the last machine's effect plays.
  if (++_CountForNext == 4) invoke("ActiveNext", 5);
  ParticlePlay("BtnPart" + std::to_string(index));
  // Each tap starts its own sequence, so several machines can be waiting for their effects at the
  // same time.
  start_sequence(PlayPart(index));
}

Sequence Factory3Manager::PlayPart(int index) {
  co_await wait(5);
  ParticlePlay("Part" + std::to_string(index));
}

void Factory3Manager::ActiveNext() {
  factory::set_active(_NextBtn, true);
  play_praise(engine());
}

void Factory3Manager::OnClickNext() { engine().load_scene(""); }

}  // namespace bw
