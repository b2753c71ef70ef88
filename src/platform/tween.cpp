#include "platform/tween.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/detail/tween_shared.h"
#include "platform/log.h"

namespace bw {

namespace {

enum class Channel : uint8_t { position, scale, rotation };

Channel channel_of(TweenKind kind) {
  switch (kind) {
    case TweenKind::MoveTo:
    case TweenKind::MoveFrom:
      return Channel::position;
    case TweenKind::ScaleTo:
    case TweenKind::ScaleFrom:
      return Channel::scale;
    default:
      return Channel::rotation;
  }
}

// An angle as a signed value from -180 up to 180, so that a swing from 355 to 5 turns by 10.
float signed_angle(float degrees) {
  return degrees - 360.0f * std::floor((degrees + 180.0f) / 360.0f);
}

Vec3 read_value(const SceneObject& object, Channel channel, bool local) {
  const Transform& t = object.transform();
  switch (channel) {
    case Channel::position:
      return local ? t.local_position() : t.position();
    case Channel::scale:
      return t.local_scale();
    case Channel::rotation: {
      Vec3 e = local ? t.local_euler_angles() : t.euler_angles();
      return {signed_angle(e.x), signed_angle(e.y), signed_angle(e.z)};
    }
  }
  return {};
}

void write_value(SceneObject& object, Channel channel, bool local, Vec3 v) {
  Transform& t = object.transform();
  // For a top-level object world and local are the same: skip the parent's transform.
  local = local || !object.parent();
  switch (channel) {
    case Channel::position:
      local ? t.set_local_position(v) : t.set_position(v);
      return;
    case Channel::scale:
      t.set_local_scale(v);
      return;
    case Channel::rotation:
      local ? t.set_local_euler_angles(v) : t.set_euler_angles(v);
      return;
  }
}

constexpr uint8_t kAllAxes = 7;

uint8_t named_axes(const TweenRequest& r) {
  if (r.value) return kAllAxes;
  return (r.x ? 1 : 0) | (r.y ? 2 : 0) | (r.z ? 4 : 0);
}

// The request's values laid over `base`: the whole value first, then single axes.
Vec3 named_values(const TweenRequest& r, Vec3 base) {
  Vec3 v = r.value.value_or(base);
  if (r.x) v.x = *r.x;
  if (r.y) v.y = *r.y;
  if (r.z) v.z = *r.z;
  return v;
}

bool finite(float f) { return std::isfinite(f); }

// Why a request cannot run, or empty when it can.
std::string invalid_reason(const TweenRequest& r) {
  auto bad_seconds = [](float f) { return !finite(f) || f < 0; };
  if (bad_seconds(r.time)) return "time must be a finite number of seconds, 0 or more";
  if (bad_seconds(r.speed)) return "speed must be a finite number, 0 or more";
  if (bad_seconds(r.delay)) return "delay must be a finite number of seconds, 0 or more";
  if (r.value && !(finite(r.value->x) && finite(r.value->y) && finite(r.value->z)))
    return "value must be finite";
  for (const auto* axis : {&r.x, &r.y, &r.z})
    if (*axis && !finite(**axis)) return "axis values must be finite";
  if (static_cast<int>(r.kind) > static_cast<int>(TweenKind::RotateBy)) return "unknown kind";
  if (!ease_from_index(static_cast<int>(r.ease))) return "unknown ease";
  if (static_cast<int>(r.loop) < 0 || static_cast<int>(r.loop) > 2) return "unknown loop type";
  return {};
}

std::string number_text(float f) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(f));
  return buffer;
}

// A looping request shorter than a frame makes at most this many completion calls per frame.
constexpr int kMaxPassesPerStep = 16;

}  // namespace

// What a step reads, one cache line a request, walked every frame. The request's definition
// and the rest sit in parallel arrays. Whether the object is active (and top-level) comes from
// the engine's slot states, so a step touches the object only to write it.
struct Tweens::Tween {
  Vec3 from, to;
  double elapsed = 0;  // seconds in the delay, then in the current pass
  double inverse = 0;  // 1 / duration
  double end = 0;      // the pass ends once elapsed reaches this (its duration, less a rounding)
  SceneObject* object = nullptr;  // valid while not dead: object_destroyed ends the request
  uint32_t slot = 0;              // the object's
  uint8_t ease = 0;               // an EaseType
  bool moving : 1 = false;        // the delay is over and the values are resolved
  bool backwards : 1 = false;     // a ping-pong pass on its way back
  bool paused : 1 = false;
  bool dead : 1 = false;
  bool whole_position : 1 = false;  // a position, every axis: written straight when it can be
  bool local : 1 = false;           // positions and rotations local to the parent
};

