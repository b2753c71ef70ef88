/*
 * Keeps the scene tree: local transforms, parent links, and whether each object is active in the
 * hierarchy. World values are not stored but worked out by walking up the parents, and world
 * setters convert to local ones before storing. A change of activity or parent first collects the
 * objects whose state flipped, then hands that list to the lifecycle in one go. Components pass
 * their sequences and delayed calls on to the engine's scheduler.
 */
#include "platform/object.h"

#include <algorithm>
#include <unordered_set>

#include "platform/detail/lifecycle.h"
#include "platform/detail/sequence_scheduler.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/reflect.h"

namespace bw {

// --- Transform ---

void Transform::changed() { owner_->engine().object_moved(*owner_); }

void Transform::set_local_position(Vec3 p) {
  local_position_ = p;
  changed();
}

void Transform::set_local_euler_angles(Vec3 degrees) {
  local_euler_ = degrees;
  changed();
}

void Transform::set_local_scale(Vec3 s) {
  local_scale_ = s;
  changed();
}

Vec3 Transform::position() const {
  const SceneObject* p = owner_->parent();
  return p ? p->transform().transform_point(local_position_) : local_position_;
}

void Transform::set_position(Vec3 world) {
  const SceneObject* p = owner_->parent();
  set_local_position(p ? p->transform().inverse_transform_point(world) : world);
}

Quat Transform::rotation() const {
  const SceneObject* p = owner_->parent();
  // The parent's rotation stands on the left, so the local one is applied first.
  return p ? p->transform().rotation() * local_rotation() : local_rotation();
}

void Transform::set_euler_angles(Vec3 world_degrees) {
  const SceneObject* p = owner_->parent();
  if (!p) {
    set_local_euler_angles(world_degrees);
    return;
  }
  // World is parent times local, so the parent's inverse goes on the left. Under a parent turned
  // 90 degrees about z, a world angle of 120 is stored as 30.
  Quat local = p->transform().rotation().inverse() * Quat::from_euler(world_degrees);
  set_local_euler_angles(local.to_euler());
}

// Multiplies scales axis by axis up the tree and leaves rotations between the levels out of
// account.
Vec3 Transform::lossy_scale() const {
  const SceneObject* p = owner_->parent();
  return p ? scale(p->transform().lossy_scale(), local_scale_) : local_scale_;
}

// Scales, rotates, then moves. With position 10, scale 2 and no rotation, local 3 becomes 10 + 2 *
// 3 = 16. position() calls this on the parent, so the walk ends at a root.
Vec3 Transform::transform_point(Vec3 local) const {
  return position() + rotation().rotate(scale(lossy_scale(), local));
}

// Undoes transform_point in reverse order: 16 - 10 = 6, and 6 / 2 = 3. An axis scaled to zero
// gives 0 instead of a division by zero.
Vec3 Transform::inverse_transform_point(Vec3 world) const {
  Vec3 d = rotation().inverse().rotate(world - position());
  Vec3 s = lossy_scale();
  auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
}

// --- SceneObject ---

namespace {

// Names are few and repeat (every copy of a customer has its customer's names), so each is
// kept once for the process: naming an object seldom allocates. A name's copy name is kept
// with it, as a scene's names are interned while it loads, so that instantiating any object
// of a scene in play finds its copy's name; not for a copy's own name, which would never end.
const std::string* intern_name(std::string_view name) {
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  static std::unordered_set<std::string, Hash, std::equal_to<>> names;
  if (auto it = names.find(name); it != names.end()) return &*it;
  // The pointer outlives the second emplace below, since a rehash does not move the set's
  // elements.
  const std::string* interned = &*names.emplace(name).first;
  if (!name.ends_with(SceneObject::kCloneSuffix))
    names.emplace(std::string(name).append(SceneObject::kCloneSuffix));
  return interned;
}

}  // namespace

SceneObject::SceneObject(Engine& engine, std::string_view name)
    : engine_(&engine), name_(intern_name(name)) {
  transform_.owner_ = this;
  handle_ = object_handles().add(this);
}

SceneObject::~SceneObject() { object_handles().remove(handle_); }

void SceneObject::set_hierarchy(bool active_in_hierarchy, SceneObject* parent) {
  active_in_hierarchy_ = active_in_hierarchy;
  parent_ = parent;
  if (handle_ != ObjectId{}) engine_->sync_slot_state(*this);
}

void SceneObject::set_name(std::string_view name) { name_ = intern_name(name); }

SceneObject* SceneObject::child(int index) const {
  return index >= 0 && index < child_count() ? children_[index] : nullptr;
}

// Looks at direct children only and returns the first match in child order.
SceneObject* SceneObject::find_child(std::string_view name) const {
  for (SceneObject* c : children_)
    if (*c->name_ == name) return c;
  return nullptr;
}

bool SceneObject::is_ancestor_of(const SceneObject& other) const {
  for (const SceneObject* p = other.parent_; p; p = p->parent_)
    if (p == this) return true;
  return false;
}

void SceneObject::update_active_in_hierarchy(std::vector<SceneObject*>& changed) {
  bool parent_active = parent_ ? parent_->active_in_hierarchy_ : true;
  bool now = active_self_ && parent_active && !template_ && !staged_ && !destroyed_;
  // An unchanged object ends the walk, as its descendants depend on it alone for their parent's
  // state. Flipped objects are listed parent before child, and all flip the same way.
  if (now == active_in_hierarchy_) return;
  set_hierarchy(now, parent_);
  changed.push_back(this);
  for (SceneObject* c : children_) c->update_active_in_hierarchy(changed);
}

void SceneObject::set_active(bool active) {
  // Under an inactive parent a change still records the object's own flag, but the list stays
  // empty.
  if (active_self_ == active || destroyed_) return;
  active_self_ = active;
  Engine::ChangedList list(*engine_);
  std::vector<SceneObject*>& changed = *list;
  update_active_in_hierarchy(changed);
  if (active)
    engine_->lifecycle().activate(changed);
  else
    engine_->lifecycle().deactivate(changed);
}

void SceneObject::detach_child(SceneObject* child) { std::erase(children_, child); }

void SceneObject::set_parent(SceneObject* parent, bool keep_world) {
  if (parent == parent_ || destroyed_) return;
  // A loop in the tree would leave every walk up the parents without an end.
  if (parent == this || (parent && is_ancestor_of(*parent))) {
    Log::error("cannot make '" + *name_ + "' a child of its own subtree");
    return;
  }
  // World values are read before the links change, because afterwards they would be worked out
  // through the new parent.
  Vec3 world_position = transform_.position();
  Quat world_rotation = transform_.rotation();
  Vec3 world_scale = transform_.lossy_scale();
  if (parent_)
    parent_->detach_child(this);
  else
    std::erase(engine_->roots_, this);
  // Passes the old active state on purpose, so that update_active_in_hierarchy() below can still
  // see the difference and collect the subtree.
  set_hierarchy(active_in_hierarchy_, parent);
  if (parent)
    parent->children_.push_back(this);
  else
    engine_->roots_.push_back(this);
  if (keep_world) {
    transform_.set_position(world_position);
    Quat local =
        parent ? parent->transform().rotation().inverse() * world_rotation : world_rotation;
    transform_.set_local_euler_angles(local.to_euler());
    Vec3 ps = parent ? parent->transform().lossy_scale() : Vec3{1, 1, 1};
    // A world scale of 6 under a parent scale of 2 gives 3. Where the parent's scale is zero, the
    // world value itself is kept.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    transform_.set_local_scale(
        {div(world_scale.x, ps.x), div(world_scale.y, ps.y), div(world_scale.z, ps.z)});
  } else {
    // The local values stay as they are, but the world ones now differ, so the engine has to be
    // told.
    transform_.changed();
  }
  // Read before the update, it tells which way the whole list flipped.
  bool was_active = active_in_hierarchy_;
  Engine::ChangedList list(*engine_);
  std::vector<SceneObject*>& changed = *list;
  update_active_in_hierarchy(changed);
  if (!changed.empty()) {
    if (was_active)
      engine_->lifecycle().deactivate(changed);
    else
      engine_->lifecycle().activate(changed);
  }
}

