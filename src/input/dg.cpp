/*
 * Makes an object follow the pointer while held and return to rest on release. The press records
 * the offset that each followed drag adds to the pointer's point, and the release restores the
 * local position and sorting order saved at start.
 */
#include "input/dg.h"

#include "input/needs_box_collider.h"
#include "platform/app.h"
#include "platform/pointer_event.h"
#include "platform/render.h"
#include "platform/tween.h"

namespace bw {
namespace {
constexpr int kHeldOrder = 50;
constexpr float kHeldDepth = -1;
// dg2 follows only while the thing is in this region of the world.
constexpr float kRegionMinX = 0;
constexpr float kRegionMaxY = -0.7f;

void set_order(SceneObject& o, int order) {
  if (auto* r = o.get_component<SpriteRenderer>()) r->sortingOrder = order;
}
}  // namespace

void dg::bind(Binder<dg>& b) { b.field("myPos", &dg::myPos).field("Sortorder", &dg::Sortorder); }

void dg::added() { ensure_box_collider(object()); }

void dg::start() {
  myPos = transform().local_position();
  if (auto* r = object().get_component<SpriteRenderer>()) Sortorder = r->sortingOrder;
}

void dg::pause_tweens() { engine().service<Tweens>().pause(object()); }

void dg::follow(Vec3 pointer) {
  transform().set_position({pointer.x + offset.x, pointer.y + offset.y, kHeldDepth});
  set_order(object(), kHeldOrder);
}

void dg::on_pointer_down(const PointerEvent& event) {
  // Keeps the grabbed point under the pointer: an object at x 3 pressed at 2.5 has offset 0.5, so
  // a pointer at 4 puts it at 4.5.
  offset = transform().position() - (event.world + Vec3{0, 0, screenPoint.z});
  set_order(object(), kHeldOrder);
  pause_tweens();
  press_.emit();
}

void dg::on_pointer_drag(const PointerEvent& event) {
  follow(event.world);
  pause_tweens();
}

void dg::on_pointer_up(const PointerEvent&) {
  engine().service<App>().set_cursor_visible(true);
  set_order(object(), Sortorder);
  engine().service<Tweens>().resume(object());
  // The rest position is local, so if the parent has moved meanwhile the object returns to its
  // place relative to it.
  transform().set_local_position(myPos);
  release_.emit();
}

void dg2::on_pointer_drag(const PointerEvent& event) {
  // The test is on the position before the move, so one step may carry the thing out.
  Vec3 p = transform().position();
  // From (0.1, -1) a drag may carry the object to x -0.2; later drags then fail this test and
  // leave it there until the release. The move event is raised either way.
  if (p.x >= kRegionMinX && p.y <= kRegionMaxY) follow(event.world);
  pause_tweens();
  move_.emit();
}

}  // namespace bw
