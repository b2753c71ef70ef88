/*
 * Takes components through construction, awake, enable, start, update and removal, with flags on
 * each component recording how far it has got so that a repeated request does not repeat a
 * callback. activate() queues starts, run_starts() drains them, and run_updates() skips whatever
 * has not started. Callbacks may add or remove components at any point, so remove() only marks and
 * detaches, and sweep() later drops the raw pointers and frees the memory.
 */
#include "platform/detail/lifecycle.h"

#include "platform/detail/sequence_scheduler.h"
#include "platform/engine.h"
#include "platform/reflect.h"

namespace bw {

// Only the enabled flag and the reflected fields come from `original`; its awake and start
// progress is not copied, and no callback runs here.
Component& Lifecycle::construct(SceneObject& object, const ClassInfo& info,
                                const Component* original) {
  std::unique_ptr<Component> owned = info.create();
  Component& c = *owned;
  if (original) {
    c.enabled_ = original->enabled_;
    for (const FieldInfo& f : info.fields) f.copy(c, *original);
  }
  c.class_info_ = &info;
  c.object_ = &object;
  c.handle_ = component_handles().add(&c);
  object.components_.push_back(std::move(owned));
  if (info.has_update) updatable_.push_back(&c);
  return c;
}

void Lifecycle::added(Component& c) { c.added(); }

void Lifecycle::queue_start(Component& c) {
  if (c.started_ || c.start_queued_) return;
  c.start_queued_ = true;
  pending_starts_.push_back(&c);
}

void Lifecycle::activate(std::span<SceneObject* const> objects) {
  // Every component is created before any is enabled, as when a scene loads.
  for (SceneObject* o : objects) {
    // Indexed, with the size read again each time, because awake() may add components and
    // reallocate the list.
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.awoken_ || c.removed_ || !o->active_in_hierarchy()) continue;
      c.awoken_ = true;
      c.awake();
    }
  }
  for (SceneObject* o : objects) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (!c.awoken_ || c.removed_ || !c.enabled_ || c.enable_called_ || !o->active_in_hierarchy())
        continue;
      // Set before the callback, so a nested activate() from on_enable() does not call it twice.
      c.enable_called_ = true;
      c.on_enable();
      if (!c.removed_) queue_start(c);
    }
  }
}

void Lifecycle::deactivate(std::span<SceneObject* const> objects) {
  for (SceneObject* o : objects) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.removed_) continue;
      if (c.enable_called_) {
        c.enable_called_ = false;
        c.on_disable();
      }
      // Reached for disabled components too; set_enabled(false) does not stop sequences itself.
      sequences_.stop_all(c);
    }
  }
}

void Lifecycle::set_enabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled || c.removed_) return;
  c.enabled_ = enabled;
  // On an inactive object only the flag changes; a later activate() reads it.
  if (!c.object_->active_in_hierarchy()) return;
  if (enabled) {
    SceneObject* self = c.object_;
    activate(std::span<SceneObject* const>(&self, 1));
  } else if (c.enable_called_) {
    c.enable_called_ = false;
    c.on_disable();
  }
}

void Lifecycle::remove(Component& c) {
  if (c.removed_) return;
  if (c.enable_called_) {
    c.enable_called_ = false;
    c.on_disable();
  }
  // Runs before the handle is withdrawn, so handles to the component still resolve inside
  // on_disable() and on_destroy().
  if (c.awoken_) c.on_destroy();
  c.removed_ = true;
  sequences_.stop_all(c);
  for (size_t i = 0; i < services_.size(); ++i) services_[i]->component_removed(c);
  component_handles().remove(c.handle_);
  c.handle_ = {};
  components_removed_ = true;
  if (!c.object_->destroyed()) lost_components_.push_back(c.object_->ref());
}

void Lifecycle::run_starts() {
  // The two lists trade places and both keep their storage, so queuing a start seldom
  // allocates; taken out while running, so a nested run has a list of its own.
  std::vector<Component*> batch = std::move(start_batch_);
  // A start() that queues further components fills the other list, and the next pass starts them
  // within this same call.
  while (!pending_starts_.empty()) {
    batch.swap(pending_starts_);
    for (Component* c : batch) {
      c->start_queued_ = false;
      if (c->removed_ || c->started_ || !c->enabled_ || !c->object_->active_in_hierarchy())
        continue;
      c->started_ = true;
      c->start();
    }
    batch.clear();
  }
  start_batch_ = std::move(batch);
}

void Lifecycle::run_updates() {
  // Fixed up front: components constructed by an update() wait for the next run.
  const size_t count = updatable_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = updatable_[i];
    if (c->removed_ || !c->started_ || !c->enabled_ || !c->object_->active_in_hierarchy()) continue;
    c->update();
  }
}

void Lifecycle::sweep() {
  if (components_removed_) {
    auto removed = [](Component* c) { return c->removed_; };
    std::erase_if(updatable_, removed);
    // A component queued to start and removed in the same frame must not be started later.
    std::erase_if(pending_starts_, removed);
    components_removed_ = false;
  }
  // Removed components of live objects leave their object's list now.
  for (const Ref<SceneObject>& r : lost_components_) {
    SceneObject* o = r.get();
    if (!o) continue;
    // Parked first and destroyed after the loop, so no destructor runs while an object's list is
    // being walked.
    for (auto& c : o->components_)
      if (c && c->removed_) dead_components_.push_back(std::move(c));
    std::erase(o->components_, nullptr);
  }
  lost_components_.clear();
  dead_components_.clear();
}

}  // namespace bw
