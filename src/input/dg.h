// Drag variants on the pointer events of their object: the thing follows the pointer in front
// of the scene (sorting order 50, world z -1) with its tweens paused, and springs back to its
// start place and sorting order on release. `dg2` follows only while the thing lies in the
// region x >= 0, y <= -0.7.
#pragma once

#include "platform/event.h"
#include "platform/reflect.h"

namespace bw {

class dg : public Component {
 public:
  BW_CLASS(dg, Component);
  Vec3 myPos;         // local position at start; restored on release
  int Sortorder = 0;  // sorting order at start; restored on release

  static void bind(Binder<dg>& b);

  void added() override;  // a box collider receives the pointer
  void start() override;
  void on_pointer_down(const PointerEvent& event) override;
  void on_pointer_drag(const PointerEvent& event) override;
  void on_pointer_up(const PointerEvent& event) override;

  Event<>& press_list() { return press_; }
  Event<>& move_list() { return move_; }
  Event<>& release_list() { return release_; }

 protected:
  // Moves the thing under the pointer (keeping the press offset) and lifts its sorting order.
  void follow(Vec3 pointer);
  void pause_tweens();
  Signal<> move_;

 private:
  Vec3 screenPoint;  // z is the depth of the pointer's world point: 0
  Vec3 offset;       // the thing's position minus the pointer's world point at the press
  Signal<> press_, release_;
};

class dg2 : public dg {
 public:
  BW_CLASS(dg2, dg);
  void on_pointer_drag(const PointerEvent& event) override;
};

}  // namespace bw
