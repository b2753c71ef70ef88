/*
 * Keeps running animations in a table of slots and writes their values into scene objects, images
 * and sprites. A starting call claims a slot, fills it in and hands it to start(), which checks
 * it, stops a running tween it conflicts with, and links it into a list kept per object.
 * fluent_step() then advances the live slots by the frame's time, apply() turns progress into a
 * value, and finish() unlinks a slot and retires its id. The per-object lists store slot + 1, so 0
 * can mean the end.
 */
#include "platform/fluent.h"

#include <cmath>

#include "platform/detail/tween_shared.h"
#include "platform/log.h"
#include "platform/render.h"

namespace bw {

enum class FluentTweens::Property : uint8_t { world_position, local_position, jump, fill, fade };

namespace {
// Bits of one mask, so two moves overlap when their masks share a bit: 1 | 2 | 4 = 7 covers the
// whole position.
constexpr uint8_t kX = 1, kY = 2, kZ = 4, kXYZ = 7;

float snap(float v, bool snapping) { return snapping ? std::round(v) : v; }
}  // namespace

// One slot. Its id goes stale whenever its tween ends, so old handles go quiet.
// What a step reads comes first, in one cache line; whether the object is active comes from
// the engine's slot states.
struct FluentTweens::Tween {
  // Fills and fades use just the x of both.
  Vec3 from, to;
  double elapsed = 0;
  double inverse = 0;             // 1 / duration
  SceneObject* object = nullptr;  // the moved object, or the one carrying `component`
  // Kept here so that the step can test the active state without loading the object itself.
  uint32_t object_slot = 0;       // its handle's slot
  EaseType ease = EaseType::easeOutQuad;
  Property property = Property::world_position;
  uint8_t axes = kXYZ;
  bool snapping = false;
  bool live = false;  // started and not ended (its id is in use); here for the step to read
  // Read when a tween starts or ends.
  Component* component = nullptr;  // the UI image or sprite renderer (fill, fade)
  float duration = 0;
  float jump_power = 0;
  int jumps = 1;
  uint32_t next = 0;  // next tween on the same object: slot + 1 (0: none)
};

// The new curve also covers the time already elapsed, so changing it midway makes the value jump
// at the next step.
FluentHandle& FluentHandle::set_ease(EaseType ease) {
  if (service_)
    if (auto* t = service_->find(id_)) t->ease = ease;
  return *this;
}

FluentHandle& FluentHandle::set_snapping(bool snapping) {
  if (service_)
    if (auto* t = service_->find(id_)) t->snapping = snapping;
  return *this;
}

// The id is checked first because finish() takes a bare slot, which a newer tween may occupy by
// now.
void FluentHandle::kill() {
  if (service_ && service_->find(id_)) service_->finish(id_.slot);
}

// Stays true while the object is inactive: the tween is then paused, not ended.
bool FluentHandle::active() const { return service_ && service_->find(id_); }

// The table starts with one placeholder record, slot 0, which the step passes over.
FluentTweens::FluentTweens(Engine& engine) : engine_(engine), slots_(1) {
  constexpr size_t kRoom = 256;  // the moves of a scene's play, room taken once
  ids_.reserve(kRoom);
  slots_.reserve(kRoom + 1);
  heads_.reserve(4096);  // grows with the object slots moves reach
}
// Defined here, where Tween is complete, because the header only declares it and the vector's
// destructor needs its size.
FluentTweens::~FluentTweens() = default;

// The pointer is good until claim() next grows the table, which can move the records.
FluentTweens::Tween* FluentTweens::find(FluentId id) {
  return ids_.contains(id) ? &slots_[id.slot] : nullptr;
}

// Moves of any kind share the object's position axes; fills and fades belong to one component.
bool FluentTweens::same_property(const Tween& a, const Tween& b) {
  // World and local moves count as the same property when their axes meet. move_x (1) and move_y
  // (2) give 1 & 2 = 0 and run side by side, while move (7) conflicts with either. A jump keeps
  // the full mask, so it conflicts with any move.
  if (a.object != b.object) return false;
  if (a.component || b.component) return a.property == b.property && a.component == b.component;
  return (a.axes & b.axes) != 0;
}

// A new tween is written straight into its slot: claim() hands the slot out, the caller fills
// it in, start() checks and links it.
FluentTweens::Tween& FluentTweens::claim(SceneObject& object, Property property,
                                         Component* component) {
  claimed_ = ids_.add().slot;
  // A slot one past the end is new; a lower one is being reused.
  if (claimed_ == slots_.size()) slots_.emplace_back();
  Tween& t = slots_[claimed_];
  // Clears what the slot's previous tween left behind, so callers need to set only what differs
  // from the defaults.
  t = Tween{};
  t.object = &object;
  t.object_slot = object.handle().slot;
  t.component = component;
  t.property = property;
  return t;
}

// Enough for a slot that start() has not linked yet; a linked one must go through finish(), or its
// object's list would still lead to it.
void FluentTweens::release_claim() { ids_.remove(ids_.id_at(claimed_)); }

// Must follow claim() directly, since it works on claimed_. Refusals and immediate ends return an
// empty handle, on which chained calls such as set_ease() do nothing.
FluentHandle FluentTweens::start() {
  const uint32_t slot = claimed_;
  Tween& t = slots_[slot];
  SceneObject& object = *t.object;
  if (object.destroyed()) {
    release_claim();
    return {};
  }
  // Checked before anything is stopped, so a refused call leaves the running tween alone. The
  // start value is tested too, as a NaN there would spoil every later step.
  bool finite = std::isfinite(t.duration) && std::isfinite(t.jump_power);
  for (const Vec3* v : {&t.from, &t.to})
    finite = finite && std::isfinite(v->x) && std::isfinite(v->y) && std::isfinite(v->z);
  if (!finite) {
    release_claim();
    Log::error("FluentTweens: tween on '" + object.name() +
               "' refused: target, duration and jump power must be finite numbers");
    return {};
  }
  // A running tween of the same property on the same target stops where it is.
  for (uint32_t j = object_head(object); j != 0;) {
    uint32_t other = j - 1;
    // Read before finish(), which zeroes the link. The new tween is not in the list yet, so it
    // cannot stop itself.
    j = slots_[other].next;
    if (slots_[other].live && same_property(slots_[other], t)) finish(other);
  }
  // Comes after the conflicting tweens are stopped; otherwise one of them would overwrite this end
  // value at the next step.
  if (!(t.duration > 0)) {
    apply(t, 1.0f);
    release_claim();
    return {};
  }
  // The duration is above zero here. With 0.5 the inverse is 2, so 0.2 elapsed gives progress 0.4.
  t.inverse = 1.0 / t.duration;
  t.live = true;
  if (t.object_slot >= heads_.size()) heads_.resize(t.object_slot + 1, 0);
  // Pushes the slot onto the front of the list: with head 4 (slot 3), new slot 7 gets next 4 and
  // the head becomes 8.
  t.next = heads_[t.object_slot];
  heads_[t.object_slot] = slot + 1;
  return FluentHandle(this, ids_.id_at(slot));
}

// Writes no value; a caller that wants the end value applies it first. The object must still be
// readable, because its handle leads to the list.
void FluentTweens::finish(uint32_t slot) {
  Tween& t = slots_[slot];
  // Unlink from its object's list.
  uint32_t* link = &heads_[t.object->handle().slot];
  while (*link != 0 && *link != slot + 1) link = &slots_[*link - 1].next;
  if (*link == slot + 1) *link = t.next;
  t.live = false;
  t.next = 0;
  t.object = nullptr;
  t.component = nullptr;
  ids_.remove(ids_.id_at(slot));
}

// A slot past the table's end belongs to an object for which no tween has been linked, hence the
// empty list.
uint32_t FluentTweens::object_head(const SceneObject& object) const {
  uint32_t slot = object.handle().slot;
  return slot < heads_.size() ? heads_[slot] : 0;
}

// Fills and fades count as well, since claim() stores the component's owner as the object.
bool FluentTweens::running(const SceneObject& target) const {
  for (uint32_t j = object_head(target); j != 0; j = slots_[j - 1].next)
    if (slots_[j - 1].live && slots_[j - 1].object == &target) return true;
  return false;
}

void FluentTweens::object_destroyed(SceneObject& object) {
  if (ids_.size() == 0) return;
  for (uint32_t j = object_head(object); j != 0;) {
    uint32_t slot = j - 1;
    j = slots_[slot].next;
    if (slots_[slot].live && slots_[slot].object == &object) finish(slot);
  }
}

// Moves on the same object carry a null component and so keep running.
void FluentTweens::component_removed(Component& component) {
  if (ids_.size() == 0) return;
  SceneObject& object = component.object();
  for (uint32_t j = object_head(object); j != 0;) {
    uint32_t slot = j - 1;
    j = slots_[slot].next;
    if (slots_[slot].live && slots_[slot].component == &component) finish(slot);
  }
}

void FluentTweens::fluent_step() {
  if (ids_.size() == 0) return;
  const double dt = engine_.clock().delta_time();
  for (size_t i = 1; i < slots_.size(); ++i) {
    // Loads an object a few slots early, so that it is in cache when its turn comes. The live test
    // also keeps out ended slots, whose object is null.
    if (i + kTweenPrefetchAhead < slots_.size() && slots_[i + kTweenPrefetchAhead].live)
      prefetch_object(slots_[i + kTweenPrefetchAhead].object);
    Tween& t = slots_[i];
    // An inactive object's tween gains no time, so it resumes where it paused.
    if (!t.live || !(engine_.slot_state(t.object_slot) & Engine::kSlotActive)) continue;
    t.elapsed += dt;
    // Summed frame times can fall just short: ten times 0.1 gives 0.9999999999999999, which a
    // plain comparison with 1 would stretch by a frame.
    if (t.elapsed >= t.duration - kTweenTimeTolerance) {
      // Progress of exactly 1 replaces the last fraction, whatever the final frame overshot.
      apply(t, 1.0f);
      finish(static_cast<uint32_t>(i));
      continue;
    }
    apply(t, static_cast<float>(t.elapsed * t.inverse));
  }
}

inline void FluentTweens::apply(Tween& t, float progress) {
  const float e = ease(t.ease, progress);
  switch (t.property) {
    case Property::world_position:
    case Property::local_position: {
      bool local = t.property == Property::local_position;
      Vec3 v = t.from + (t.to - t.from) * e;
      // For a top-level object world and local are the same: straight into the object.
      const bool top_level = engine_.slot_state(t.object_slot) & Engine::kSlotTopLevel;
      // The common case skips the transform: a full, unrounded position that can be stored as
      // local.
      if (t.axes == kXYZ && !t.snapping && (local || top_level)) [[likely]]
        return engine_.set_local_position(*t.object, v);
      Transform& tr = t.object->transform();
      if (t.axes != kXYZ || t.snapping) {
        Vec3 target = v;
        // Axes outside the mask are read afresh, not taken from `from`, so a move_x leaves alone
        // what a move_y or other code does to y. With the full mask each component is overwritten
        // below, so no read is needed.
        v = t.axes == kXYZ ? Vec3{} : (local ? tr.local_position() : tr.position());
        if (t.axes & kX) v.x = snap(target.x, t.snapping);
        if (t.axes & kY) v.y = snap(target.y, t.snapping);
        if (t.axes & kZ) v.z = snap(target.z, t.snapping);
      }
      local || top_level ? tr.set_local_position(v) : tr.set_position(v);
      return;
    }
    case Property::jump: {
      // The hops follow time, the travel follows the ease; both land on the target together.
      Vec3 v = t.from + (t.to - t.from) * e;
      // With 2 jumps and progress 0.375, hop is 0.75 and so is f; the height is 4 * 0.75 * 0.25 =
      // 0.75 of jump_power. The factor 4 makes the peak, at f = 0.5, exactly jump_power.
      float hop = progress * static_cast<float>(t.jumps);
      float f = hop - std::floor(hop);
      if (progress >= 1.0f) f = 0;
      v.y += t.jump_power * 4.0f * f * (1.0f - f);
      t.object->transform().set_position(
          {snap(v.x, t.snapping), snap(v.y, t.snapping), snap(v.z, t.snapping)});
      return;
    }
    case Property::fill:
      // The cast relies on fill() being the one caller that claims this property, always with a
      // UIImage; fade() does likewise with its renderer.
      static_cast<UIImage*>(t.component)->set_fill_amount(lerp(t.from.x, t.to.x, e));
      return;
    case Property::fade:
      static_cast<SpriteRenderer*>(t.component)->color.a = lerp(t.from.x, t.to.x, e);
      return;
  }
}

FluentHandle FluentTweens::move(SceneObject& target, Vec3 world, float duration, bool snapping) {
  return move_axes(target, Property::world_position, kXYZ, world, duration, snapping);
}

FluentHandle FluentTweens::move_axes(SceneObject& target, Property property, uint8_t axes, Vec3 to,
                                     float duration, bool snapping) {
  Tween& t = claim(target, property, nullptr);
  t.axes = axes;
  t.from = property == Property::local_position ? target.transform().local_position()
                                                : target.transform().position();
  // Unselected axes end where they start: from (1, 2, 3), move_x to 9 gives (9, 2, 3).
  t.to = t.from;
  if (axes & kX) t.to.x = to.x;
  if (axes & kY) t.to.y = to.y;
  if (axes & kZ) t.to.z = to.z;
  t.duration = duration;
  t.snapping = snapping;
  return start();
}

// The zeros are placeholders that the mask makes move_axes() ignore.
FluentHandle FluentTweens::move_x(SceneObject& target, float x, float duration, bool snapping) {
  return move_axes(target, Property::world_position, kX, {x, 0, 0}, duration, snapping);
}
FluentHandle FluentTweens::move_y(SceneObject& target, float y, float duration, bool snapping) {
  return move_axes(target, Property::world_position, kY, {0, y, 0}, duration, snapping);
}
FluentHandle FluentTweens::move_z(SceneObject& target, float z, float duration, bool snapping) {
  return move_axes(target, Property::world_position, kZ, {0, 0, z}, duration, snapping);
}
FluentHandle FluentTweens::move_local_x(SceneObject& target, float x, float duration,
                                        bool snapping) {
  return move_axes(target, Property::local_position, kX, {x, 0, 0}, duration, snapping);
}
FluentHandle FluentTweens::move_local_y(SceneObject& target, float y, float duration,
                                        bool snapping) {
  return move_axes(target, Property::local_position, kY, {0, y, 0}, duration, snapping);
}
FluentHandle FluentTweens::move_local_z(SceneObject& target, float z, float duration,
                                        bool snapping) {
  return move_axes(target, Property::local_position, kZ, {0, 0, z}, duration, snapping);
}

FluentHandle FluentTweens::jump(SceneObject& target, Vec3 world, float jump_power, int jumps,
                                float duration, bool snapping) {
  Tween& t = claim(target, Property::jump, nullptr);
  t.from = target.transform().position();
  t.to = world;
  t.jump_power = jump_power;
  // At least one hop; zero would flatten the path and a negative count would run the hops
  // backwards.
  t.jumps = jumps < 1 ? 1 : jumps;
  t.duration = duration;
  t.snapping = snapping;
  return start();
}

FluentHandle FluentTweens::fill(UIImage& image, float target_amount, float duration) {
  Tween& t = claim(image.object(), Property::fill, &image);
  // No position axes; conflicts are decided by property and component instead.
  t.axes = 0;
  t.from.x = image.fill_amount();
  t.to.x = target_amount;
  t.duration = duration;
  return start();
}

FluentHandle FluentTweens::fade(SpriteRenderer& renderer, float target_alpha, float duration) {
  Tween& t = claim(renderer.object(), Property::fade, &renderer);
  t.axes = 0;
  // Starts from the current opacity; red, green and blue stay untouched.
  t.from.x = renderer.color.a;
  t.to.x = target_alpha;
  t.duration = duration;
  return start();
}

}  // namespace bw