struct Tweens::Bookkeeping {
  float delay = 0;
  float duration = 0;  // of one pass; known once the motion begins
  uint32_t next = 0;   // next request on the same object: index + 1 (0: none)
  uint8_t axes = 0;    // the axes it writes: x 1, y 2, z 4
  Channel channel = Channel::position;
  TweenKind kind = TweenKind::MoveTo;
  LoopType loop = LoopType::none;
  uint64_t sequence = 0;      // order of adding
  uint64_t began_step = 0;    // step in which the motion began
  Vec3 origin;                // the property's value before the motion began
  std::optional<Vec3> start;  // the value when an undelayed request was issued
};

Tweens::Tweens(Engine& engine) : engine_(engine) {
  // A game's scene runs a few dozen at a time: issuing one then seldom grows a list.
  constexpr size_t kReserved = 64;
  constexpr size_t kObjectSlots = 4096;  // heads_ grows with the object slots tweens reach
  tweens_.reserve(kReserved);
  requests_.reserve(kReserved);
  books_.reserve(kReserved);
  heads_.reserve(kObjectSlots);
}
Tweens::~Tweens() = default;

void Tweens::add(SceneObject& target, const TweenRequest& request) {
  if (target.destroyed()) return;
  if (std::string why = invalid_reason(request); !why.empty()) {
    Log::error("Tweens: request on '" + target.name() + "' refused: " + why + " (time " +
               number_text(request.time) + ", speed " + number_text(request.speed) + ", delay " +
               number_text(request.delay) + ")");
    return;
  }
  // Written in place: copying a whole entry through the stack costs more than filling it.
  Tween& t = tweens_.emplace_back();
  Bookkeeping& book = books_.emplace_back();
  t.object = &target;
  t.slot = target.handle().slot;
  t.ease = static_cast<uint8_t>(request.ease);
  book.delay = request.delay;
  book.axes = named_axes(request);
  book.channel = channel_of(request.kind);
  book.kind = request.kind;
  book.loop = request.loop;
  t.local = request.local && book.channel != Channel::scale;
  t.whole_position = book.channel == Channel::position && book.axes == kAllAxes;
  requests_.push_back(request);
  book.sequence = next_sequence_++;
  // Runs from where the object is now, whatever moves it later in this frame (a release that
  // puts a dragged good back must not send it across the screen).
  if (request.delay == 0 && target.active_in_hierarchy())
    book.start = read_value(target, book.channel, t.local);
  link(static_cast<uint32_t>(tweens_.size() - 1));
  ++live_;
}

void Tweens::link(uint32_t index) {
  uint32_t slot = tweens_[index].slot;
  if (slot >= heads_.size()) heads_.resize(slot + 1, 0);
  books_[index].next = heads_[slot];
  heads_[slot] = index + 1;
}

template <class F>
void Tweens::each_on(const SceneObject& target, F&& fn) {
  for (uint32_t j = head(target.handle().slot); j != 0;) {
    uint32_t index = j - 1;
    j = books_[index].next;
    if (!tweens_[index].dead && tweens_[index].object == &target) fn(index);
  }
}

void Tweens::pause(SceneObject& target) {
  each_on(target, [&](uint32_t i) { tweens_[i].paused = true; });
}

void Tweens::resume(SceneObject& target) {
  each_on(target, [&](uint32_t i) { tweens_[i].paused = false; });
}

void Tweens::stop(SceneObject& target) {
  each_on(target, [&](uint32_t i) { remove(i); });
}

void Tweens::stop(SceneObject& target, TweenKind kind) {
  each_on(target, [&](uint32_t i) {
    if (books_[i].kind == kind) remove(i);
  });
}

