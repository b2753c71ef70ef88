// A guiding hand for a drag. While one of the named things can be dragged (it is active and its
// collider is enabled) the hand glides from it onto the target, over and over, hidden while a
// finger is down. When the first of them has gone (dragged in), the step is done: the hand stays
// hidden until none is left, and guides again when the next ones can be dragged.
#pragma once

#include <string>
#include <vector>

#include "effects/hand_glide.h"
#include "platform/event.h"
#include "platform/reflect.h"

namespace bw {

class DragGuide final : public Component {
 public:
  BW_CLASS(DragGuide, Component);
  std::vector<std::string> _Things;  // names of the objects to drag
  std::string _Target;               // name of the object they are dragged onto
  Ref<SceneObject> _Hand;            // shown while guiding; its world position is set
  float _GlideTime = 1.2f;           // seconds from a thing to the target
  float _RestTime = 0.5f;            // seconds on the target before it starts over

  static void bind(Binder<DragGuide>& b) {
    b.field("_Things", &DragGuide::_Things)
        .field("_Target", &DragGuide::_Target)
        .field("_Hand", &DragGuide::_Hand)
        .field("_GlideTime", &DragGuide::_GlideTime)
        .field("_RestTime", &DragGuide::_RestTime);
  }
  void start() override;
  void update() override;

  // True while the hand guides a step (whether or not a finger hides it just now).
  bool guiding() const { return state_ == State::guiding; }

 private:
  enum class State { idle, guiding, done };
  // Counts the things that can be dragged now and finds the first in hierarchy order; run only
  // after a collider came into play or left it.
  void count_draggable();
  SceneObject* target();
  void show_hand(bool shown);

  State state_ = State::idle;
  int count_at_start_ = 0;
  HandGlide glide_;
  Subscription colliders_;
  bool recount_ = true;
  int count_ = 0;
  Ref<SceneObject> first_;
  Ref<SceneObject> target_;  // the last one found; looked for again once it is out of play
};

}  // namespace bw
