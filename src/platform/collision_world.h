// The collision world: box and circle shapes keyed by integer ids, with point and area queries,
// ray tests and per-frame overlap-begin events. Geometry only: nothing here moves a shape.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/math.h"

namespace bw {

// box3d shapes form one family (ray tests, trigger events with each other); box2d and circle2d
// form the other (point and area queries, trigger and collision events). Families never meet.
enum class ShapeKind : int { box3d = 0, box2d, circle2d };

// World units and degrees. Fields a kind does not use are ignored and not validated.
struct ShapeDef {
  ShapeKind kind = ShapeKind::box2d;
  // World centre. For 2D kinds z only orders the point and area queries (lower z is in front).
  Vec3 center;
  Vec3 half_extents{0.5f, 0.5f, 0.5f};  // box kinds; z (the depth) for box3d only
  float radius = 0.5f;                  // circle2d
  float rotation_deg = 0;               // about z, counter-clockwise; box kinds
  uint32_t layers = 1;                  // 2D kinds: the bits a query's layer mask selects
  bool trigger = false;
  bool enabled = true;  // a disabled shape is in no query, ray test or pair
  uint64_t user = 0;    // the owner's value, kept untouched
};

// Empty when the definition is usable, otherwise why not: a non-finite number, a negative size,
// a coordinate or size beyond one million units, or an unknown kind.
std::string validate_shape(const ShapeDef& def);

struct RayHit {
  uint32_t id = 0;
  float distance = 0;  // along the normalised direction, world units
  Vec3 point;          // where the ray enters the box
};

using IdPair = std::pair<uint32_t, uint32_t>;  // first < second

class CollisionWorld {
 public:
  CollisionWorld();
  ~CollisionWorld();
  CollisionWorld(CollisionWorld&&) noexcept;
  CollisionWorld& operator=(CollisionWorld&&) noexcept;

  // Returns the new shape's id, or 0 when the definition is refused (the reason goes to *error).
  // An id is never 0; the id of a removed shape reads as unknown.
  uint32_t add(const ShapeDef& def, std::string* error = nullptr);
  // Replaces the shape's definition (moved, resized, re-flagged, kind changed). Returns false,
  // keeping the old definition, when the id is unknown or the definition refused.
  bool update(uint32_t id, const ShapeDef& def, std::string* error = nullptr);
  // Forgets the shape and its pairs; unknown ids are ignored.
  void remove(uint32_t id);
  // The shape's definition, or null for an unknown id. Valid until the next add, update or
  // remove.
  const ShapeDef* find(uint32_t id) const;
  size_t size() const;

  // Whether two enabled shapes of the same family overlap now (touching counts). 3D boxes need
  // their footprints in xy and their z ranges to overlap.
  bool overlapping(uint32_t a, uint32_t b) const;

  // 2D queries over enabled box2d and circle2d shapes whose layers meet layer_mask. Boundaries
  // count. When several match, the one with the lowest centre z wins, then the lowest id; 0 when
  // none. overlap_area takes any two opposite corners of an axis-aligned area.
  uint32_t overlap_point(Vec2 p, uint32_t layer_mask = ~0u) const;
  uint32_t overlap_area(Vec2 corner_a, Vec2 corner_b, uint32_t layer_mask = ~0u) const;
  // Every enabled 2D shape at the point, on any layer, front first (the same order).
  void overlap_point_all(Vec2 p, std::vector<uint32_t>& out) const;

  // Ray tests against enabled box3d shapes, triggers included. dir need not be normalised; hits
  // lie within max_distance of origin. A ray that starts inside a box does not hit that box.
  std::optional<RayHit> raycast_one(uint32_t id, Vec3 origin, Vec3 dir, float max_distance) const;
  // Replaces out with every hit, nearest first (ties by id).
  void raycast_all(Vec3 origin, Vec3 dir, float max_distance, std::vector<RayHit>& out) const;

  // Call once per frame. Replaces both lists with the pairs that began to overlap since the last
  // call, sorted. Trigger begins: two shapes of the same family, at least one a trigger.
  // Collision begins: two non-trigger 2D shapes. A pair is reported once while its overlap lasts;
  // separating, disabling or removing a shape forgets the pair, so a new overlap reports again.
  // Costs in proportion to the shapes added or updated since the last call.
  void collect_begins(std::vector<IdPair>& trigger_begins, std::vector<IdPair>& collision_begins);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace bw
