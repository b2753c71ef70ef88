// Picks a thing up with the pointer: it follows the pointer above everything else and goes
// back to where it was picked up on release. Drops are the drop zones' business: they act on
// the trigger events of the held thing's collider.
#pragma once

#include "common/sound_ops.h"
#include "platform/event.h"
#include "platform/pointer_event.h"
#include "platform/reflect.h"

namespace bw {

class Drag : public SoundComponent {
 public:
  // Of the sound operations, binds SoundPlay only.
  BW_CLASS(Drag, Component);
  Vec3 _OldPos;  // world position at the press; the release puts the thing back here

  static void bind(Binder<Drag>& b);

  void added() override;  // a box collider receives the pointer
  void on_pointer_down(const PointerEvent& event) override { press_step(event.world); }
  void on_pointer_drag(const PointerEvent& event) override { drag_step(event.world); }
  void on_pointer_up(const PointerEvent&) override { release_step(); }

  // The three steps, with the pointer's world point at depth 0; the market's drop zone calls
  // the release itself.
  void press_step(Vec3 pointer);
  void drag_step(Vec3 pointer);
  void release_step();

  Event<>& ActionDownEvent() { return ActionDownEvent_; }
  Event<>& ActionMoveEvent() { return ActionMoveEvent_; }
  Event<>& ActionUpEvent() { return ActionUpEvent_; }

 private:
  // Factory scene 8's hint: the place holder of a good shows at this opacity while it is held.
  void factory8_hint(float opacity, bool pressed);

  Vec3 screenPoint;  // z is the depth of the pointer's world point: 0
  Vec3 offset;       // the thing's position minus the pointer's world point at the press
  int _OldSortingOrder = 10;
  Signal<> ActionDownEvent_, ActionMoveEvent_, ActionUpEvent_;
};

}  // namespace bw
