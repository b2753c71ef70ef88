/*
 * Turns pointer drags into a one-way slide along x that keeps the object's y and sets its z to 0.
 * Enabling arms the drag through enablescr and activates both packets; an accepted drag then moves
 * the object, and on reaching the limit the component removes itself, which ends the sliding. The
 * collision handler works apart from this and touches just the two renderers.
 */
#include "input/marker_script_f.h"

#include "common/sound_ops.h"
#include "platform/pointer_event.h"
#include "platform/render.h"

namespace bw {
namespace {
constexpr float kRightLimit = 2.22f;

void set_renderer_enabled(const Ref<SceneObject>& o, bool enabled) {
  if (o)
    if (auto* r = o->get_component<SpriteRenderer>()) r->set_enabled(enabled);
}
}  // namespace

void Marker_Script_f::bind(Binder<Marker_Script_f>& b) {
  b.field("Marker_icon", &Marker_Script_f::Marker_icon)
      .field("Marker", &Marker_Script_f::Marker)
      .field("Current_Packet", &Marker_Script_f::Current_Packet)
      .field("Next_Packet", &Marker_Script_f::Next_Packet)
      .field("enablescr", &Marker_Script_f::enablescr);
}

void Marker_Script_f::on_enable() {
  enablescr = true;
  if (Current_Packet) Current_Packet->set_active(true);
  if (Next_Packet) Next_Packet->set_active(true);
}

void Marker_Script_f::on_pointer_drag(const PointerEvent& event) {
  if (!enablescr || !object().name().empty()) return;
  const Vec3 w = event.world + Vec3{0, 0, distance};
  play_named_sound(engine(), "");
  Vec3 p = transform().position();
  // Clamped from the current x: the marker never goes left, nor beyond the limit.
  float x = w.x + offset.x;
  // From x 1.0, a computed x of 0.6 leaves 1.0, 1.5 is taken as it is and 3.0 becomes 2.22.
  if (x < p.x)
    x = p.x;
  else if (x > kRightLimit)
    x = kRightLimit;
  transform().set_position({x, p.y, 0});
  if (transform().local_position().x >= kRightLimit) object().remove_component(*this);
}

void Marker_Script_f::on_pointer_up(const PointerEvent&) {
  if (enablescr && object().name().empty()) stop_named_sound(engine(), "");
}

void Marker_Script_f::on_collision_enter_2d(Collider2D&) {
  set_renderer_enabled(Marker_icon, false);
  set_renderer_enabled(Marker, true);
}

}  // namespace bw
