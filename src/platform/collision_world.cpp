/*
 * Holds shapes in a slot pool, answers point, area and ray queries about them, and tells which
 * pairs have begun to touch. Flat shapes and 3D boxes form two families, each with its own Box2D
 * tree, and never meet across them. add and update check a definition, derive its geometry, place
 * it in the tree if enabled and queue its slot. collect_begins then works through the queue,
 * dropping pairs that came apart and reporting new ones. Queries read the trees and geometry
 * directly, so they see a change at once, without waiting for collect_begins.
 */
#include "platform/collision_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/slot_pool.h"

namespace bw {
namespace {

// Keeps tree arithmetic (areas, perimeters) far from overflow.
constexpr float kWorldLimit = 1e6f;
constexpr float kMaxRay = 4 * kWorldLimit;

// A shape's id is its pool id packed as generation << kSlotBits | slot; slot 0 is never used,
// so no id is 0. Packed, it fits a ray hit, a pair key half and the trees' user data.
constexpr uint32_t kSlotBits = 20;
constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
using ShapeId = Id<CollisionWorld>;

// Slot 5 in generation 2 packs to 2 * 1048576 + 5 = 2097157. That leaves 12 bits for the
// generation, the width given to SlotPool in Impl.
uint32_t pack(ShapeId id) { return id.generation << kSlotBits | id.slot; }
ShapeId unpack(uint32_t id) { return {id & kSlotMask, id >> kSlotBits}; }

// The values index Impl::trees.
enum Family : int { k2d = 0, k3d = 1 };

Family family_of(ShapeKind kind) { return kind == ShapeKind::box3d ? k3d : k2d; }

// The smaller id goes in the high half, so (7, 3) and (3, 7) give the same key. As no id is 0, no
// key is 0 either, which PairSet relies on.
uint64_t pair_key(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (uint64_t{a} << 32) | b;
}

// Open addressing with linear probing. Erasing re-places the rest of the run instead of leaving
// tombstones, so pairs that come and go every frame never make it allocate.
// Key 0 marks an empty slot (no id is 0).
class PairSet {
 public:
  PairSet() { grow(); }  // room for the first pairs taken with the world, not in play

  bool contains(uint64_t key) const {
    if (slots_.empty()) return false;
    for (size_t i = home(key);; i = next(i)) {
      if (slots_[i] == key) return true;
      if (slots_[i] == 0) return false;
    }
  }
  void insert(uint64_t key) {  // key is absent
    // Keeps the table at most half full, so every probe meets an empty slot and the search loops
    // end. With 64 slots the 33rd key makes it grow, since 33 * 2 > 64.
    if ((count_ + 1) * 2 > slots_.size()) grow();
    place(key);
    ++count_;
  }
  void erase(uint64_t key) {
    if (slots_.empty()) return;
    size_t i = home(key);
    for (; slots_[i] != key; i = next(i)) {
      if (slots_[i] == 0) return;
    }
    slots_[i] = 0;
    --count_;
    // Each later key of the run lands at or before its old slot, so lookups never stop short.
    for (size_t j = next(i); slots_[j] != 0; j = next(j)) {
      const uint64_t later = slots_[j];
      // Emptied before placing, so that the key can come back to this slot if no earlier one is
      // free.
      slots_[j] = 0;
      place(later);
    }
  }

 private:
  size_t home(uint64_t key) const { return (key * 0x9E3779B97F4A7C15ull) >> shift_; }
  size_t next(size_t i) const { return (i + 1) & (slots_.size() - 1); }
  void place(uint64_t key) {
    size_t i = home(key);
    while (slots_[i] != 0) i = next(i);
    slots_[i] = key;
  }
  void grow() {
    std::vector<uint64_t> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, 0);
    // The size stays a power of two: next() masks with size - 1, and home() keeps just the top
    // bits of the product. 64 slots give a shift of 58, hence an index from 0 to 63. The shift
    // must be set before the old keys are placed again, because their homes change with it.
    shift_ = 64 - std::countr_zero(slots_.size());
    for (uint64_t key : old) {
      if (key != 0) place(key);
    }
  }

