// Scene objects, their transforms and components, and handles between them.
#pragma once

#include <cassert>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/block_pool.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace bw {

class Engine;
class SceneObject;
class Component;
class Collider;
class Collider2D;
struct ClassInfo;
struct PointerEvent;
struct SentMessage;
class Sequence;

// Which pool a Ref's handle is from: the components', unless specialised.
template <class T>
struct HandleTraits {
  using Handle = ComponentId;
  static ComponentHandles& table() { return component_handles(); }
};
template <>
struct HandleTraits<SceneObject> {
  using Handle = ObjectId;
  static ObjectHandles& table() { return object_handles(); }
};

// A handle to a scene object or a component. Reads as null once its target is destroyed.
template <class T>
class Ref {
 public:
  using Handle = typename HandleTraits<T>::Handle;
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) handle_ = target->handle();
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const {
    static_assert(std::is_same_v<T, SceneObject> || std::is_base_of_v<Component, T>,
                  "a Ref is to a scene object or a component");
    void* const* target = HandleTraits<T>::table().get(handle_);
    return target ? static_cast<T*>(*target) : nullptr;
  }
  T* operator->() const {
    T* p = get();
    assert(p && "dereferencing a null or destroyed Ref");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  Handle handle() const { return handle_; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }

 private:
  Handle handle_;
};

// Position, rotation (Euler degrees) and scale, local to the parent; world values derived.
class Transform {
 public:
  Vec3 local_position() const { return local_position_; }
  Vec3 local_euler_angles() const { return local_euler_; }
  Vec3 local_scale() const { return local_scale_; }
  void set_local_position(Vec3 p);
  void set_local_euler_angles(Vec3 degrees);
  void set_local_scale(Vec3 s);

  Vec3 position() const;  // world
  void set_position(Vec3 world);
  Quat rotation() const;  // world
  Quat local_rotation() const { return Quat::from_euler(local_euler_); }
  Vec3 euler_angles() const { return rotation().to_euler(); }
  void set_euler_angles(Vec3 world_degrees);
  Vec3 lossy_scale() const;  // world scale, ignoring skew

  // Maps a point between this transform's local space and the world.
  Vec3 transform_point(Vec3 local) const;
  Vec3 inverse_transform_point(Vec3 world) const;

  SceneObject& object() const { return *owner_; }

 private:
  friend class SceneObject;
  friend class Engine;
  friend class SceneLoader;
  void changed();
  SceneObject* owner_ = nullptr;
  Vec3 local_position_;
  Vec3 local_euler_;
  Vec3 local_scale_{1, 1, 1};
};

class SceneObject {
 public:
  SceneObject(Engine& engine, std::string_view name);
  ~SceneObject();
  static void* operator new(std::size_t size) { return detail::scene_pool().take(size); }
  static void operator delete(void* p, std::size_t size) noexcept {
    detail::scene_pool().give(p, size);
  }
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  Engine& engine() const { return *engine_; }
  ObjectId handle() const { return handle_; }
  Ref<SceneObject> ref() { return Ref<SceneObject>(this); }

