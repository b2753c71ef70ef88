/*
 * Keeps the collision world in step with the scene's colliders and turns its results back into
 * colliders and hook calls. Colliders queue themselves when enabled or changed, and sync() brings
 * moved and queued ones up to date. The ray and overlap queries and physics_step() call sync()
 * first, so they see current transforms. Each shape carries a slot of by_slot_ in its user value,
 * through which owner() gets from a shape id to the collider.
 */
#include "platform/physics.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace bw {
namespace {

// A mirrored object has a negative scale, but extents and radii must not be negative.
Vec3 abs_scale(const Transform& t) {
  Vec3 s = t.lossy_scale();
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

float z_rotation(const Transform& t) { return t.euler_angles().z; }

std::string where(const Component& c) {
  return "'" + c.object().name() + "' / " + c.class_info().name;
}

}  // namespace

// --- colliders ---

void ColliderBase::refresh() {
  // A collider out of play needs no entry here, because on_enable() queues it with its values of
  // that time.
  if (active_and_enabled()) engine().service<Physics>().queue(*this);
}

void ColliderBase::on_enable() {
  Physics& physics = engine().service<Physics>();
  // No shape exists yet after this; the next sync() makes it.
  physics.queue(*this);
  physics.in_play_changes_.emit(this);
}

void ColliderBase::on_disable() {
  if (Physics* p = engine().find_service<Physics>()) {
    // Dropped before the signal, so listeners already find the collider without a shape.
    p->drop(*this);
    p->in_play_changes_.emit(this);
  }
}

void ColliderBase::on_destroy() {
  if (Physics* p = engine().find_service<Physics>()) p->drop(*this);
}

void Collider::bind(Binder<Collider>& b) { b.field("isTrigger", &Collider::isTrigger); }

void BoxCollider::bind(Binder<BoxCollider>& b) {
  b.field("size", &BoxCollider::size).field("center", &BoxCollider::center);
}

void Collider2D::bind(Binder<Collider2D>& b) {
  b.field("isTrigger", &Collider2D::isTrigger).field("layer", &Collider2D::layer);
}

void BoxCollider::fit_to_sprite() {
  // Out of play the fit is only noted, and on_enable() carries it out, using the sprite the object
  // has by then.
  fit_pending_ = true;
  if (active_and_enabled()) apply_sprite_size();
}

void BoxCollider::on_enable() {
  if (fit_pending_) apply_sprite_size();
  ColliderBase::on_enable();
}

void BoxCollider::apply_sprite_size() {
  fit_pending_ = false;
  const auto* picture = object().get_component<SpriteRenderer>();
  // Without a sprite the box becomes 1 by 1. The depth, size.z, is kept in either case.
  const Vec2 drawn = picture && picture->sprite ? picture->sprite.info()->size : Vec2{1, 1};
  size.x = drawn.x;
  size.y = drawn.y;
  refresh();
}

ShapeDef BoxCollider::shape_def() const {
  const Transform& t = transform();
  Vec3 s = abs_scale(t);
  ShapeDef def;
  def.kind = ShapeKind::box3d;
  def.center = t.transform_point(center);
  // A size of 2 under a scale of -3 gives a half extent of 2 * 3 * 0.5 = 3.
  def.half_extents = scale(size, s) * 0.5f;
  def.rotation_deg = z_rotation(t);
  def.trigger = isTrigger;
  return def;
}

Vec2 Collider2D::bounds_extents() const {
  ShapeDef def = shape_def();
  if (def.kind == ShapeKind::circle2d) return {def.radius, def.radius};
  // Half extents of the upright box around the turned one: (2, 1) turned by 90 degrees has c = 0
  // and s = 1, which gives (1, 2).
  float c = std::fabs(std::cos(radians(def.rotation_deg)));
  float s = std::fabs(std::sin(radians(def.rotation_deg)));
  Vec3 h = def.half_extents;
  return {h.x * c + h.y * s, h.x * s + h.y * c};
}

namespace {
// The layer bit of a 2D collider; layers outside 0..31 select nothing.
uint32_t layer_bit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
}  // namespace

void BoxCollider2D::bind(Binder<BoxCollider2D>& b) {
  b.field("size", &BoxCollider2D::size).field("offset", &BoxCollider2D::offset);
}

ShapeDef BoxCollider2D::shape_def() const {
  const Transform& t = transform();
  Vec3 s = abs_scale(t);
  ShapeDef def;
  def.kind = ShapeKind::box2d;
  def.center = t.transform_point({offset.x, offset.y, 0});
  def.half_extents = {size.x * s.x * 0.5f, size.y * s.y * 0.5f, 0};
  def.rotation_deg = z_rotation(t);
  def.layers = layer_bit(layer);
  def.trigger = isTrigger;
  return def;
}

void CircleCollider2D::bind(Binder<CircleCollider2D>& b) {
  b.field("radius", &CircleCollider2D::radius).field("offset", &CircleCollider2D::offset);
}

ShapeDef CircleCollider2D::shape_def() const {
  const Transform& t = transform();
  Vec3 s = abs_scale(t);
  ShapeDef def;
  def.kind = ShapeKind::circle2d;
  def.center = t.transform_point({offset.x, offset.y, 0});
  // A circle stays a circle under uneven scale by taking the larger axis: radius 1 under (2, 3)
  // becomes 3.
  def.radius = radius * std::max(s.x, s.y);
  def.layers = layer_bit(layer);
  def.trigger = isTrigger;
  return def;
}

// --- the service ---

Physics::Physics(Engine& engine) : engine_(engine) {
  constexpr size_t kRoom = 256;  // a scene's colliders and a frame's events, room taken once
  by_slot_.reserve(kRoom);
  pending_.reserve(kRoom);
  stack_.reserve(kRoom);
  trigger_begins_.reserve(kRoom);
  collision_begins_.reserve(kRoom);
  hits_.reserve(kRoom);
}
Physics::~Physics() = default;

void Physics::queue(ColliderBase& c) {
  // The flag keeps a collider to one entry until sync() clears it. The entry is a Ref, so it reads
  // as null if the collider is destroyed first.
  if (c.queued_) return;
  c.queued_ = true;
  pending_.push_back(Ref<Component>(&c));
}

void Physics::drop(ColliderBase& c) {
  // Makes a second call harmless, as when on_destroy() follows on_disable(). A pending entry is
  // left alone; sync() skips it if the collider is out of play.
  if (c.shape_ == 0) return;
  if (const ShapeDef* def = world_.find(c.shape_)) {
    // The slot is known only through the shape, so it must be read and freed before the shape is
    // removed.
    const uint32_t slot = static_cast<uint32_t>(def->user);
    by_slot_.at(slot) = nullptr;
    by_slot_.remove(by_slot_.id_at(slot));
  }
  world_.remove(c.shape_);
  c.shape_ = 0;
}

void Physics::component_removed(Component& c) {
  if (auto* collider = dynamic_cast<ColliderBase*>(&c)) drop(*collider);
}

void Physics::sync_one(ColliderBase& c) {
  ShapeDef def = c.shape_def();
  std::string error;
  if (c.shape_ != 0) {
    // shape_def() knows nothing of slots, so the old one is carried over; otherwise owner() would
    // look in the wrong place.
    def.user = world_.find(c.shape_)->user;
    if (!world_.update(c.shape_, def, &error))
      Log::error("collider " + where(c) + " keeps its last shape: " + error);
    return;
  }
  // The slot comes first because the shape must carry it when added. If the world refuses the
  // shape, the slot is given back and shape_ stays 0, so the collider is tried again only once it
  // is queued anew.
  const auto id = by_slot_.add();
  def.user = id.slot;
  c.shape_ = world_.add(def, &error);
  if (c.shape_ == 0) {
    by_slot_.remove(id);
    Log::error("collider " + where(c) + " is left out of physics: " + error);
    return;
  }
  by_slot_.at(id.slot) = Ref<Component>(&c);
}

void Physics::sync_subtree(SceneObject& root) {
  stack_.clear();
  stack_.push_back(&root);
  while (!stack_.empty()) {
    SceneObject* o = stack_.back();
    stack_.pop_back();
    // Nothing below an inactive object is active either, so the whole branch is skipped.
    if (!o->active_in_hierarchy()) continue;
    for (const auto& comp : o->components())
      if (auto* c = dynamic_cast<ColliderBase*>(comp.get()); c && c->shape_ != 0) sync_one(*c);
    for (SceneObject* child : o->children()) stack_.push_back(child);
  }
}

void Physics::sync() {
  // Moving an object moves its descendants in the world, hence whole subtrees. Colliders without a
  // shape are passed over there and rely on the queue below.
  for (SceneObject* o : engine_.moved_objects()) sync_subtree(*o);
  engine_.clear_moved();
  // An entry may be for a collider removed or disabled since it was queued.
  for (size_t i = 0; i < pending_.size(); ++i) {
    auto* c = static_cast<ColliderBase*>(pending_[i].get());
    if (!c) continue;
    // Cleared even when the collider is out of play, or queue() would ignore it from then on.
    c->queued_ = false;
    if (c->active_and_enabled()) sync_one(*c);
  }
  pending_.clear();
}

ColliderBase* Physics::owner(uint32_t id) const {
  const ShapeDef* def = world_.find(id);
  // Null for an unknown id, and also when the slot's collider has been destroyed.
  return def ? static_cast<ColliderBase*>(by_slot_.at(static_cast<uint32_t>(def->user)).get())
             : nullptr;
}

Collider* Physics::collider_of(const RayHit& hit) const {
  return dynamic_cast<Collider*>(owner(hit.id));
}

bool Physics::raycast(const Collider& collider, Ray ray, float max_distance, RayHit* hit) {
  sync();
  if (collider.shape_ == 0) return false;
  auto found = world_.raycast_one(collider.shape_, ray.origin, ray.direction, max_distance);
  // On a miss the caller's hit is left untouched.
  if (found && hit) *hit = *found;
  return found.has_value();
}

bool Physics::raycast_all(Ray ray, float max_distance, std::vector<RayHit>& out) {
  sync();
  world_.raycast_all(ray.origin, ray.direction, max_distance, out);
  return !out.empty();
}

bool Physics::raycast_any(Ray ray, float max_distance) {
  // hits_ is only scratch room here, which spares an allocation per call.
  return raycast_all(ray, max_distance, hits_);
}

Collider2D* Physics::overlap_point(Vec2 p, uint32_t layer_mask) {
  sync();
  return dynamic_cast<Collider2D*>(owner(world_.overlap_point(p, layer_mask)));
}

void Physics::overlap_point_all(Vec2 p, std::vector<Collider2D*>& out) {
  sync();
  world_.overlap_point_all(p, ids_);
  out.clear();
  for (uint32_t id : ids_)
    if (auto* c = dynamic_cast<Collider2D*>(owner(id))) out.push_back(c);
}

Collider2D* Physics::overlap_area(Vec2 a, Vec2 b, uint32_t layer_mask) {
  sync();
  return dynamic_cast<Collider2D*>(owner(world_.overlap_area(a, b, layer_mask)));
}

namespace {

// Delivers one event to every component of `self`'s object, while both colliders stay in play
// (a handler may remove either, or deactivate the object).
template <class F>
void deliver(ColliderBase& self, ColliderBase& other, F call) {
  Ref<Component> self_ref(&self), other_ref(&other);
  SceneObject& o = self.object();
  // Taken once, so components that a handler adds do not get this event. Removed ones stay in the
  // list until the end of the frame, which keeps the indices valid, and alive() skips them.
  const size_t count = o.components().size();
  for (size_t i = 0; i < count; ++i) {
    if (!self_ref || !other_ref || !self.active_and_enabled() || !other.active_and_enabled())
      return;
    Component& target = *o.components()[i];
    if (target.alive()) call(target);
  }
}

}  // namespace

void Physics::dispatch_trigger(ColliderBase& self, ColliderBase& other) {
  auto* other3d = dynamic_cast<Collider*>(&other);
  // The hook takes a 3D collider, so a 2D partner brings no call; dispatch_collision() is the
  // reverse.
  if (!other3d) return;
  deliver(self, other, [&](Component& c) { c.on_trigger_enter(*other3d); });
}

void Physics::dispatch_collision(ColliderBase& self, ColliderBase& other) {
  auto* other2d = dynamic_cast<Collider2D*>(&other);
  if (!other2d) return;
  deliver(self, other, [&](Component& c) { c.on_collision_enter_2d(*other2d); });
}

void Physics::physics_step() {
  sync();
  // Both lists are filled before any handler runs. A handler may query physics, and so run sync(),
  // without disturbing them.
  world_.collect_begins(trigger_begins_, collision_begins_);
  // Owners are looked up again for each side: a handler may remove colliders.
  for (const IdPair& p : trigger_begins_) {
    // Each pair is told twice: first's object hears of second, then second's of first, provided
    // both still have owners.
    if (ColliderBase* a = owner(p.first); a && owner(p.second))
      dispatch_trigger(*a, *owner(p.second));
    if (ColliderBase* b = owner(p.second); b && owner(p.first))
      dispatch_trigger(*b, *owner(p.first));
  }
  for (const IdPair& p : collision_begins_) {
    if (ColliderBase* a = owner(p.first); a && owner(p.second))
      dispatch_collision(*a, *owner(p.second));
    if (ColliderBase* b = owner(p.second); b && owner(p.first))
      dispatch_collision(*b, *owner(p.first));
  }
}

void register_physics_classes(Registry& registry) {
  registry.add<BoxCollider>();
  registry.add<BoxCollider2D>();
  registry.add<CircleCollider2D>();
}

}  // namespace bw