  std::vector<uint64_t> slots_;
  size_t count_ = 0;
  int shift_ = 64;
};

// One shape: the definition as given, and the geometry set_geometry derives from it. A null proxy
// means the shape is disabled, and then it has no partners. Partner lists are mutual: if a lists
// b, b lists a.
struct Entry {
  ShapeDef def;
  bool queued = false;  // listed in Impl::moved
  Family family = k2d;
  int32 proxy = b2_nullNode;  // in trees[family] while enabled
  b2Transform xf;
  b2PolygonShape box;  // box2d, and the xy footprint of box3d
  b2CircleShape circle;
  b2AABB bounds;                   // tight, xy
  std::vector<uint32_t> partners;  // ids of the shapes it is paired with

  const b2Shape& shape() const {
    if (def.kind == ShapeKind::circle2d) return circle;
    return box;
  }
};

void set_geometry(Entry& e) {
  const ShapeDef& d = e.def;
  // A circle's rotation is ignored, and validate_shape does not check it either. For boxes whole
  // turns are taken off in degrees first: 725 becomes 5.
  const float angle = d.kind == ShapeKind::circle2d ? 0 : radians(std::fmod(d.rotation_deg, 360.f));
  e.xf.Set(b2Vec2(d.center.x, d.center.y), angle);
  if (d.kind == ShapeKind::circle2d) {
    e.circle.m_p.SetZero();
    e.circle.m_radius = d.radius;
  } else {
    e.box.SetAsBox(d.half_extents.x, d.half_extents.y);
    e.box.m_radius = 0;  // no contact skin: shapes overlap exactly when they touch
  }
  e.shape().ComputeAABB(&e.bounds, e.xf, 0);
}

// Goes from cheap to costly: tight bounds, then depth, then the exact outlines. Flat shapes touch
// whatever their z.
bool touch(const Entry& a, const Entry& b) {
  if (!b2TestOverlap(a.bounds, b.bounds)) return false;
  // 3D boxes turn only within the xy plane, so depth is a plain interval test. Centres at z 0 and
  // 3 with half depths 1 and 2 just meet and pass; at 0 and 3.5 they do not.
  if (a.family == k3d &&
      std::abs(a.def.center.z - b.def.center.z) > a.def.half_extents.z + b.def.half_extents.z) {
    return false;
  }
  return b2TestOverlap(&a.shape(), 0, &b.shape(), 0, a.xf, b.xf);
}

// Both enabled (in a tree) and of one family.
bool pairable(const Entry& a, const Entry& b) {
  // Flat shapes all pair with each other; 3D boxes pair only when at least one is a trigger.
  return a.family == b.family && (a.def.trigger || b.def.trigger || a.family == k2d);
}

// Gives a lambda the QueryCallback member that the tree calls; returning true goes on to the next
// candidate.
template <class F>
struct QueryFn {
  F f;
  bool QueryCallback(int32 proxy) { return f(proxy); }
};

// The tree stores enlarged boxes, so f also gets shapes that are merely near. Each caller has to
// make its own exact test.
template <class F>
void query(const b2DynamicTree& tree, const b2AABB& box, F f) {
  QueryFn<F> fn{f};
  tree.Query(&fn, box);
}

// Distance along the unit direction d at which the ray enters the box, within max_distance.
std::optional<float> ray_enter(const Entry& e, Vec3 o, Vec3 d, float max_distance) {
  // Turns the ray into the box's own frame, where the box is three slabs along the axes. The ray
  // is inside between the last slab it enters and the first it leaves. Turning keeps lengths, so
  // the result is still a world distance.
  const b2Vec2 lo = b2MulT(e.xf.q, b2Vec2(o.x, o.y) - e.xf.p);
  const b2Vec2 ld = b2MulT(e.xf.q, b2Vec2(d.x, d.y));
  const float origin[3] = {lo.x, lo.y, o.z - e.def.center.z};
  const float dir[3] = {ld.x, ld.y, d.z};
  const float half[3] = {e.def.half_extents.x, e.def.half_extents.y, e.def.half_extents.z};
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  for (int k = 0; k < 3; ++k) {
    // A ray parallel to a slab is either outside it for good or not limited by it, and must not be
    // divided by 0.
    if (dir[k] == 0) {
      if (std::abs(origin[k]) > half[k]) return std::nullopt;
      continue;
    }
    float t1 = (-half[k] - origin[k]) / dir[k];
    float t2 = (half[k] - origin[k]) / dir[k];
    // A ray going the negative way meets the far face first. From -5 along +1 with half size 1,
    // the slab lasts from 4 to 6.
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    exit = std::min(exit, t2);
  }
  // A negative entry means the box is behind or the ray starts inside it; both count as a miss.
  // From the centre of a box of half size 1 the entry is -1. A start exactly on a face, heading
  // in, hits at 0.
  if (enter > exit || enter < 0 || enter > max_distance) return std::nullopt;
  return enter;
}

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The unit direction and the usable length, or nothing for a ray that cannot hit.
std::optional<std::pair<Vec3, float>> normalise_ray(Vec3 origin, Vec3 dir, float max_distance) {
  const float len = length(dir);
  // The negated comparisons refuse NaN as well, which a plain len <= 0 would let through.
  if (!finite(origin) || !finite(dir) || !(len > 0) || !std::isfinite(len) ||
      !(max_distance >= 0)) {
    return std::nullopt;
  }
  return std::pair{dir * (1 / len), std::min(max_distance, kMaxRay)};
}

std::string refusal(const char* field, float value, const char* rule) {
  char text[160];
  std::snprintf(text, sizeof text, "shape refused: %s is %g (%s)", field, value, rule);
  return text;
}

std::string check(const char* field, float value, bool is_size) {
  // Has to come first: NaN compares false in both tests below and would pass them. A size of 0 is
  // accepted.
  if (!std::isfinite(value)) return refusal(field, value, "must be a finite number");
  if (is_size && value < 0) return refusal(field, value, "must not be negative");
  if (std::abs(value) > kWorldLimit) return refusal(field, value, "beyond one million units");
  return {};
}

// Keeps the front-most candidate: lowest z, then lowest id.
struct Frontmost {
  // 0 means nothing offered yet. Ties in z go to the lower id, so the winner does not depend on
  // the order in which the tree yields candidates.
  uint32_t id = 0;
  float z = 0;
  void offer(uint32_t candidate, float candidate_z) {
    if (id == 0 || candidate_z < z || (candidate_z == z && candidate < id)) {
      id = candidate;
      z = candidate_z;
    }
  }
};

}  // namespace

