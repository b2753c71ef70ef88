#include "platform/object.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/reflect.h"
#include "platform/sequence_scheduler.h"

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
  return p ? p->transform().rotation() * local_rotation() : local_rotation();
}

void Transform::set_euler_angles(Vec3 world_degrees) {
  const SceneObject* p = owner_->parent();
  if (!p) {
    set_local_euler_angles(world_degrees);
    return;
  }
  Quat local = p->transform().rotation().inverse() * Quat::from_euler(world_degrees);
  set_local_euler_angles(local.to_euler());
}

Vec3 Transform::lossy_scale() const {
  const SceneObject* p = owner_->parent();
  return p ? scale(p->transform().lossy_scale(), local_scale_) : local_scale_;
}

Vec3 Transform::transform_point(Vec3 local) const {
  return position() + rotation().rotate(scale(lossy_scale(), local));
}

Vec3 Transform::inverse_transform_point(Vec3 world) const {
  Vec3 d = rotation().inverse().rotate(world - position());
  Vec3 s = lossy_scale();
  auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
}

// --- SceneObject ---

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)) {
  transform_.owner_ = this;
  handle_ = object_handles().add(this);
}

SceneObject::~SceneObject() { object_handles().remove(handle_); }

SceneObject* SceneObject::child(int index) const {
  return index >= 0 && index < child_count() ? children_[index] : nullptr;
}

SceneObject* SceneObject::find_child(std::string_view name) const {
  for (SceneObject* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

bool SceneObject::is_ancestor_of(const SceneObject& other) const {
  for (const SceneObject* p = other.parent_; p; p = p->parent_)
    if (p == this) return true;
  return false;
}

void SceneObject::update_active_in_hierarchy(std::vector<SceneObject*>& changed) {
  bool parent_active = parent_ ? parent_->active_in_hierarchy_ : true;
  bool now = active_self_ && parent_active && !template_ && !destroyed_;
  if (now == active_in_hierarchy_) return;
  active_in_hierarchy_ = now;
  engine_->sync_slot_state(*this);
  changed.push_back(this);
  for (SceneObject* c : children_) c->update_active_in_hierarchy(changed);
}

void SceneObject::set_active(bool active) {
  if (active_self_ == active || destroyed_) return;
  active_self_ = active;
  Engine::ChangedList list(*engine_);
  std::vector<SceneObject*>& changed = *list;
  update_active_in_hierarchy(changed);
  if (active)
    engine_->awaken_and_enable(changed);
  else
    engine_->disable_components(changed);
}

void SceneObject::detach_child(SceneObject* child) { std::erase(children_, child); }

void SceneObject::set_parent(SceneObject* parent, bool keep_world) {
  if (parent == parent_ || destroyed_) return;
  if (parent == this || (parent && is_ancestor_of(*parent))) {
    Log::error("cannot make '" + name_ + "' a child of its own subtree");
    return;
  }
  Vec3 world_position = transform_.position();
  Quat world_rotation = transform_.rotation();
  Vec3 world_scale = transform_.lossy_scale();
  if (parent_)
    parent_->detach_child(this);
  else
    std::erase(engine_->roots_, this);
  parent_ = parent;
  engine_->sync_slot_state(*this);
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
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    transform_.set_local_scale(
        {div(world_scale.x, ps.x), div(world_scale.y, ps.y), div(world_scale.z, ps.z)});
  } else {
    transform_.changed();
  }
  bool was_active = active_in_hierarchy_;
  Engine::ChangedList list(*engine_);
  std::vector<SceneObject*>& changed = *list;
  update_active_in_hierarchy(changed);
  if (!changed.empty()) {
    if (was_active)
      engine_->disable_components(changed);
    else
      engine_->awaken_and_enable(changed);
  }
}

Component* SceneObject::get_component(const ClassInfo& info) const {
  for (const auto& c : components_)
    if (!c->removed_ && c->class_info_ == &info) return c.get();
  return nullptr;
}

Component& SceneObject::attach(std::unique_ptr<Component> component, bool run_hooks) {
  Component& c = *component;
  c.object_ = this;
  c.handle_ = component_handles().add(&c);
  components_.push_back(std::move(component));
  engine_->component_attached(c);
  if (run_hooks) {
    c.added();
    if (active_in_hierarchy_ && c.alive()) {
      SceneObject* self = this;
      engine_->awaken_and_enable(std::span<SceneObject* const>(&self, 1));
    }
  }
  return c;
}

Component& SceneObject::add_component(const ClassInfo& info) {
  auto component = info.create();
  component->class_info_ = &info;
  return attach(std::move(component), true);
}

void SceneObject::remove_component(Component& component) {
  if (component.object_ != this) return;
  engine_->remove_component_now(component);
}

// --- Component ---

Component::Component(const Component& other) : enabled_(other.enabled_) {}

Component::~Component() {
  if (handle_.slot) component_handles().remove(handle_);
}

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled || removed_) return;
  enabled_ = enabled;
  if (!object_->active_in_hierarchy()) return;
  if (enabled) {
    SceneObject* self = object_;
    engine().awaken_and_enable(std::span<SceneObject* const>(&self, 1));
  } else if (enable_called_) {
    enable_called_ = false;
    on_disable();
  }
}

void Component::start_sequence(Sequence sequence) {
  engine().sequences().start(*this, std::move(sequence));
}

void Component::stop_all_sequences() { engine().sequences().stop_all(*this); }

void Component::invoke(std::string_view operation, double delay) {
  const OpInfo* op = class_info_->op(operation);
  if (!op) {
    Log::warning(class_info_->name + " has no operation '" + std::string(operation) + "' to call");
    return;
  }
  engine().sequences().invoke(*this, *op, delay);
}

void Component::cancel_invokes() { engine().sequences().cancel_invokes(*this); }

}  // namespace bw
