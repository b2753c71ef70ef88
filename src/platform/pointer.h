// Pointer dispatch: one press path decides what a press reaches (a collider, a UI button), once
// per press, by one rule; the components of what it reached hear of the press, the drag and the
// release. Created with the Input service, so any game that has input has it.
#pragma once

#include <vector>

#include "platform/collision_world.h"
#include "platform/engine.h"
#include "platform/pointer_event.h"

namespace bw {

class Collider2D;
class ColliderBase;
class UIButton;

// A collider a press reaches and the world depth at which it meets it.
struct PressHit {
  ColliderBase* collider = nullptr;
  float z = 0;
};

class Pointer : public Service {
 public:
  explicit Pointer(Engine& engine) : engine_(engine) {
    held_components_.reserve(16);
    hits_.reserve(64);
    flat_hits_.reserve(64);
    candidates_.reserve(64);
    buttons_.reserve(64);
  }

  // In the frame the primary button goes down, the press reaches hit_at() of its point, and
  // every component of that collider's object gets `on_pointer_down`. In later frames while the
  // button is held those same components get `on_pointer_drag`, and in the frame it goes up
  // `on_pointer_up`, wherever the pointer is by then (also outside the view). The calls reach
  // the components the object had at the press, enabled or not; those removed meanwhile get
  // nothing more, those added later nothing at all; the hold ends with its object.
  //
  // The front-most interactable, enabled UI button under the press's point is clicked when the
  // release comes over it again, inside the view.
  void pointer_step();

  // Whether a screen point lies in the camera's view (the design screen): a press outside it,
  // in letterbox bars, a banner's strip or beyond the camera, reaches nothing.
  static bool in_view(Vec2 screen);

  // What a press at a screen point reaches: of the enabled colliders (3D, along the main
  // camera's ray, and 2D, at the point) that contain the point on their object's drawn picture
  // (platform/detail/picture_area.h), the nearest to the camera; at equal depth the higher
  // sprite sorting order. Nothing outside the view or without a main camera.
  PressHit hit_at(Vec2 screen);
  ColliderBase* collider_at(Vec2 screen) { return hit_at(screen).collider; }
  // Whether `collider` lies under a screen point, by the same rule but whatever lies in front
  // of it: the per-frame test of whether a held press is still over it.
  bool reaches(const ColliderBase& collider, Vec2 screen);
  // The front-most interactable, enabled UI button under a screen point in the view, or null.
  UIButton* button_at(Vec2 screen);

  // The press of this frame, from the pointer step to the next one; null in other frames.
  const PointerEvent* press_this_frame() const { return pressed_now_ ? &event_ : nullptr; }
  // The object pressed and not yet released, or null.
  SceneObject* held_object() const { return held_.get(); }

 private:
  struct Candidate {
    ColliderBase* collider;
    float z;
    uint32_t gathered;  // its place in the order found, which breaks ties in depth
  };
  void press(Vec2 screen);
  void release();
  void deliver(void (Component::*hook)(const PointerEvent&));
  void refresh_event();
  void gather(Vec2 screen);

  Engine& engine_;
  Ref<SceneObject> held_;
  std::vector<Ref<Component>> held_components_;
  Ref<Component> pressed_button_;
  PointerEvent event_;
  bool pressed_now_ = false;
  std::vector<RayHit> hits_;
  std::vector<Collider2D*> flat_hits_;
  std::vector<Candidate> candidates_;
  std::vector<UIButton*> buttons_;
};

}  // namespace bw
