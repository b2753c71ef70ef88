/*
 * Colours four eggs by a chain of taps: the basket opens the pop-up, a pop-up button brings in a
 * grid, a grid button stores its colour in _TempSprt and arms the switch, and the switch runs the
 * colouring. Each egg has an old picture and an overlay; the overlay takes the new colour and
 * fades in while the old picture fades out, then the old picture takes over the colour. Afterwards
 * the basket is armed again, so the chain can be repeated.
 */
#include "factory/factory4_manager.h"

#include "factory/colour_grid.h"
#include "platform/fluent.h"
#include "platform/tween.h"

namespace bw {
namespace {

constexpr int kEggs = 4;

// The index has no lower check because the loops here pass 0 to 3; a shorter row gives null for
// its missing eggs, which fade and the callers skip.
SpriteRenderer* egg(const std::vector<Ref<SpriteRenderer>>& row, int i) {
  return i < static_cast<int>(row.size()) ? row[static_cast<size_t>(i)].get() : nullptr;
}

void fade(Engine& engine, SpriteRenderer* renderer, float alpha, float seconds) {
  if (renderer) engine.service<FluentTweens>().fade(*renderer, alpha, seconds);
}

}  // namespace

void Factory4Manager::bind(Binder<Factory4Manager>& b) {
  b.field("_EggImgs", &Factory4Manager::_EggImgs)
      .field("_Grid", &Factory4Manager::_Grid)
      .field("_PopUp", &Factory4Manager::_PopUp)
      .field("_BaskitBtn", &Factory4Manager::_BaskitBtn)
      .field("_SwitchBtn", &Factory4Manager::_SwitchBtn)
      .field("_BaskitHand", &Factory4Manager::_BaskitHand)
      .field("_SwitcherHand", &Factory4Manager::_SwitcherHand)
      .field("_Stwicher1", &Factory4Manager::_Stwicher1)
      .field("_Stwicher2", &Factory4Manager::_Stwicher2)
      .field("_EggSparkAnim", &Factory4Manager::_EggSparkAnim)
      .field("_OldImge", &Factory4Manager::_OldImge)
      .field("_NewImg", &Factory4Manager::_NewImg)
      .field("_NextBtn", &Factory4Manager::_NextBtn)
      .field("_InstructionBunny", &Factory4Manager::_InstructionBunny)
      .field("_MoveBelt", &Factory4Manager::_MoveBelt)
      .field("_MoveBeltItem", &Factory4Manager::_MoveBeltItem)
      .op("ActiveBaskitBunny", &Factory4Manager::ActiveBaskitBunny)
      .op("OpenPopUp", &Factory4Manager::OpenPopUp)
      .op("ClosePopUp", &Factory4Manager::ClosePopUp)
      .op("OnClickPopBtn", &Factory4Manager::OnClickPopBtn)
      .op("OnClickGridBtn", &Factory4Manager::OnClickGridBtn)
      .op("MoveOutGrid", &Factory4Manager::MoveOutGrid)
      .sequence("OnClickSwitcher", &Factory4Manager::OnClickSwitcher)
      .op("OnClickNext", &Factory4Manager::OnClickNext);
}

void Factory4Manager::start() {
  start_sequence(StartScene());
  if (_MoveBelt) engine().service<FluentTweens>().move_local_x(*_MoveBelt, 0, 2, false);
}

// The bunny shows at 2 s, begins to scale at 2.3 s and gives way to the armed basket at 5.3 s.
Sequence Factory4Manager::StartScene() {
  co_await wait(2);
  factory::set_active(_InstructionBunny, true);
  co_await wait(0.3);
  if (_InstructionBunny)
    if (SceneObject* body = _InstructionBunny->child(0))
      scale_to(*body, {1, 1, 1}, 1, EaseType::easeOutBounce);
  co_await wait(3);
  ActiveBaskitBunny();
  factory::set_active(_InstructionBunny, false);
}

void Factory4Manager::ActiveBaskitBunny() {
  factory::enable_sprite_button(_BaskitBtn.get(), true);
  factory::set_active(_BaskitHand, true);
}

void Factory4Manager::OpenPopUp() {
  factory::set_active(_PopUp, true);
  if (_PopUp) scale_to(*_PopUp, {1, 1, 1}, 1, EaseType::easeOutBounce);
  factory::set_active(_BaskitHand, false);
  ParticlePlay("BtnPart1");
}

// The scale-down is requested on the hidden pop-up, so it waits; the next OpenPopUp's request
// begins in the same step and takes its place, and the pop-up opens at the scale it had.
void Factory4Manager::ClosePopUp() {
  factory::set_active(_PopUp, false);
  if (_PopUp) scale_to(*_PopUp, {0, 0, 0}, 1, EaseType::easeOutBounce);
}

void Factory4Manager::OnClickPopBtn(int index) {
  // A refused number leaves the pop-up open and makes no closing sound.
  if (factory::choose_grid("Factory4Manager", _PopUp, _Grid, index)) SoundPlay("pop_up_close");
}

void Factory4Manager::OnClickGridBtn(Ref<UIImage> _RefImg) {
  // Kept until OnClickSwitcher reads it; a null image stores an empty Sprite.
  _TempSprt = factory::colour_of(_RefImg);
  factory::arm_switch(_SwitchBtn, _SwitcherHand);
  MoveOutGrid();
  SoundPlay("BtnSound");
}

void Factory4Manager::MoveOutGrid() { factory::move_grids_out(_Grid, 0.5f); }

Sequence Factory4Manager::OnClickSwitcher() {
  // A grid may be in view again if the pop-up was used after the colour was picked.
  MoveOutGrid();
  SoundPlay("BtnSound");
  ParticlePlay("BtnPart2");
  factory::set_active(_SwitcherHand, false);
  // Both buttons are off during the colouring so that a tap does not start it twice;
  // finish_colouring frees the basket, while the switch waits for the next picked colour.
  factory::enable_sprite_button(_BaskitBtn.get(), false);
  factory::enable_sprite_button(_SwitchBtn.get(), false);
  co_await wait(0.2);

  factory::set_sprite(_SwitchBtn.get(), _Stwicher2);
  for (int i = 0; i < kEggs; ++i) {
    factory::set_active(_EggSparkAnim, i, true);
    // Rebinding after activation makes a second colouring play the spark from its beginning.
    factory::restart_animation(factory::at(_EggSparkAnim, i), false);
  }
  for (int i = 0; i < kEggs; ++i) {
    if (SpriteRenderer* overlay = egg(_NewImg, i)) overlay->sprite = _TempSprt;
    fade(engine(), egg(_OldImge, i), 0, 3);
    fade(engine(), egg(_NewImg, i), 1, 3);
  }
  // Leaves 0.2 s after the 3 s fades, so the pictures are swapped once both have settled.
  co_await wait(3.2);

  for (int i = 0; i < kEggs; ++i) factory::set_active(_EggSparkAnim, i, false);
  // The new colour becomes the visible picture; the overlay is left empty and transparent for
  // the next colouring.
  for (int i = 0; i < kEggs; ++i) {
    SpriteRenderer* old_picture = egg(_OldImge, i);
    SpriteRenderer* overlay = egg(_NewImg, i);
    // Has to come before the overlay is cleared, or the old picture would receive an empty Sprite.
    if (old_picture && overlay) old_picture->sprite = overlay->sprite;
    if (overlay) overlay->sprite = Sprite();
    fade(engine(), old_picture, 1, 0);
    fade(engine(), overlay, 0, 0);
  }
  factory::finish_colouring(engine(), _BaskitBtn, _SwitchBtn, _Stwicher1, _NextBtn);
  co_await wait(0.1);
  play_praise(engine());
}

void Factory4Manager::OnClickNext() { engine().load_scene(""); }

}  // namespace bw