bool Tweens::running(const SceneObject& target) const {
  for (uint32_t j = head(target.handle().slot); j != 0; j = books_[j - 1].next)
    if (!tweens_[j - 1].dead && tweens_[j - 1].object == &target) return true;
  return false;
}

void Tweens::object_destroyed(SceneObject& object) {
  if (live_ > 0) stop(object);
}

void Tweens::remove(uint32_t index) {
  tweens_[index].dead = true;
  --live_;
  ++dead_;
}

// Drops dead entries once they are a good share of the list, keeping the order of adding.
void Tweens::compact() {
  size_t out = 0;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    if (tweens_[i].dead) continue;
    if (out != i) {
      tweens_[out] = tweens_[i];
      requests_[out] = std::move(requests_[i]);
      books_[out] = books_[i];
    }
    ++out;
  }
  tweens_.resize(out);
  requests_.resize(out);
  books_.resize(out);
  dead_ = 0;
  std::fill(heads_.begin(), heads_.end(), 0);
  for (uint32_t i = 0; i < out; ++i) link(i);
}

[[gnu::always_inline]] inline void Tweens::apply(uint32_t index, float progress) {
  const Tween& t = tweens_[index];
  const Vec3 v = t.from + (t.to - t.from) * ease(static_cast<EaseType>(t.ease), progress);
  // A whole position of a top-level object (or a local one) needs neither the parent's
  // transform nor the other axes: straight into the object.
  if (t.whole_position && (t.local || (engine_.slot_state(t.slot) & Engine::kSlotTopLevel)))
    engine_.set_local_position(*t.object, v);
  else
    write_axes(index, v);
}

void Tweens::write_axes(uint32_t index, Vec3 v) const {
  const Tween& t = tweens_[index];
  const Bookkeeping& book = books_[index];
  if (book.axes != kAllAxes) {
    // Axes the request does not name stay as others leave them.
    Vec3 now = read_value(*t.object, book.channel, t.local);
    if (!(book.axes & 1)) v.x = now.x;
    if (!(book.axes & 2)) v.y = now.y;
    if (!(book.axes & 4)) v.z = now.z;
  }
  write_value(*t.object, book.channel, t.local, v);
}

void Tweens::tween_step() {
  if (live_ == 0) {
    if (!tweens_.empty()) compact();
    return;
  }
  if (dead_ > 64 && dead_ * 4 > tweens_.size()) compact();
  ++step_;
  const double dt = engine_.clock().delta_time();
  const size_t count = tweens_.size();  // requests added while stepping wait for the next step
  for (size_t i = 0; i < count; ++i) {
    if (i + kTweenPrefetchAhead < count && !tweens_[i + kTweenPrefetchAhead].dead)
      prefetch_object(tweens_[i + kTweenPrefetchAhead].object);
    Tween& t = tweens_[i];
    if (t.dead || t.paused || !(engine_.slot_state(t.slot) & Engine::kSlotActive)) continue;
    t.elapsed += dt;
    if (t.moving && t.elapsed < t.end) {
      float progress = static_cast<float>(t.elapsed * t.inverse);
      apply(static_cast<uint32_t>(i), t.backwards ? 1.0f - progress : progress);
      continue;
    }
    settle(static_cast<uint32_t>(i));
  }
}

// A delay that ran out, or a pass that ended.
void Tweens::settle(uint32_t index) {
  Tween* t = &tweens_[index];
  Bookkeeping* book = &books_[index];
  if (!t->moving) {
    if (t->elapsed < book->delay - kTweenTimeTolerance) return;
    t->elapsed = std::max(0.0, t->elapsed - book->delay);
    if (!begin(index)) return;
  }
  if (t->elapsed < t->end) {
    float progress = static_cast<float>(t->elapsed * t->inverse);
    apply(index, t->backwards ? 1.0f - progress : progress);
    return;
  }
  if (book->loop == LoopType::none) {
    apply(index, 1.0f);
    remove(index);
    complete_pass(index);
    return;
  }
  // One or more passes ended; the time beyond the last end carries into the next pass.
  int passes = 0;
  if (book->duration > 0) {
    double whole = std::floor((t->elapsed + kTweenTimeTolerance) / book->duration);
    t->elapsed = std::max(0.0, t->elapsed - whole * book->duration);
    passes = whole > kMaxPassesPerStep ? kMaxPassesPerStep : static_cast<int>(whole);
    if (book->loop == LoopType::pingPong && std::fmod(whole, 2.0) == 1.0)
      t->backwards = !t->backwards;
  } else {
    t->elapsed = 0;
    passes = 1;
    if (book->loop == LoopType::pingPong) t->backwards = !t->backwards;
  }
  // A single pass end shows its exact end value; the leftover is shown from the next frame.
  if (passes == 1) {
    bool ended_forward = book->loop == LoopType::loop || t->backwards;
    apply(index, ended_forward ? 1.0f : 0.0f);
  } else {
    float progress = static_cast<float>(t->elapsed * t->inverse);
    apply(index, t->backwards ? 1.0f - progress : progress);
  }
  for (int p = 0; p < passes && !tweens_[index].dead; ++p) complete_pass(index);
}

