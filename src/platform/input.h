// Pointer and touch input. Backends (the window, the headless script) queue events; they take
// effect at the start of the next frame, so a whole frame sees one consistent input state.
// While the parental gate shows (platform/app.h), new presses, moves and fingers go to it and
// never reach the game; only the release of what the game already held still reaches it.
// While a full-screen ad is on screen it takes the new presses and fingers (the window's ad
// screen reads them); moves and releases of what the game held before still reach the game.
#pragma once

#include <vector>

#include "platform/engine.h"
#include "platform/math.h"

namespace bw {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int finger_id = 0;
  Vec2 position;  // screen pixels, (0, 0) at the bottom left
  Vec2 delta;     // movement since the previous frame, pixels
  TouchPhase phase = TouchPhase::Began;
};

class Input : public Service {
 public:
  // Creates the pointer dispatch service with it (platform/pointer.h).
  explicit Input(Engine& engine);

  // The primary pointer button (the mouse's left button, or the first finger).
  bool pointer_held() const { return held_; }
  bool pointer_went_down() const { return went_down_; }
  bool pointer_went_up() const { return went_up_; }
  Vec2 pointer_position() const { return pointer_; }

  int touch_count() const { return static_cast<int>(touches_.size()); }
  const Touch& touch(int index) const { return touches_.at(index); }  // index < touch_count()
  const Touch* touch_by_id(int finger_id) const;

  // Queued by backends; applied at the start of the next frame.
  void queue_pointer_move(Vec2 screen);
  void queue_pointer_down(Vec2 screen);
  void queue_pointer_up();
  void queue_touch_begin(int finger_id, Vec2 screen);
  void queue_touch_move(int finger_id, Vec2 screen);
  void queue_touch_end(int finger_id);
  void queue_touch_cancel(int finger_id);

  void frame_start();

 private:
  struct Event {
    enum class Kind { move, down, up, touch_begin, touch_move, touch_end, touch_cancel } kind;
    int finger = 0;
    Vec2 position;
  };
  void apply(const Event& e);
  // Hands the event to the parental gate when it shows; true when the gate took it.
  bool to_gate(const Event& e);
  // A new press or finger while a full-screen ad is on screen: the ad's, never the game's.
  bool to_ad(const Event& e) const;
  Touch* find_touch(int finger_id);

  Engine& engine_;
  std::vector<Event> queue_;
  std::vector<Event> applying_;
  std::vector<Touch> touches_;
  Vec2 pointer_;
  bool held_ = false;
  bool went_down_ = false;
  bool went_up_ = false;
  int pointer_finger_ = -1;  // the finger that drives the pointer, or -1
  Vec2 gate_pointer_;        // where the pointer is over the gate
  bool gate_pressed_ = false;
  int gate_finger_ = -1;  // the finger pressing the gate, or -1
};

}  // namespace bw