// Returns the reason for the first bad field, or an empty string. Fields the kind does not use are
// skipped, so a circle may carry any half extents.
std::string validate_shape(const ShapeDef& def) {
  const int kind = static_cast<int>(def.kind);
  // An enum can hold a number that names no kind, so this comes before the kind picks the fields.
  // It counts on circle2d being the last kind.
  if (kind < 0 || kind > static_cast<int>(ShapeKind::circle2d)) {
    return "shape refused: unknown kind " + std::to_string(kind);
  }
  struct Field {
    const char* name;
    float value;
    bool is_size;
    bool used;
  };
  const bool box = def.kind != ShapeKind::circle2d;
  const Field fields[] = {
      {"center.x", def.center.x, false, true},
      {"center.y", def.center.y, false, true},
      {"center.z", def.center.z, false, true},
      {"half_extents.x", def.half_extents.x, true, box},
      {"half_extents.y", def.half_extents.y, true, box},
      {"half_extents.z", def.half_extents.z, true, def.kind == ShapeKind::box3d},
      {"rotation_deg", def.rotation_deg, false, box},
      {"radius", def.radius, true, !box},
  };
  for (const Field& f : fields) {
    if (!f.used) continue;
    std::string why = check(f.name, f.value, f.is_size);
    if (!why.empty()) return why;
  }
  return {};
}

// A current pair is recorded in three places: the set and the partner lists of both shapes.
// find_new_pairs writes all three and drop_pair clears all three; changing one alone would break
// the other lookups.
struct CollisionWorld::Impl {
  SlotPool<CollisionWorld, Entry, 32 - kSlotBits> shapes;
  std::vector<uint32_t> moved;  // slots added or updated since the last collect_begins
  b2DynamicTree trees[2];
  PairSet pairs;

  Entry& entry(uint32_t slot) { return shapes.at(slot); }
  const Entry& entry(uint32_t slot) const { return shapes.at(slot); }
  uint32_t id_of(uint32_t slot) const { return pack(shapes.id_at(slot)); }
  Entry* get(uint32_t id) { return shapes.get(unpack(id)); }
  const Entry* get(uint32_t id) const { return shapes.get(unpack(id)); }

