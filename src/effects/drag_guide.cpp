/*
 * Decides each frame whether the hand shows and where it is. Collider changes only raise a flag;
 * the next update recounts the draggable things, and that count drives the state between idle,
 * guiding and done. The target is looked up and the glide advanced only while guiding.
 */
#include "effects/drag_guide.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics.h"

namespace bw {

void DragGuide::start() {
  show_hand(false);
  // Only marks a recount, so several changes before an update cost one walk of the scene.
  colliders_ = engine().service<Physics>().in_play_changes().subscribe([this](ColliderBase* c) {
    if (std::find(_Things.begin(), _Things.end(), c->object().name()) != _Things.end())
      recount_ = true;
  });
}

void DragGuide::count_draggable() {
  recount_ = false;
  // Two captures, so the engine's walk keeps the call in place rather than allocating.
  struct Found {
    int count = 0;
    SceneObject* first = nullptr;
  } found;
  engine().visit_active([this, &found](SceneObject& o) {
    if (std::find(_Things.begin(), _Things.end(), o.name()) != _Things.end()) {
      const Collider* c = o.get_component<Collider>();
      if (c && c->enabled()) {
        if (!found.first) found.first = &o;
        ++found.count;
      }
    }
    return true;
  });
  count_ = found.count;
  first_ = found.first;
}

SceneObject* DragGuide::target() {
  if (_Target.empty()) return nullptr;
  if (!target_ || !target_->active_in_hierarchy() || target_->name() != _Target)
    target_ = engine().find(_Target);
  return target_.get();
}

void DragGuide::show_hand(bool shown) {
  if (_Hand && _Hand->active_self() != shown) _Hand->set_active(shown);
}

void DragGuide::update() {
  if (recount_) count_draggable();
  const int count = count_;
  SceneObject* thing = first_.get();
  if (count == 0) {
    state_ = State::idle;
  } else if (state_ == State::idle) {
    state_ = State::guiding;
    // Stays fixed while guiding: started at 3, a count of 2 ends the step, and done then lasts
    // until the count is 0.
    count_at_start_ = count;
    glide_.restart();
  } else if (state_ == State::guiding && count < count_at_start_) {
    state_ = State::done;
  }
  // Looked up only while guiding: the hand is hidden otherwise.
  SceneObject* target = state_ == State::guiding ? this->target() : nullptr;
  const bool finger_down = engine().service<Input>().pointer_held();
  const bool shown = target && !finger_down;
  show_hand(shown);
  // Returning before the step leaves the glide's clock standing, so once the finger lifts the hand
  // goes on from where it was in its glide.
  if (!shown || !_Hand) return;
  _Hand->transform().set_position(glide_.step(static_cast<float>(engine().clock().delta_time()),
                                              _GlideTime, _RestTime, thing->transform().position(),
                                              target->transform().position()));
}

}  // namespace bw
