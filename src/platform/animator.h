// Animators: play clips of keyframes and events on their object and its children. They are
// stepped by the Animators service after the tweens, once per frame, in game time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/animator_clip.h"
#include "platform/engine.h"
#include "platform/reflect.h"

namespace bw {

// Plays one state at a time. Disabling the component (Component::set_enabled or deactivating
// its object) pauses it where it is; enabling resumes it. The default state starts when the
// animator is first enabled. A non-looping state holds its last pose when it ends.
class Animator : public Component {
 public:
  BW_CLASS(Animator, Component);
  std::vector<AnimState> states;  // scene data
  std::string defaultState;       // scene data; empty: the first state

  static void bind(Binder<Animator>& b);

  // Starts the named state from its beginning; an unknown name is logged and changes nothing.
  void play(std::string_view state);
  // Puts every animated property back to its value from before the animator first touched it,
  // looks up the tracks' objects again and starts the default state from its beginning.
  void rebind();

  const AnimState* current_state() const;      // null when there are no states
  double state_time() const { return time_; }  // seconds into the current pass
  bool finished() const { return finished_; }  // a non-looping state reached its end

  void on_enable() override;
  void on_disable() override;

  // One step of `dt` seconds: fires the events passed, then applies the pose. Called by the
  // Animators service.
  void step(double dt);

 private:
  // Bindings are made when an animator is first enabled, often during play: their lists come
  // from the scene pool, which has the storage of destroyed objects' lists to hand.
  struct Bound {
    Ref<SceneObject> object;
    detail::PoolVector<AnimKey> rest;  // each curve's value before the animator touched it
  };
  void bind_tracks();
  void restore_rest_pose();
  void start_state(int index);
  // Fires the events of the current pass up to `end`; false when one of them paused,
  // restarted or removed this animator.
  bool fire_events_until(double end, uint32_t restarts);
  void apply_pose();
  void update_running();

  int state_ = -1;
  double time_ = 0;
  size_t next_event_ = 0;  // first event of the current pass not yet fired
  bool finished_ = false;
  bool bound_ = false;
  bool running_ = false;   // listed with the Animators service
  uint32_t restarts_ = 0;  // counts play/rebind, so an event that restarts us is noticed
  detail::PoolVector<detail::PoolVector<Bound>> bindings_;  // per state, per track
};

// Steps the animators that are enabled, active and not finished; idle ones cost nothing.
class Animators : public Service {
 public:
  // Room for a scene's animators, so that one first enabled in play seldom grows the list.
  explicit Animators(Engine& engine) : engine_(engine) { running_.reserve(64); }
  void add(Animator& animator);
  void remove(Animator& animator);
  size_t running() const;
  void animator_step();

 private:
  Engine& engine_;
  std::vector<Ref<Animator>> running_;  // removed entries are nulled, swept after the step
};

void register_animator_classes(Registry& registry);

}  // namespace bw
