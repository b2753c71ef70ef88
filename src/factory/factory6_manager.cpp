/*
 * Runs the machine-colouring scene as a repeating cycle. A machine tap stores its number and opens
 * the pop-up, the pop-up brings in a grid, a pick stores the colour and arms the switch, and the
 * switch colours the stored machine. `_MachineBtnHolder` and `_TempSprt` carry the choice between
 * these separate taps. The cycle ends by enabling the machines again, and once four are marked in
 * `_ForNext` the next button shows.
 */
#include "factory/factory6_manager.h"

#include <algorithm>
#include <string>

#include "ads/tarvel_ads.h"
#include "factory/colour_grid.h"

namespace bw {
namespace {

void enable_all_buttons(const factory::Row& row, bool enabled) {
  for (const Ref<SceneObject>& o : row) factory::enable_sprite_button(o.get(), enabled);
}

void set_all_active(const factory::Row& row, bool active) {
  for (const Ref<SceneObject>& o : row) factory::set_active(o, active);
}

}  // namespace

void Factory6MAnager::bind(Binder<Factory6MAnager>& b) {
  b.field("_MachineBtn", &Factory6MAnager::_MachineBtn)
      .field("_PopUp", &Factory6MAnager::_PopUp)
      .field("_SwitchBtn", &Factory6MAnager::_SwitchBtn)
      .field("_SwitcherHand", &Factory6MAnager::_SwitcherHand)
      .field("_Grid", &Factory6MAnager::_Grid)
      .field("_Stwicher1", &Factory6MAnager::_Stwicher1)
      .field("_Stwicher2", &Factory6MAnager::_Stwicher2)
      .field("_NextBtn", &Factory6MAnager::_NextBtn)
      .field("_MachineBTnHand", &Factory6MAnager::_MachineBTnHand)
      .field("_MachinePart", &Factory6MAnager::_MachinePart)
      .field("_MoveAbleBaskit", &Factory6MAnager::_MoveAbleBaskit)
      .sequence("OnClickMachineBtn", &Factory6MAnager::OnClickMachineBtn)
      .op("OnClickPopBtn", &Factory6MAnager::OnClickPopBtn)
      .op("OnClickGridBtn", &Factory6MAnager::OnClickGridBtn)
      .op("MoveOutGrid", &Factory6MAnager::MoveOutGrid)
      .sequence("OnClickSwitcher", &Factory6MAnager::OnClickSwitcher)
      .op("OnClickNext", &Factory6MAnager::OnClickNext);
}

void Factory6MAnager::start() {
  TarvelAds::Show_Interstatial(engine());
  factory::slide_pieces(engine(), _MoveAbleBaskit, 0, 0.23f);
}

// Item numbers beyond the four flags are refused too, so a colouring always has its flag.
Sequence Factory6MAnager::OnClickMachineBtn(int index) {
  const size_t machines = std::min(_MachineBtn.size(), _ForNext.size());
  if (!factory::valid_item("Factory6MAnager", "OnClickMachineBtn", index, machines)) co_return;
  // Kept for `OnClickSwitcher`, which receives no index of its own.
  _MachineBtnHolder = index;
  set_all_active(_MachineBTnHand, false);
  ParticlePlay("BtnPart" + std::to_string(index));
  SoundPlay("ClickSound");
  co_await wait(0.5);
  // The machine buttons stay off while the grid and colour are chosen; `OnClickSwitcher` turns
  // them on again when the colouring ends.
  enable_all_buttons(_MachineBtn, false);
  factory::set_active(_PopUp, true);
}

void Factory6MAnager::OnClickPopBtn(int index) {
  factory::choose_grid("Factory6MAnager", _PopUp, _Grid, index);
}

void Factory6MAnager::OnClickGridBtn(Ref<UIImage> _RefImg) {
  // Stored before the switch is armed, so a press of the switch finds the new colour in place.
  _TempSprt = factory::colour_of(_RefImg);
  factory::arm_switch(_SwitchBtn, _SwitcherHand);
  SoundPlay("choose");
  MoveOutGrid();
}

void Factory6MAnager::MoveOutGrid() { factory::move_grids_out(_Grid, 0.5f); }

Sequence Factory6MAnager::OnClickSwitcher() {
  // Machine taps are refused while a colouring runs, so the machine stays the same throughout.
  const int i = _MachineBtnHolder - 1;
  ParticlePlay("BtnPart244");
  SoundPlay("ClickSound");
  MoveOutGrid();
  factory::set_active(_SwitcherHand, false);
  // The switch stays off after this until another colour is picked, so one pick gives one
  // colouring.
  factory::enable_sprite_button(_SwitchBtn.get(), false);
  co_await wait(0.2);

  factory::set_sprite(_SwitchBtn.get(), _Stwicher2);
  SceneObject* machine = factory::at(_MachineBtn, i);
  // The colour goes on the machine's child 1, and it is set before the animation restarts so that
  // the replay already shows it.
  if (machine) factory::set_sprite(machine->child(1), _TempSprt);
  factory::restart_animation(machine, true);
  co_await wait(1.2);

  factory::set_sprite(_SwitchBtn.get(), _Stwicher1);
  // The effects row comes from scene data and may be shorter than the machine row; the lower bound
  // also covers a stored number of 0, which makes `i` -1.
  if (i >= 0 && static_cast<size_t>(i) < _MachinePart.size())
    if (ParticleSystem* effect = _MachinePart[static_cast<size_t>(i)].get()) effect->play();
  // Machines already coloured are enabled too, so the player can colour one again.
  enable_all_buttons(_MachineBtn, true);
  set_all_active(_MachineBTnHand, true);
  // A flag per machine, not a running count, keeps repeats from adding up: colouring machines 1,
  // 2, 2 and 3 gives three, and the next button still waits for machine 4.
  if (i >= 0 && static_cast<size_t>(i) < _ForNext.size()) _ForNext[static_cast<size_t>(i)] = true;
  // Stays true once reached, so colouring a machine again afterwards repeats the praise.
  if (machines_coloured() == 4) {
    factory::set_active(_NextBtn, true);
    play_praise(engine());
  }
}

void Factory6MAnager::OnClickNext() { engine().load_scene(""); }

int Factory6MAnager::machines_coloured() const {
  return static_cast<int>(std::count(_ForNext.begin(), _ForNext.end(), true));
}

}  // namespace bw
