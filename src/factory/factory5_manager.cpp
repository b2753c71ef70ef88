/*
 * Colours the baskets in two tapped stages that share _TempSprt. MoveInGrid brings the colour grid
 * in, OnClickGridBtn stores the picked colour and arms the switch, and OnClickSwitcher then paints
 * that colour onto the baskets and ends with praise. The egg shine is separate: start picks it
 * once into _TEmpSprt and SetShine spreads it, so a colouring never touches it.
 */
#include "factory/factory5_manager.h"

#include <string>

#include "factory/colour_grid.h"
#include "platform/log.h"

namespace bw {

void Factory5Manager::bind(Binder<Factory5Manager>& b) {
  b.field("_Bsk_Btn", &Factory5Manager::_Bsk_Btn)
      .field("_Switch_Btn", &Factory5Manager::_Switch_Btn)
      .field("_Grid", &Factory5Manager::_Grid)
      .field("_BskInd", &Factory5Manager::_BskInd)
      .field("_SwitchHand", &Factory5Manager::_SwitchHand)
      .field("_BaskitHandler", &Factory5Manager::_BaskitHandler)
      .field("_Stwicher1", &Factory5Manager::_Stwicher1)
      .field("_Stwicher2", &Factory5Manager::_Stwicher2)
      .field("_NextBtn", &Factory5Manager::_NextBtn)
      .field("_MoveBelt", &Factory5Manager::_MoveBelt)
      .field("_EggShine", &Factory5Manager::_EggShine)
      .op("SetShine", &Factory5Manager::SetShine)
      .op("MoveInGrid", &Factory5Manager::MoveInGrid)
      .op("MoveOutGrid", &Factory5Manager::MoveOutGrid)
      .op("OnClickGridBtn", &Factory5Manager::OnClickGridBtn)
      .sequence("OnClickSwitcher", &Factory5Manager::OnClickSwitcher);
}

void Factory5Manager::start() {
  factory::set_active(_BskInd, true);
  // The number is 1-based, so 1 picks element 0. Testing for at least 1 comes before the cast,
  // since a negative number would turn into a huge size_t.
  if (_SelectedShine >= 1 && static_cast<size_t>(_SelectedShine) <= _EggShine.size()) {
    _TEmpSprt = _EggShine[static_cast<size_t>(_SelectedShine - 1)];
    SetShine();
  } else {
    Log::error("Factory5Manager: _EggShine has no picture " + std::to_string(_SelectedShine) +
               " (it holds " + std::to_string(_EggShine.size()) +
               "); the eggs keep the pictures the scene gives them");
  }
  CheckSound();
  factory::slide_pieces(engine(), _MoveBelt, 0, -0.07f);
}

void Factory5Manager::SetShine() {
  for (const Ref<SceneObject>& basket : _BaskitHandler) {
    if (!basket) continue;
    // The eggs are children 2 to 5, and the shine sits on each egg's own child 0. A basket with
    // fewer eggs just skips the missing ones.
    for (int egg = 2; egg <= 5; ++egg)
      if (SceneObject* holder = basket->child(egg))
        factory::set_sprite(holder->child(0), _TEmpSprt);
  }
}

void Factory5Manager::MoveInGrid() {
  factory::set_active(_BskInd, false);
  factory::move_grid(_Grid.get(), factory::kGridIn, 0.5f);
  ParticlePlay("BtnPart2");
  SoundPlay("ClickSound");
}

void Factory5Manager::MoveOutGrid() { factory::move_grid(_Grid.get(), factory::kGridOut, 0.5f); }

void Factory5Manager::OnClickGridBtn(Ref<UIImage> _RefImg) {
  // The colour has to be stored before the switch is armed, because OnClickSwitcher takes no
  // argument and reads it from here.
  _TempSprt = factory::colour_of(_RefImg);
  factory::arm_switch(_Switch_Btn, _SwitchHand);
  factory::enable_sprite_button(_Bsk_Btn.get(), false);
  SoundPlay("ClickSound");
  MoveOutGrid();
}

Sequence Factory5Manager::OnClickSwitcher() {
  ParticlePlay("BtnPart1");
  SoundPlay("ClickSound");
  // Hand and switch go off before the first wait, so a second tap can't start another run
  // alongside this one.
  factory::set_active(_SwitchHand, false);
  factory::enable_sprite_button(_Switch_Btn.get(), false);
  MoveOutGrid();
  co_await wait(0.2);

  factory::set_sprite(_Switch_Btn.get(), _Stwicher2);
  for (const Ref<SceneObject>& basket : _BaskitHandler) {
    if (!basket) continue;
    // Child 0 takes the colour before the animation restarts, so the animation plays with the new
    // colour.
    factory::set_sprite(basket->child(0), _TempSprt);
    factory::restart_animation(basket.get(), true);
  }
  // The closing steps come about 5.2 s after the tap: 0.2 s before the switch flips, then 5 s for
  // the baskets' animation.
  co_await wait(5);

  factory::finish_colouring(engine(), _Bsk_Btn, _Switch_Btn, _Stwicher1, _NextBtn);
  co_await wait(0.1);
  play_praise(engine());
}

}  // namespace bw