  uint32_t slot_of(Family family, int32 proxy) const {
    // The user data is the slot number itself stored in a pointer, not an address.
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(trees[family].GetUserData(proxy)));
  }

  void queue(uint32_t slot) {
    Entry& e = entry(slot);
    // Keeps a slot in the list once, however often its shape is updated between two collects.
    if (e.queued) return;
    e.queued = true;
    moved.push_back(slot);
  }

  void insert_proxy(uint32_t slot) {
    Entry& e = entry(slot);
    e.proxy = trees[e.family].CreateProxy(e.bounds, reinterpret_cast<void*>(uintptr_t{slot}));
    queue(slot);
  }

  // Changes one side only, and fills the gap with the last partner, so the order of the list is
  // not kept.
  void unpair(uint32_t slot, size_t index) {
    std::vector<uint32_t>& list = entry(slot).partners;
    list[index] = list.back();
    list.pop_back();
  }

  // Removes the pair (slot, partners[index]) from the set and from both partner lists.
  void drop_pair(uint32_t slot, size_t index) {
    const uint32_t id = id_of(slot);
    // Copied, because unpair overwrites this element.
    const uint32_t other = entry(slot).partners[index];
    pairs.erase(pair_key(id, other));
    unpair(slot, index);
    const uint32_t other_slot = unpack(other).slot;
    const std::vector<uint32_t>& mirror = entry(other_slot).partners;
    // The search finds the id because the lists are mutual; without that the index would be past
    // the end.
    unpair(other_slot, std::find(mirror.begin(), mirror.end(), id) - mirror.begin());
  }

  // The shape must have a proxy, and its family must still be the one it was inserted under. Its
  // pairs are forgotten without a report, so overlaps begin anew if it is enabled again.
  void remove_proxy(uint32_t slot) {
    Entry& e = entry(slot);
    while (!e.partners.empty()) drop_pair(slot, e.partners.size() - 1);
    trees[e.family].DestroyProxy(e.proxy);
    e.proxy = b2_nullNode;
  }

  // Forgets the pairs of a moved shape that no longer hold.
  void recheck(uint32_t slot) {
    const Entry& e = entry(slot);
    // Runs from the back: drop_pair moves the last partner into place i, and that one has already
    // been checked.
    for (size_t i = e.partners.size(); i-- > 0;) {
      const Entry& other = entry(unpack(e.partners[i]).slot);
      if (!pairable(e, other) || !touch(e, other)) drop_pair(slot, i);
    }
  }

  void find_new_pairs(uint32_t slot, std::vector<IdPair>& triggers,
                      std::vector<IdPair>& collisions) {
    Entry& e = entry(slot);
    const uint32_t id = id_of(slot);
    query(trees[e.family], e.bounds, [&](int32 proxy) {
      const uint32_t other_slot = slot_of(e.family, proxy);
      Entry& other = entry(other_slot);
      const uint32_t other_id = id_of(other_slot);
      const uint64_t key = pair_key(id, other_id);
      // When both shapes of a pair have moved, the first one processed adds the key and the second
      // finds it here, so the pair is reported once.
      if (other_slot == slot || !pairable(e, other) || pairs.contains(key) || !touch(e, other)) {
        return true;
      }
      pairs.insert(key);
      e.partners.push_back(other_id);
      other.partners.push_back(id);
      // The lower id comes first, whichever of the two shapes was processed.
      const IdPair pair{std::min(id, other_id), std::max(id, other_id)};
      (e.def.trigger || other.def.trigger ? triggers : collisions).push_back(pair);
      return true;
    });
  }
};

// These are defined here because unique_ptr needs the complete Impl to destroy it.
CollisionWorld::CollisionWorld() : impl_(std::make_unique<Impl>()) {}
CollisionWorld::~CollisionWorld() = default;
CollisionWorld::CollisionWorld(CollisionWorld&&) noexcept = default;
CollisionWorld& CollisionWorld::operator=(CollisionWorld&&) noexcept = default;

uint32_t CollisionWorld::add(const ShapeDef& def, std::string* error) {
  std::string why = validate_shape(def);
  // Slot 0 is not used, so 20 bits give 1048575 shapes, not 1048576.
  if (why.empty() && impl_->shapes.size() >= kSlotMask) {
    why = "shape refused: the world already holds " + std::to_string(kSlotMask) + " shapes";
  }
  if (!why.empty()) {
    if (error) *error = std::move(why);
    return 0;
  }
  Impl& w = *impl_;
  const ShapeId id = w.shapes.add();
  const uint32_t slot = id.slot;
  Entry& e = w.entry(slot);
  e.def = def;
  e.family = family_of(def.kind);
  // A shape touches a few others at a time: its first pairs, made during play, need not grow
  // the list (a reused slot keeps what it had).
  e.partners.reserve(4);
  set_geometry(e);
  // A disabled shape gets an id all the same, but stays out of the tree and the queue until an
  // update enables it.
  if (def.enabled) w.insert_proxy(slot);
  return pack(id);
}

