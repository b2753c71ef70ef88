/*
 * Turns queued device events into the input state that one frame sees. Backends fill queue_, and
 * frame_start() ages last frame's state and then passes the events in order to apply(), which
 * offers each to the parental gate, then to the ad, and otherwise updates the pointer and touches.
 * The first finger also drives the pointer, through down and up events that apply() feeds back to
 * itself.
 */
#include "platform/input.h"

#include <algorithm>

#include "platform/ads_service.h"
#include "platform/app.h"
#include "platform/pointer.h"

namespace bw {

Input::Input(Engine& engine) : engine_(engine) { engine.service<Pointer>(); }

// Null when the finger is unknown. The result lasts until frame_start() next changes the list.
const Touch* Input::touch_by_id(int finger_id) const {
  for (const Touch& t : touches_)
    if (t.finger_id == finger_id) return &t;
  return nullptr;
}

Touch* Input::find_touch(int finger_id) {
  for (Touch& t : touches_)
    if (t.finger_id == finger_id) return &t;
  return nullptr;
}

void Input::queue_pointer_move(Vec2 p) { queue_.push_back({Event::Kind::move, 0, p}); }
void Input::queue_pointer_down(Vec2 p) { queue_.push_back({Event::Kind::down, 0, p}); }
void Input::queue_pointer_up() { queue_.push_back({Event::Kind::up, 0, pointer_}); }
void Input::queue_touch_begin(int f, Vec2 p) { queue_.push_back({Event::Kind::touch_begin, f, p}); }
void Input::queue_touch_move(int f, Vec2 p) { queue_.push_back({Event::Kind::touch_move, f, p}); }
void Input::queue_touch_end(int f) { queue_.push_back({Event::Kind::touch_end, f, {}}); }
void Input::queue_touch_cancel(int f) { queue_.push_back({Event::Kind::touch_cancel, f, {}}); }

void Input::frame_start() {
  // Both edges last a single frame, whereas held_ carries over.
  went_down_ = went_up_ = false;
  // Touches that ended or were cancelled last frame are gone; the others rest until moved.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.delta = {};
  }
  // A press and its release queued for the same frame are split over two frames, so that a
  // tap is always seen held for one frame.
  applying_.clear();
  // Leaves queue_ empty, so events put off below can go back into it while applying_ is being
  // read.
  std::swap(applying_, queue_);
  for (size_t i = 0; i < applying_.size(); ++i) {
    const Event& e = applying_[i];
    bool ends = e.kind == Event::Kind::up || e.kind == Event::Kind::touch_end ||
                e.kind == Event::Kind::touch_cancel;
    // For down, up, down in one frame, the first down applies and the rest wait; the next frame
    // then applies both the up and the second down.
    bool began_now = ends && ((e.kind == Event::Kind::up && went_down_) ||
                              (e.kind != Event::Kind::up && find_touch(e.finger) &&
                               find_touch(e.finger)->phase == TouchPhase::Began));
    if (began_now) {
      // Everything after the release waits too, even events of other fingers, so that the order is
      // kept.
      queue_.insert(queue_.end(), applying_.begin() + static_cast<long>(i), applying_.end());
      break;
    }
    apply(e);
  }
}

bool Input::to_gate(const Event& e) {
  App* app = engine_.find_service<App>();
  // While the gate is hidden its press state is reset, so a press left over from one showing
  // cannot be released in the next.
  if (!app || !app->gate().showing()) {
    gate_pressed_ = false;
    gate_finger_ = -1;
    return false;
  }
  switch (e.kind) {
    case Event::Kind::move:
      gate_pointer_ = e.position;
      return true;
    case Event::Kind::down:
      gate_pointer_ = e.position;
      gate_pressed_ = true;
      app->gate_press(e.position);
      return true;
    case Event::Kind::up:
      // The gate saw no press, so this release belongs to the game, which would otherwise stay
      // held.
      if (!gate_pressed_) return false;
      gate_pressed_ = false;
      app->gate_release(gate_pointer_);
      return true;
    case Event::Kind::touch_begin:
      // One finger at a time presses the gate, and none while a press is already on; further
      // fingers are swallowed.
      if (gate_finger_ < 0 && !gate_pressed_) {
        gate_finger_ = e.finger;
        apply({Event::Kind::down, 0, e.position});
      }
      return true;
    case Event::Kind::touch_move:
      // Moves of fingers the game holds are taken as well, so their touches stay put while the
      // gate shows.
      if (e.finger == gate_finger_) gate_pointer_ = e.position;
      return true;
    case Event::Kind::touch_end:
    case Event::Kind::touch_cancel:
      // A finger the game knows is passed on so that its touch ends; an unknown one is swallowed.
      if (e.finger != gate_finger_) return find_touch(e.finger) == nullptr;
      gate_finger_ = -1;
      // A cancelled finger answers nothing.
      if (e.kind == Event::Kind::touch_cancel) gate_pointer_ = {-1e9f, -1e9f};
      apply({Event::Kind::up, 0, gate_pointer_});
      return true;
  }
  return false;
}

bool Input::to_ad(const Event& e) const {
  if (e.kind != Event::Kind::down && e.kind != Event::Kind::touch_begin) return false;
  const AdsService* ads = engine_.find_service<AdsService>();
  return ads && ads->holds_game();
}

void Input::apply(const Event& e) {
  // The gate comes first, and to_gate() has to run even when it is hidden, since that call clears
  // its state.
  if (to_gate(e) || to_ad(e)) return;
  switch (e.kind) {
    case Event::Kind::move:
      pointer_ = e.position;
      break;
    case Event::Kind::down:
      pointer_ = e.position;
      // A repeated down moves the pointer but reports no second press.
      if (!held_) went_down_ = true;
      held_ = true;
      break;
    case Event::Kind::up:
      if (held_) went_up_ = true;
      held_ = false;
      break;
    case Event::Kind::touch_begin: {
      // A second begin for a finger already down is ignored, so ids stay unique in the list.
      if (find_touch(e.finger)) break;
      touches_.push_back({e.finger, e.position, {}, TouchPhase::Began});
      if (pointer_finger_ < 0 && !held_) {
        pointer_finger_ = e.finger;
        apply({Event::Kind::down, 0, e.position});
      }
      break;
    }
    case Event::Kind::touch_move:
      if (Touch* t = find_touch(e.finger)) {
        // Adds up over the frame: moves from x 10 to 13 and then 18 give a delta of 8.
        t->delta = t->delta + (e.position - t->position);
        t->position = e.position;
        // A new touch stays Began for its whole first frame, even if it moves; the split in
        // frame_start() depends on this phase too.
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        if (e.finger == pointer_finger_) pointer_ = e.position;
      }
      break;
    case Event::Kind::touch_end:
    case Event::Kind::touch_cancel:
      if (Touch* t = find_touch(e.finger)) {
        // The touch stays listed with this phase for one frame, until frame_start() drops it.
        t->phase = e.kind == Event::Kind::touch_end ? TouchPhase::Ended : TouchPhase::Canceled;
        if (e.finger == pointer_finger_) {
          // Fingers already down do not take over the pointer; the next new one does. A cancel
          // also counts as the pointer's release.
          pointer_finger_ = -1;
          apply({Event::Kind::up, 0, t->position});
        }
      }
      break;
  }
}

}  // namespace bw
