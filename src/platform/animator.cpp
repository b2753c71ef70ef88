/*
 * Plays keyed clips on an object and its descendants. Binding resolves the track paths and records
 * the values found there as the rest pose; step() then moves time on, sends the events passed on
 * the way and writes the sampled curves. An Animator puts itself on the Animators list while it is
 * enabled and has an unfinished state, and the service steps those on the list once per
 * animator_step(). Events can call back into the Animator, so the code after a send checks whether
 * the state was restarted or paused.
 */
#include "platform/animator.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/render.h"

namespace bw {

namespace {

// Comparisons of accumulated frame times allow for rounding, so a key or event at 1.0 is
// reached in the frame whose time is 1.0 and not one frame later.
constexpr double kTimeTolerance = 1e-6;

// Walks down one child per path part, skipping empty parts and dots, so an empty path is the root
// itself and "a//b" equals "a/b". The result is null as soon as a child is missing.
SceneObject* find_path(SceneObject& root, std::string_view path) {
  SceneObject* o = &root;
  while (o && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    o = o->find_child(part);
  }
  return o;
}

// The component a curve writes to, or null (the object itself, or none present).
Component* curve_target(SceneObject& o, const AnimTrack& track, AnimProperty p) {
  switch (p) {
    case AnimProperty::sprite:
    case AnimProperty::color:
      return o.get_component<SpriteRenderer>();
    case AnimProperty::imageSprite:
    case AnimProperty::imageColor:
    case AnimProperty::fillAmount:
      return o.get_component<UIImage>();
    case AnimProperty::enabled:
      return o.get_component(*track.component);
    default:
      return nullptr;
  }
}

// Tells a null from curve_target() that means a missing component from one that means the property
// belongs to the object or its transform.
bool needs_component(AnimProperty p) {
  return p != AnimProperty::position && p != AnimProperty::rotation && p != AnimProperty::scale &&
         p != AnimProperty::active;
}

Vec3 as_vec3(const AnimKey& k) { return {k.value[0], k.value[1], k.value[2]}; }
Color as_color(const AnimKey& k) { return {k.value[0], k.value[1], k.value[2], k.value[3]}; }

// The component must be present, as the casts below are used unchecked; bind_tracks() tests for it
// before calling. Single numbers and on/off values travel in value[0], the latter as 1 or 0.
AnimKey read_property(SceneObject& o, const AnimTrack& track, AnimProperty p) {
  AnimKey k;
  auto set3 = [&](Vec3 v) { k.value = {v.x, v.y, v.z, 0}; };
  auto set_color = [&](Color c) { k.value = {c.r, c.g, c.b, c.a}; };
  Component* c = curve_target(o, track, p);
  switch (p) {
    case AnimProperty::position:
      set3(o.transform().local_position());
      break;
    case AnimProperty::rotation:
      set3(o.transform().local_euler_angles());
      break;
    case AnimProperty::scale:
      set3(o.transform().local_scale());
      break;
    case AnimProperty::active:
      k.value[0] = o.active_self() ? 1.f : 0.f;
      break;
    case AnimProperty::sprite:
      k.sprite = static_cast<SpriteRenderer*>(c)->sprite;
      break;
    case AnimProperty::color:
      set_color(static_cast<SpriteRenderer*>(c)->color);
      break;
    case AnimProperty::imageSprite:
      k.sprite = static_cast<UIImage*>(c)->sprite;
      break;
    case AnimProperty::imageColor:
      set_color(static_cast<UIImage*>(c)->color);
      break;
    case AnimProperty::fillAmount:
      k.value[0] = static_cast<UIImage*>(c)->fill_amount();
      break;
    case AnimProperty::enabled:
      k.value[0] = c->enabled() ? 1.f : 0.f;
      break;
  }
  return k;
}

// Looks the component up again at each write, so one that has gone since binding makes the write
// do nothing.
void write_property(SceneObject& o, const AnimTrack& track, AnimProperty p, const AnimKey& k) {
  Component* c = curve_target(o, track, p);
  if (needs_component(p) && !c) return;
  switch (p) {
    case AnimProperty::position:
      o.transform().set_local_position(as_vec3(k));
      break;
    case AnimProperty::rotation:
      o.transform().set_local_euler_angles(as_vec3(k));
      break;
    case AnimProperty::scale:
      o.transform().set_local_scale(as_vec3(k));
      break;
    case AnimProperty::active:
      if (o.active_self() != (k.value[0] != 0)) o.set_active(k.value[0] != 0);
      break;
    case AnimProperty::sprite:
      static_cast<SpriteRenderer*>(c)->sprite = k.sprite;
      break;
    case AnimProperty::color:
      static_cast<SpriteRenderer*>(c)->color = as_color(k);
      break;
    case AnimProperty::imageSprite:
      static_cast<UIImage*>(c)->sprite = k.sprite;
      break;
    case AnimProperty::imageColor:
      static_cast<UIImage*>(c)->color = as_color(k);
      break;
    case AnimProperty::fillAmount:
      static_cast<UIImage*>(c)->set_fill_amount(k.value[0]);
      break;
    case AnimProperty::enabled:
      c->set_enabled(k.value[0] != 0);
      break;
  }
}

const char* component_name(const AnimTrack& track, AnimProperty p) {
  switch (p) {
    case AnimProperty::sprite:
    case AnimProperty::color:
      return "SpriteRenderer";
    case AnimProperty::enabled:
      return track.component->name.c_str();
    default:
      return "UIImage";
  }
}

}  // namespace

void Animator::bind(Binder<Animator>& b) {
  b.field("states", &Animator::states).field("defaultState", &Animator::defaultState);
}

const AnimState* Animator::current_state() const {
  return state_ >= 0 ? &states[static_cast<size_t>(state_)] : nullptr;
}

// Only the first enable starts the default state. Later ones find the tracks bound and carry on
// with the state and time that on_disable() left in place.
void Animator::on_enable() {
  if (!bound_) rebind();
  update_running();
}

void Animator::on_disable() {
  if (running_) {
    running_ = false;
    engine().service<Animators>().remove(*this);
  }
}

void Animator::play(std::string_view name) {
  auto it = std::find_if(states.begin(), states.end(),
                         [&](const AnimState& s) { return s.name == name; });
  if (it == states.end()) {
    Log::warning("Animator on '" + this->name() + "': no state '" + std::string(name) + "'");
    return;
  }
  // Binding here also sets bound_, so an Animator told to play before its first enable keeps the
  // chosen state instead of having on_enable() replace it with the default.
  if (!bound_) bind_tracks();
  start_state(static_cast<int>(it - states.begin()));
  update_running();
}

void Animator::rebind() {
  // Must come before binding: a track that now resolves to another object has its rest values read
  // there, and they should not be values this Animator's own curves wrote.
  restore_rest_pose();
  bind_tracks();
  // Stays -1 when there are no states or the default is not found; update_running() then keeps the
  // Animator off the list.
  int index = -1;
  if (defaultState.empty()) {
    if (!states.empty()) index = 0;
  } else {
    auto it = std::find_if(states.begin(), states.end(),
                           [&](const AnimState& s) { return s.name == defaultState; });
    if (it != states.end())
      index = static_cast<int>(it - states.begin());
    else
      Log::error("Animator on '" + name() + "': defaultState '" + defaultState +
                 "' is not one of its states");
  }
  start_state(index);
  update_running();
}

// Builds bindings_ in the shape of the data: one entry per state, per track, and one rest value
// per curve. The other methods index both side by side, so the states and tracks must keep their
// shape between bindings.
void Animator::bind_tracks() {
  bindings_.resize(states.size());
  for (size_t s = 0; s < states.size(); ++s) {
    const auto& tracks = states[s].clip.tracks;
    bindings_[s].resize(tracks.size());
    for (size_t t = 0; t < tracks.size(); ++t) {
      const AnimTrack& track = tracks[t];
      Bound& bound = bindings_[s][t];
      SceneObject* o = find_path(object(), track.path);
      if (!o) {
        // Reported on the first binding only; a later rebind clears the entry silently.
        if (!bound_)
          Log::warning("Animator on '" + name() + "', state '" + states[s].name +
                       "': no object at path '" + track.path + "'");
        bound = {};
        continue;
      }
      if (bound.object.get() == o) continue;  // keeps the rest pose taken before
      bound.object = o->ref();
      bound.rest.clear();
      for (const AnimCurve& curve : track.curves) {
        if (needs_component(curve.property) && !curve_target(*o, track, curve.property)) {
          Log::warning("Animator on '" + name() + "', state '" + states[s].name + "': '" +
                       o->name() + "' has no " + component_name(track, curve.property));
          // A placeholder keeps the rest values in step with the curves. Without it, each later
          // curve of the track would be restored from its neighbour's value.
          bound.rest.push_back({});
          continue;
        }
        bound.rest.push_back(read_property(*o, track, curve.property));
      }
    }
  }
  bound_ = true;
}

void Animator::restore_rest_pose() {
  for (size_t s = 0; s < bindings_.size(); ++s)
    for (size_t t = 0; t < bindings_[s].size(); ++t) {
      const Bound& bound = bindings_[s][t];
      SceneObject* o = bound.object.get();
      if (!o) continue;
      const AnimTrack& track = states[s].clip.tracks[t];
      for (size_t c = 0; c < track.curves.size(); ++c)
        write_property(*o, track, track.curves[c].property, bound.rest[c]);
    }
}

void Animator::start_state(int index) {
  state_ = index;
  time_ = 0;
  next_event_ = 0;
  finished_ = false;
  // Lets fire_events_until() notice a restart made by an event, even one of the same state, which
  // state_ alone would not show.
  ++restarts_;
}

// Brings the list into line with what the Animator needs. The early return on no change keeps it
// from being listed twice.
void Animator::update_running() {
  bool want = active_and_enabled() && state_ >= 0 && !finished_;
  if (want == running_) return;
  running_ = want;
  if (want)
    engine().service<Animators>().add(*this);
  else
    engine().service<Animators>().remove(*this);
}

// Sends the events due up to `end`, relying on them being sorted by time. False tells step() to
// stop at once, without writing a pose or using the rest of the frame's time.
bool Animator::fire_events_until(double end, uint32_t restarts) {
  const auto& events = states[static_cast<size_t>(state_)].clip.events;
  while (next_event_ < events.size() && events[next_event_].time <= end + kTimeTolerance) {
    // The index moves on before the call, so an event that pauses the Animator is not sent again
    // on resuming.
    const AnimEvent& e = events[next_event_++];
    // A pause made by the event freezes the clip at the event's own time, not at the end of the
    // frame.
    time_ = e.time;
    OpArg arg;
    if (e.integer) {
      arg.kind = OpArg::Kind::integer;
      arg.integer = *e.integer;
    }
    send_message(object(), e.call, arg);
    if (restarts_ != restarts) return false;  // the event started a state: it runs from 0
    if (!active_and_enabled()) {              // paused (or gone) at the event's time
      if (!object().destroyed()) apply_pose();
      return false;
    }
  }
  return true;
}

void Animator::step(double dt) {
  if (state_ < 0 || finished_) return;
  const AnimState& state = states[static_cast<size_t>(state_)];
  const double length = state.clip.length;
  const uint32_t restarts = restarts_;
  double target = time_ + dt;
  for (;;) {
    if (!fire_events_until(std::min(target, length), restarts)) return;
    if (target < length - kTimeTolerance) {
      time_ = target;
      break;
    }
    if (!state.loop) {
      time_ = length;
      finished_ = true;
      break;
    }
    // A new pass carries the time left over from the last one.
    target = std::max(0.0, target - length);
    time_ = 0;
    next_event_ = 0;
  }
  // The pose is written before a finished Animator leaves the list, so the clip's last values are
  // the ones left standing.
  apply_pose();
  if (finished_) update_running();
}

// Needs a current state and bound tracks. It writes the current state's curves alone, so
// properties driven by an earlier state keep their last values until rebind() restores them.
void Animator::apply_pose() {
  const size_t s = static_cast<size_t>(state_);
  const AnimClip& clip = states[s].clip;
  const float t = static_cast<float>(time_);
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    SceneObject* o = bindings_[s][i].object.get();
    if (!o) continue;
    const AnimTrack& track = clip.tracks[i];
    for (const AnimCurve& curve : track.curves)
      write_property(*o, track, curve.property, sample(curve, track.stepped, t));
  }
}

// --- Animators ---

void Animators::add(Animator& animator) { running_.push_back(Ref<Animator>(&animator)); }

// Clears the slot instead of erasing it, because an Animator can be removed while animator_step()
// walks the list by index. The cleared slots are dropped at the end of that step.
void Animators::remove(Animator& animator) {
  Ref<Animator> ref(&animator);
  for (auto& r : running_)
    if (r == ref) r = nullptr;
}

size_t Animators::running() const {
  return static_cast<size_t>(std::count_if(running_.begin(), running_.end(),
                                           [](const Ref<Animator>& r) { return r.get(); }));
}

void Animators::animator_step() {
  if (running_.empty()) return;
  const double dt = engine_.clock().delta_time();
  // Animators that start during the step wait for the next frame.
  const size_t count = running_.size();
  // Indexed, since a step can add Animators and make the vector reallocate. One that is removed
  // and added again during the step gets a slot past `count` and is not stepped twice.
  for (size_t i = 0; i < count; ++i)
    if (Animator* a = running_[i].get()) a->step(dt);
  std::erase_if(running_, [](const Ref<Animator>& r) { return !r.get(); });
}

void register_animator_classes(Registry& registry) { registry.add<Animator>(); }

}  // namespace bw