bool CollisionWorld::update(uint32_t id, const ShapeDef& def, std::string* error) {
  Impl& w = *impl_;
  Entry* e = w.get(id);
  // Everything is checked before anything changes, so a refused update leaves the shape as it was.
  std::string why = e ? validate_shape(def) : "unknown shape id " + std::to_string(id);
  if (!why.empty()) {
    if (error) *error = std::move(why);
    return false;
  }
  const uint32_t slot = unpack(id).slot;
  const Family family = family_of(def.kind);
  // Must come before the family is overwritten, as remove_proxy looks in the tree of the old one.
  if (e->proxy != b2_nullNode && (!def.enabled || family != e->family)) w.remove_proxy(slot);
  const b2Vec2 old_center = e->xf.p;
  e->def = def;
  e->family = family;
  set_geometry(*e);
  if (!def.enabled) return true;
  if (e->proxy == b2_nullNode) {
    w.insert_proxy(slot);
  } else {
    // The tree uses the displacement to stretch its enlarged box ahead of the motion.
    w.trees[family].MoveProxy(e->proxy, e->bounds, e->xf.p - old_center);
    // Queued even if the tree had no need to move the proxy: pairs depend on the tight bounds,
    // which may have changed.
    w.queue(slot);
  }
  return true;
}

void CollisionWorld::remove(uint32_t id) {
  Impl& w = *impl_;
  Entry* e = w.get(id);
  if (!e) return;
  const ShapeId shape = unpack(id);
  if (e->proxy != b2_nullNode) w.remove_proxy(shape.slot);
  // queued is left as it is, since the slot may still be listed in moved. collect_begins resets
  // the flag and skips the slot if it has no proxy by then.
  e->def = {};
  w.shapes.remove(shape);
}

const ShapeDef* CollisionWorld::find(uint32_t id) const {
  const Entry* e = impl_->get(id);
  return e ? &e->def : nullptr;
}

size_t CollisionWorld::size() const { return impl_->shapes.size(); }

// Tests the present geometry and not the recorded pairs, so it also answers for two 3D boxes that
// are not triggers.
bool CollisionWorld::overlapping(uint32_t a, uint32_t b) const {
  const Entry* ea = impl_->get(a);
  const Entry* eb = impl_->get(b);
  return ea && eb && ea->proxy != b2_nullNode && eb->proxy != b2_nullNode &&
         ea->family == eb->family && touch(*ea, *eb);
}

uint32_t CollisionWorld::overlap_point(Vec2 p, uint32_t layer_mask) const {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return 0;
  const Impl& w = *impl_;
  const b2Vec2 q(p.x, p.y);
  Frontmost best;
  query(w.trees[k2d], b2AABB{q, q}, [&](int32 proxy) {
    const uint32_t slot = w.slot_of(k2d, proxy);
    const Entry& e = w.entry(slot);
    // One shared bit is enough: layers 4 matches mask 6, and a mask of 0 matches nothing.
    if ((e.def.layers & layer_mask) && e.shape().TestPoint(e.xf, q)) {
      best.offer(w.id_of(slot), e.def.center.z);
    }
    return true;
  });
  return best.id;
}

void CollisionWorld::overlap_point_all(Vec2 p, std::vector<uint32_t>& out) const {
  out.clear();
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  const Impl& w = *impl_;
  const b2Vec2 q(p.x, p.y);
  query(w.trees[k2d], b2AABB{q, q}, [&](int32 proxy) {
    const uint32_t slot = w.slot_of(k2d, proxy);
    const Entry& e = w.entry(slot);
    if (e.shape().TestPoint(e.xf, q)) out.push_back(w.id_of(slot));
    return true;
  });
  // Puts the front-most shape first, by the same rule as Frontmost.
  std::sort(out.begin(), out.end(), [&](uint32_t a, uint32_t b) {
    const float za = w.get(a)->def.center.z, zb = w.get(b)->def.center.z;
    return za != zb ? za < zb : a < b;
  });
}

