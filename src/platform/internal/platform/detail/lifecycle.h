// The lifecycle of components: the one place that moves a component from stage to stage
// (constructed, created, enabled, started, removed) and runs the hook that goes with each move.
// The engine owns one; objects, components, copies and the scene loader all go through it.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/object.h"

namespace bw {

class SequenceScheduler;
class Service;

class Lifecycle {
 public:
  Lifecycle(SequenceScheduler& sequences, const std::vector<std::unique_ptr<Service>>& services)
      : sequences_(sequences), services_(services) {
    // Starts of components made in play (an instantiated copy's), and components removed from
    // live objects (a trigger's handler taken off): room taken once, not at a first use.
    pending_starts_.reserve(64);
    start_batch_.reserve(64);
    lost_components_.reserve(16);
    dead_components_.reserve(16);
  }
  Lifecycle(const Lifecycle&) = delete;
  Lifecycle& operator=(const Lifecycle&) = delete;

  // The one construction path: a component of `info` on `object` with member defaults; for a
  // copy, the enabled flag and every bound field of `original` (of the same class) on top.
  // Runs no hook.
  Component& construct(SceneObject& object, const ClassInfo& info,
                       const Component* original = nullptr);
  // Right after construction by add_component and by the scene loader; copies do not get it.
  void added(Component& component);
  // Objects that became active in the hierarchy: every component of them is created before
  // any is enabled; enabled ones are queued to start.
  void activate(std::span<SceneObject* const> objects);
  // Objects that left the active hierarchy: their components are disabled, their sequences end.
  void deactivate(std::span<SceneObject* const> objects);
  void set_enabled(Component& component, bool enabled);
  // Disabled, destroyed (when it was created) and removed at once; its sequences end and the
  // services hear of it. Freed by `sweep`.
  void remove(Component& component);

  // Frame steps: starts of components not yet started, then the frame step of every enabled
  // component of an active object.
  void run_starts();
  void run_updates();
  // End of frame: removed components leave their objects' lists and are freed.
  void sweep();

 private:
  void queue_start(Component& component);

  SequenceScheduler& sequences_;
  const std::vector<std::unique_ptr<Service>>& services_;
  std::vector<Component*> updatable_;  // components whose class has a frame step
  std::vector<Component*> pending_starts_;
  std::vector<Component*> start_batch_;            // see run_starts
  std::vector<Ref<SceneObject>> lost_components_;  // live objects with removed components
  std::vector<std::unique_ptr<Component>> dead_components_;
  bool components_removed_ = false;  // since the last sweep
};

}  // namespace bw
