/*
 * Handles a press in a fixed order: the world point is stored, AddMask gets its x and y, the
 * cursor is hidden, and press comes last, so its listeners find last_press up to date.
 */
#include "final/eat_script.h"

#include "final/final_scene.h"
#include "input/needs_box_collider.h"
#include "platform/app.h"
#include "platform/pointer_event.h"

namespace bw {

void EatScript::added() { ensure_box_collider(object()); }

void EatScript::on_pointer_down(const PointerEvent& event) {
  offset = event.world + Vec3{0, 0, screenPoint.z};
  FinalScene::AddMask(engine(), offset.x, offset.y);
  engine().service<App>().set_cursor_visible(false);
  press.emit();
}

}  // namespace bw