uint32_t CollisionWorld::overlap_area(Vec2 corner_a, Vec2 corner_b, uint32_t layer_mask) const {
  if (!finite(Vec3{corner_a.x, corner_a.y, 0}) || !finite(Vec3{corner_b.x, corner_b.y, 0})) {
    return 0;
  }
  const Impl& w = *impl_;
  // The corners may come in either order: (1, 5) and (3, 1) give the area from (1, 1) to (3, 5),
  // with half sizes 1 and 2 around the centre (2, 3).
  const b2AABB area{b2Vec2(std::min(corner_a.x, corner_b.x), std::min(corner_a.y, corner_b.y)),
                    b2Vec2(std::max(corner_a.x, corner_b.x), std::max(corner_a.y, corner_b.y))};
  b2PolygonShape box;
  const b2Vec2 half = area.GetExtents();
  box.SetAsBox(half.x, half.y);
  box.m_radius = 0;
  const b2Transform xf(area.GetCenter(), b2Rot(0));
  Frontmost best;
  query(w.trees[k2d], area, [&](int32 proxy) {
    const uint32_t slot = w.slot_of(k2d, proxy);
    const Entry& e = w.entry(slot);
    // The tight bounds rule out the merely near shapes before the costlier outline test.
    if ((e.def.layers & layer_mask) && b2TestOverlap(e.bounds, area) &&
        b2TestOverlap(&box, 0, &e.shape(), 0, xf, e.xf)) {
      best.offer(w.id_of(slot), e.def.center.z);
    }
    return true;
  });
  return best.id;
}

std::optional<RayHit> CollisionWorld::raycast_one(uint32_t id, Vec3 origin, Vec3 dir,
                                                  float max_distance) const {
  const Entry* e = impl_->get(id);
  const auto ray = normalise_ray(origin, dir, max_distance);
  // Only an enabled 3D box can be hit; a flat or unknown shape gives no hit rather than an error.
  if (!e || e->family != k3d || e->proxy == b2_nullNode || !ray) return std::nullopt;
  const auto [unit, reach] = *ray;
  const std::optional<float> t = ray_enter(*e, origin, unit, reach);
  if (!t) return std::nullopt;
  return RayHit{id, *t, origin + unit * *t};
}

void CollisionWorld::raycast_all(Vec3 origin, Vec3 dir, float max_distance,
                                 std::vector<RayHit>& out) const {
  out.clear();
  const auto ray = normalise_ray(origin, dir, max_distance);
  if (!ray) return;
  const Vec3 unit = ray->first;  // not a structured binding: clang 14 cannot capture those
  const float reach = ray->second;
  const Impl& w = *impl_;
  const Vec3 end = origin + unit * reach;
  // The tree knows only xy, so the search covers the box around the ray's footprint. A ray
  // straight along z shrinks it to a point; ray_enter then settles depth and exact hits.
  const b2AABB segment{b2Vec2(std::min(origin.x, end.x), std::min(origin.y, end.y)),
                       b2Vec2(std::max(origin.x, end.x), std::max(origin.y, end.y))};
  query(w.trees[k3d], segment, [&](int32 proxy) {
    const uint32_t slot = w.slot_of(k3d, proxy);
    if (const std::optional<float> t = ray_enter(w.entry(slot), origin, unit, reach)) {
      out.push_back(RayHit{w.id_of(slot), *t, origin + unit * *t});
    }
    return true;
  });
  // Nearest first; the id settles equal distances, so the order does not hang on the tree's
  // layout.
  std::sort(out.begin(), out.end(), [](const RayHit& a, const RayHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.id < b.id;
  });
}

// Reports a pair once, when it begins; its end is forgotten silently. Only positions at the time
// of the call count, so a pair that parted and met again since the last call is not reported anew.
void CollisionWorld::collect_begins(std::vector<IdPair>& trigger_begins,
                                    std::vector<IdPair>& collision_begins) {
  trigger_begins.clear();
  collision_begins.clear();
  Impl& w = *impl_;
  for (const uint32_t slot : w.moved) {
    Entry& e = w.entry(slot);
    e.queued = false;
    if (e.proxy == b2_nullNode) continue;  // disabled or removed since
    // Stale pairs go first, so that find_new_pairs skips only those that still hold.
    w.recheck(slot);
    w.find_new_pairs(slot, trigger_begins, collision_begins);
  }
  w.moved.clear();
  // Sorting makes the result independent of the order in which shapes were updated.
  std::sort(trigger_begins.begin(), trigger_begins.end());
  std::sort(collision_begins.begin(), collision_begins.end());
}

}  // namespace bw