Component* SceneObject::get_component(const ClassInfo& info) const {
  // Matches the exact class by the address of its info, so asking for a base class does not find a
  // derived one.
  for (const auto& c : components_)
    if (c->alive() && &c->class_info() == &info) return c.get();
  return nullptr;
}

Component& SceneObject::add_component(const ClassInfo& info) {
  Lifecycle& lifecycle = engine_->lifecycle();
  Component& c = lifecycle.construct(*this, info);
  lifecycle.added(c);
  // On an inactive object nothing is activated here; the object reaches the lifecycle when it next
  // turns active.
  if (active_in_hierarchy_ && c.alive()) {
    SceneObject* self = this;
    lifecycle.activate(std::span<SceneObject* const>(&self, 1));
  }
  return c;
}

void SceneObject::remove_component(Component& component) {
  // A component of another object is left alone.
  if (&component.object() != this) return;
  engine_->lifecycle().remove(component);
}

// --- Component ---

Component::~Component() {
  if (handle_.slot) component_handles().remove(handle_);
}

void Component::set_enabled(bool enabled) { engine().lifecycle().set_enabled(*this, enabled); }

void Component::start_sequence(Sequence sequence) {
  engine().sequences().start(*this, std::move(sequence));
}

void Component::stop_all_sequences() { engine().sequences().stop_all(*this); }

void Component::invoke(std::string_view operation, double delay) {
  // Looked up now, so an unknown name warns at the call and not after the delay.
  const OpInfo* op = class_info_->op(operation);
  if (!op) {
    Log::warning(class_info_->name + " has no operation '" + std::string(operation) + "' to call");
    return;
  }
  engine().sequences().invoke(*this, *op, delay);
}

void Component::cancel_invokes() { engine().sequences().cancel_invokes(*this); }

}  // namespace bw
