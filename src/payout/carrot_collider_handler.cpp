/*
 * Handles a carrot entering the box: the carrot is taken from the player, the matching picture in
 * the box appears, and the counter's shared _CarrotCount goes up. When it equals the _totalCarrot
 * drawn by StartPayOut, the pop-up's closing sequence starts.
 */
#include "payout/carrot_collider_handler.h"

#include "input/drag.h"
#include "payout/pay_out_manager.h"
#include "platform/log.h"
#include "platform/parse_whole.h"
#include "platform/physics.h"

namespace bw {

namespace {

constexpr std::string_view kCarrotPrefix = "CaritDrag";
constexpr int kCarrotPieces = 7;
constexpr double kCarrotDestroyDelay = 0.1;

}  // namespace

void CarrotColliderHandler::bind(Binder<CarrotColliderHandler>& b) {
  b.field("_Carrot", &CarrotColliderHandler::_Carrot)
      .op("SoundPlay", &CarrotColliderHandler::SoundPlay)
      .op("ParticlePlay", &CarrotColliderHandler::ParticlePlay);
}

// "CaritDrag7" passes; "CaritDrag", "CaritDrag07" and "CaritDrag8" do not.
bool CarrotColliderHandler::is_carrot_name(std::string_view name) {
  if (!name.starts_with(kCarrotPrefix)) return false;
  std::string_view digits = name.substr(kCarrotPrefix.size());
  // Plain decimal only: no sign, no leading zero, nothing after the number.
  if (digits.empty() || digits.front() == '0') return false;
  const std::optional<int> n = parse_whole<int>(digits);
  return n && *n >= 1 && *n <= kCarrotPieces;
}

void CarrotColliderHandler::on_trigger_enter(Collider& other) {
  if (name() != "boxouter") return;
  SceneObject& carrot = other.object();
  if (!is_carrot_name(carrot.name())) return;
  PayOutManager* manager = find_pay_out_manager(*this, "CarrotColliderHandler on ");
  // Tested before the carrot is touched, so without a counter it keeps its drag.
  if (!manager) return;

  if (auto* drag = carrot.get_component<Drag>()) carrot.remove_component(*drag);
  engine().destroy(carrot, kCarrotDestroyDelay);
  // The count before this carrot is also its picture's index: the first shows _Carrot[0]. A
  // missing picture is logged but the carrot still counts.
  const int c = manager->_CarrotCount;
  if (c >= 0 && static_cast<size_t>(c) < _Carrot.size() && _Carrot[static_cast<size_t>(c)])
    _Carrot[static_cast<size_t>(c)]->set_active(true);
  else
    Log::error("CarrotColliderHandler on '" + name() + "': '_Carrot' has no element " +
               std::to_string(c));
  ++manager->_CarrotCount;
  if (manager->_totalCarrot == manager->_CarrotCount) {
    // Started on the manager because the sequence destroys the pop-up. The count returns to 0 for
    // the next one.
    manager->start_sequence(manager->CloaseCarrotPopUp());
    manager->_CarrotCount = 0;
  }
  play_random_sound(engine());
  ParticlePlay("LevelComplPart");
}

}  // namespace bw