bool Tweens::begin(uint32_t index) {
  Tween& t = tweens_[index];
  const TweenRequest& r = requests_[index];
  Bookkeeping& book = books_[index];
  const Channel channel = book.channel;

  // A running request of the same kind gives way, unless it began in this very step as the
  // newer of the two; an identical request is not started twice.
  bool drop = false;
  each_on(*t.object, [&](uint32_t other) {
    const Bookkeeping& ob = books_[other];
    if (drop || other == index || !tweens_[other].moving || ob.kind != book.kind) return;
    bool same_step = ob.began_step == step_;
    if ((same_step && ob.sequence > book.sequence) || requests_[other] == r) {
      drop = true;
      return;
    }
    if (same_step) write_axes(other, ob.origin);
    remove(other);
  });
  if (drop) {
    remove(index);
    return false;
  }

  const Vec3 now = read_value(*t.object, channel, t.local);
  const Vec3 current = book.start.value_or(now);
  switch (book.kind) {
    case TweenKind::MoveTo:
    case TweenKind::ScaleTo:
    case TweenKind::RotateTo:
      t.from = current;
      t.to = named_values(r, current);
      break;
    case TweenKind::MoveFrom:
    case TweenKind::ScaleFrom:
    case TweenKind::RotateFrom:
      t.from = named_values(r, current);
      t.to = current;
      break;
    case TweenKind::RotateBy:
      t.from = current;
      t.to = current + named_values(r, Vec3{});
      break;
  }
  book.duration = r.speed > 0 ? distance(t.from, t.to) / r.speed : r.time;
  t.inverse = book.duration > 0 ? 1.0 / book.duration : 0.0;
  t.end = book.duration - kTweenTimeTolerance;
  t.moving = true;
  book.began_step = step_;
  book.origin = now;
  return true;
}

void Tweens::complete_pass(uint32_t index) {
  const TweenRequest& r = requests_[index];
  if (r.on_complete.empty()) return;
  SceneObject* target =
      r.on_complete_target.handle().slot != 0 ? r.on_complete_target.get() : tweens_[index].object;
  if (!target || target->destroyed()) return;
  // The call may add requests and so move the definitions: it reads a copy of the name.
  call_name_.assign(r.on_complete);
  send_message(*target, call_name_);
}

void add_tween(SceneObject& target, const TweenRequest& request) {
  target.engine().service<Tweens>().add(target, request);
}

namespace {

// The short forms differ only in kind and whether the value is local.
void add_value_tween(SceneObject& target, TweenKind kind, Vec3 value, float time, EaseType ease,
                     LoopType loop, bool local) {
  add_tween(
      target,
      {.kind = kind, .value = value, .time = time, .ease = ease, .loop = loop, .local = local});
}

}  // namespace

void move_to(SceneObject& target, Vec3 position, float time, EaseType ease, LoopType loop,
             bool local) {
  add_value_tween(target, TweenKind::MoveTo, position, time, ease, loop, local);
}

void scale_to(SceneObject& target, Vec3 scale, float time, EaseType ease, LoopType loop) {
  add_value_tween(target, TweenKind::ScaleTo, scale, time, ease, loop, false);
}

void rotate_to(SceneObject& target, Vec3 degrees, float time, EaseType ease, LoopType loop,
               bool local) {
  add_value_tween(target, TweenKind::RotateTo, degrees, time, ease, loop, local);
}

}  // namespace bw