  const std::string& name() const { return *name_; }
  void set_name(std::string_view name);
  // What an instantiated copy's name adds to its original's.
  static constexpr std::string_view kCloneSuffix = "(Clone)";
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool compare_tag(std::string_view tag) const { return tag_ == tag; }

  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  // Runs the creation, enable and disable hooks of the components concerned.
  void set_active(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  SceneObject* parent() const { return parent_; }
  // Re-parents; with keep_world the world position, rotation and scale stay as they are.
  void set_parent(SceneObject* parent, bool keep_world = true);
  int child_count() const { return static_cast<int>(children_.size()); }
  SceneObject* child(int index) const;  // null when out of range
  std::span<SceneObject* const> children() const { return children_; }
  SceneObject* find_child(std::string_view name) const;  // direct children, any activity
  bool is_ancestor_of(const SceneObject& other) const;

  // Components in the order they were added.
  std::span<const std::unique_ptr<Component>> components() const { return components_; }
  template <class T>
  T* get_component() const;
  template <class T>
  T* get_component_in_parents() const;  // this object first, then up the parent chain
  template <class T>
  void get_components(std::vector<T*>& out) const;
  Component* get_component(const ClassInfo& info) const;

  // Adds a component: created and enabled at once when the object is active, started before
  // the next frame step. Components that need another one add it in their own `added` hook.
  template <class T>
  T& add_component();
  Component& add_component(const ClassInfo& info);
  // Removes at once for the engine (no further hooks or events); freed at the end of the frame.
  void remove_component(Component& component);

  bool destroyed() const { return destroyed_; }
  // Template objects are never active and are only used as originals of copies.
  bool is_template() const { return template_; }
  bool survives_scene_change() const { return survives_; }

 private:
  friend class Engine;
  friend class Transform;
  friend class SceneLoader;
  friend class Lifecycle;
  void detach_child(SceneObject* child);
  void update_active_in_hierarchy(std::vector<SceneObject*>& changed);
  // Every change of activity in the hierarchy or of the parent goes through here: it keeps the
  // engine's per-slot bytes (Engine::slot_state) in step. A destroyed object's slot is free and
  // stays 0.
  void set_hierarchy(bool active_in_hierarchy, SceneObject* parent);

  Engine* engine_;
  ObjectId handle_;
  const std::string* name_;  // interned: copies of an object share their names
  std::string tag_ = "Untagged";
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;
  bool destroyed_ = false;
  bool template_ = false;
  bool staged_ = false;  // built by the scene loader, out of sight until the scene is activated
  bool survives_ = false;
  bool new_scene_ = false;  // a root of the scene being switched to, while the old one goes
  bool moved_ = false;      // queued in the engine's moved list this frame
  size_t index_ = 0;        // in the engine's list of live objects
  Transform transform_;
  SceneObject* parent_ = nullptr;
  detail::PoolVector<SceneObject*> children_;
  detail::PoolVector<std::unique_ptr<Component>> components_;
};

// Base of every component. Hooks run on the frame thread in the documented order:
// added -> (fields) -> awake -> on_enable -> start -> update... -> on_disable -> on_destroy.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;  // copies go through the bound fields
  Component& operator=(const Component&) = delete;
  virtual ~Component();
  static void* operator new(std::size_t size) { return detail::scene_pool().take(size); }
  static void operator delete(void* p, std::size_t size) noexcept {
    detail::scene_pool().give(p, size);
  }

  SceneObject& object() const { return *object_; }
  Transform& transform() const { return object_->transform(); }
  Engine& engine() const { return object_->engine(); }
  ComponentId handle() const { return handle_; }
  const ClassInfo& class_info() const { return *class_info_; }
  const std::string& name() const { return object_->name(); }  // the object's name

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  bool active_and_enabled() const { return enabled_ && object_->active_in_hierarchy() && alive(); }
  bool alive() const { return !removed_; }
  bool started() const { return started_; }

  // Timed sequences belong to this component: they end when it is removed or its object is
  // destroyed or deactivated. The first step runs at once.
  void start_sequence(Sequence sequence);
  void stop_all_sequences();
  // Runs an operation of this component by name after `delay` seconds of game time.
  void invoke(std::string_view operation, double delay);
  void cancel_invokes();

  // Lifecycle hooks.
  virtual void added() {}  // right after construction by add_component (not for copies)
  virtual void awake() {}  // once, when its object is first active in the hierarchy
  virtual void on_enable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void on_disable() {}
  virtual void on_destroy() {}

  // Events on the object's colliders.
  virtual void on_trigger_enter(Collider& /*other*/) {}
  virtual void on_collision_enter_2d(Collider2D& /*other*/) {}
  // Pointer pressed on, held after pressing on (each frame), and released after pressing on
  // this object's collider (platform/pointer_event.h).
  virtual void on_pointer_down(const PointerEvent& /*event*/) {}
  virtual void on_pointer_drag(const PointerEvent& /*event*/) {}
  virtual void on_pointer_up(const PointerEvent& /*event*/) {}

  // The messages that its scene data makes it send (platform/reflect.h), for the check made
  // when its scene loads.
  virtual void messages_sent(std::vector<SentMessage>& /*out*/) const {}

 private:
  friend class Lifecycle;  // the only writer of the stage below
  friend class SequenceScheduler;
  SceneObject* object_ = nullptr;
  const ClassInfo* class_info_ = nullptr;
  ComponentId handle_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enable_called_ = false;  // on_enable ran and on_disable has not
  bool started_ = false;
  bool start_queued_ = false;
  bool removed_ = false;
  uint32_t sequence_head_ = 0;  // first of this component's live sequences (0: none)
};

template <class T>
T* SceneObject::get_component() const {
  for (const auto& c : components_)
    if (c->alive())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
T* SceneObject::get_component_in_parents() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (T* t = o->get_component<T>()) return t;
  return nullptr;
}

template <class T>
void SceneObject::get_components(std::vector<T*>& out) const {
  for (const auto& c : components_)
    if (c->alive())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

}  // namespace bw
