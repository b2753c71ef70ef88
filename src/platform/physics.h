// Colliders as components, and the Physics service that keeps them in the collision world:
// ray tests, 2D point and area queries, trigger-enter and 2D collision-begin events.
// Geometry only: nothing here moves an object.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/collision_world.h"
#include "platform/engine.h"
#include "platform/event.h"
#include "platform/reflect.h"
#include "platform/render.h"
#include "platform/slot_pool.h"

namespace bw {

class Physics;

// Field changes (size, centre, trigger flag, layer) take effect when the collider is next
// synchronised: in the frame it is added or enabled, whenever its object (or an ancestor)
// moves, or after `refresh()`.
class ColliderBase : public Component {
 public:
  // Re-reads the fields before the next query or physics step.
  void refresh();
  // The shape's id in the physics world (0 while not in it).
  uint32_t shape_id() const { return shape_; }

  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

 protected:
  friend class Physics;
  virtual ShapeDef shape_def() const = 0;

 private:
  uint32_t shape_ = 0;
  bool queued_ = false;  // waiting in the physics service's sync list
};

// A 3D collider: ray tests and trigger events with other 3D colliders.
class Collider : public ColliderBase {
 public:
  BW_CLASS(Collider, Component);
  bool isTrigger = false;

  static void bind(Binder<Collider>& b);
};

// A box: `size` is the full extent (x, y and depth z) in the object's local units, `center` its
// offset from the object's origin. Its world box follows the object's position, lossy scale and
// rotation about z.
class BoxCollider : public Collider {
 public:
  BW_CLASS(BoxCollider, Collider);
  Vec3 size{1, 1, 1};
  Vec3 center;

  static void bind(Binder<BoxCollider>& b);

  // For a collider a component adds: x and y of `size` become those of the object's sprite as
  // its sprite renderer draws it (1 x 1 without a sprite); z stays. Applied at once when the
  // collider is enabled, else when it next is, so that one added while a scene is being built
  // fits the sprite that the scene data gives.
  void fit_to_sprite();
  void on_enable() override;

 protected:
  ShapeDef shape_def() const override;

 private:
  void apply_sprite_size();
  bool fit_pending_ = false;
};

// A 2D collider: point and area queries, 2D collision-begin events. `layer` is 0..31; queries
// select layers with the mask bit 1 << layer.
class Collider2D : public ColliderBase {
 public:
  BW_CLASS(Collider2D, Component);
  bool isTrigger = false;
  int layer = 0;

  static void bind(Binder<Collider2D>& b);

  // The world half size of its axis-aligned bounds.
  Vec2 bounds_extents() const;
};

class BoxCollider2D : public Collider2D {
 public:
  BW_CLASS(BoxCollider2D, Collider2D);
  Vec2 size{1, 1};
  Vec2 offset;

  static void bind(Binder<BoxCollider2D>& b);

 protected:
  ShapeDef shape_def() const override;
};

// A circle; its radius scales with the larger of the object's x and y scales.
class CircleCollider2D : public Collider2D {
 public:
  BW_CLASS(CircleCollider2D, Collider2D);
  float radius = 0.5f;
  Vec2 offset;

  static void bind(Binder<CircleCollider2D>& b);

 protected:
  ShapeDef shape_def() const override;
};

class Physics : public Service {
 public:
  explicit Physics(Engine& engine);
  ~Physics() override;

  // Ray tests against enabled 3D colliders (triggers included); hits within max_distance.
  // The ray's direction need not be normalised; distances are world units along it.
  bool raycast(const Collider& collider, Ray ray, float max_distance, RayHit* hit = nullptr);
  // Every hit, nearest first; returns whether there was any.
  bool raycast_all(Ray ray, float max_distance, std::vector<RayHit>& out);
  // Whether any collider lies on the ray within max_distance.
  bool raycast_any(Ray ray, float max_distance);
  // The collider a hit names (null once it is gone).
  Collider* collider_of(const RayHit& hit) const;

  // One enabled 2D collider at the point / in the axis-aligned area given by two corners, on
  // the layers of the mask (front-most: lowest z), or null.
  Collider2D* overlap_point(Vec2 p, uint32_t layer_mask = ~0u);
  Collider2D* overlap_area(Vec2 a, Vec2 b, uint32_t layer_mask = ~0u);
  // Every enabled 2D collider at the point, on any layer, front first.
  void overlap_point_all(Vec2 p, std::vector<Collider2D*>& out);

  // Dispatches the frame's events. Trigger-enter: two enabled 3D colliders, at least one a
  // trigger, began to overlap. 2D collision-begin: two enabled non-trigger 2D colliders began
  // to overlap (2D triggers raise nothing). Each side's object hears of the other: every one of
  // its components (enabled or not) in order, as long as both colliders stay in play.
  void physics_step();
  void component_removed(Component& c) override;

  // Brings the collision world up to date with moved objects and changed colliders; queries
  // and the physics step call it.
  void sync();

  size_t collider_count() const { return world_.size(); }

  // Raised when a collider comes into play (enabled on an active object) and when it leaves
  // (disabled, its object deactivated or destroyed), so that a watcher needs no per-frame walk.
  Event<ColliderBase*>& in_play_changes() { return in_play_changes_; }

 private:
  friend class ColliderBase;
  void queue(ColliderBase& c);
  void drop(ColliderBase& c);
  void sync_one(ColliderBase& c);
  void sync_subtree(SceneObject& o);
  ColliderBase* owner(uint32_t id) const;
  void dispatch_trigger(ColliderBase& self, ColliderBase& other);
  void dispatch_collision(ColliderBase& self, ColliderBase& other);

  Engine& engine_;
  CollisionWorld world_;
  SlotPool<Physics, Ref<Component>> by_slot_;  // the colliders; a shape's user value is its slot
  std::vector<Ref<Component>> pending_;        // colliders whose fields need reading
  std::vector<SceneObject*> stack_;
  std::vector<IdPair> trigger_begins_, collision_begins_;
  std::vector<RayHit> hits_;
  Signal<ColliderBase*> in_play_changes_;
  std::vector<uint32_t> ids_;
};

void register_physics_classes(Registry& registry);

}  // namespace bw
