// Pointer dispatch: press, drag and release on the front-most collider under the pointer, and
// clicks on UI buttons. Created with the Input service, so any game that has input has it.
#pragma once

#include <vector>

#include "platform/collision_world.h"
#include "platform/engine.h"

namespace bw {

class Collider;
class UIButton;

class Pointer : public Service {
 public:
  explicit Pointer(Engine& engine) : engine_(engine) {}

  // In the frame the primary button goes down, the front-most collider hit by the ray from the
  // main camera through the pointer (nearest hit; at equal distance the higher sprite sorting
  // order) has `on_pointer_down` called on every component of its object. In later frames
  // while the button is held those same components get `on_pointer_drag`, and in the frame it
  // goes up `on_pointer_up`, wherever the pointer is. The calls reach the components the
  // object had at the press, enabled or not; those removed meanwhile get nothing more, those
  // added later nothing at all; the hold ends with its object.
  //
  // The front-most interactable, enabled UI button whose `size` area around its world position
  // holds the pointer at the press is clicked when the release comes over it again.
  void pointer_step();

  // The object pressed and not yet released, or null.
  SceneObject* held_object() const { return held_.get(); }

  // The front-most collider under a screen point, or null (no main camera or nothing hit).
  Collider* collider_at(Vec2 screen);
  // The front-most interactable, enabled UI button under a screen point, or null.
  UIButton* button_at(Vec2 screen);

 private:
  void press(Vec2 screen);
  void release();
  void deliver(void (Component::*hook)());

  Engine& engine_;
  Ref<SceneObject> held_;
  std::vector<Ref<Component>> held_components_;
  Ref<Component> pressed_button_;
  std::vector<RayHit> hits_;
  std::vector<UIButton*> buttons_;
};

}  // namespace bw
