/*
 * Converts a press to a world position, hands it to FinalScene as a bite, then tells listeners.
 */
#include "final/eat_script.h"

#include "final/final_scene.h"
#include "input/needs_box_collider.h"
#include "input/pointer_world.h"
#include "platform/app.h"

namespace bw {

void EatScript::added() { ensure_box_collider(object()); }

void EatScript::on_pointer_down() {
  auto world = pointer_world(engine(), screenPoint.z);
  // A failed conversion drops the press entirely: no bite, no signal, and last_press() keeps its
  // earlier value.
  if (!world) return;
  offset = *world;
  FinalScene::AddMask(engine(), offset.x, offset.y);
  engine().service<App>().set_cursor_visible(false);
  press.emit();
}

}  // namespace bw
