// A marker pushed to the right with the pointer, never left, up to x = 2.22, where it stays.
// It moves only when its object's name is empty, and then plays the sound of the object found
// under that empty name while dragged. A 2D collision swaps its icon for the marker picture.
#pragma once

#include "platform/reflect.h"

namespace bw {

class Marker_Script_f : public Component {
 public:
  BW_CLASS(Marker_Script_f, Component);
  Ref<SceneObject> Marker_icon;                  // shown before contact
  Ref<SceneObject> Marker;                       // shown after contact
  Ref<SceneObject> Current_Packet, Next_Packet;  // activated with the marker
  bool enablescr = false;

  static void bind(Binder<Marker_Script_f>& b);

  void on_enable() override;
  void on_pointer_drag(const PointerEvent& event) override;
  void on_pointer_up(const PointerEvent& event) override;
  void on_collision_enter_2d(Collider2D& other) override;

 private:
  float distance = 10;  // depth of the pointer's world point
  Vec2 offset;
};

}  // namespace bw
