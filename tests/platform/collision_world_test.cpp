/*
 * Checks which shapes the collision world accepts, when two of them overlap, what point, area and
 * ray queries find, and which pairs are reported as newly overlapping. Small helpers build the
 * shapes, which are added under an id and then changed by update or remove; id 0 stands for a
 * refused add and for a query that finds nothing. Queries answer from the current shapes, while
 * begins are relative to the collect before, so the order of edits and collects matters. The last
 * test compares that bookkeeping with a simple model under random edits.
 */
#include "platform/collision_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>

namespace bw {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Sizes are half extents, so box2(0, 0, 1, 1) reaches from -1 to 1 on both axes. The rotation is
// in degrees about the centre.
ShapeDef box2(float x, float y, float hx, float hy, float rot = 0) {
  ShapeDef d;
  d.kind = ShapeKind::box2d;
  d.center = {x, y, 0};
  d.half_extents = {hx, hy, 0};
  d.rotation_deg = rot;
  return d;
}

ShapeDef circle(float x, float y, float r) {
  ShapeDef d;
  d.kind = ShapeKind::circle2d;
  d.center = {x, y, 0};
  d.radius = r;
  return d;
}

// The rotation turns only the x-y footprint; the depth range in z stays center.z plus or minus
// half.z.
ShapeDef box3(Vec3 c, Vec3 half, float rot = 0) {
  ShapeDef d;
  d.kind = ShapeKind::box3d;
  d.center = c;
  d.half_extents = half;
  d.rotation_deg = rot;
  return d;
}

// Works on its own copy of the definition, so one base shape can serve several cases with
// different flags.
ShapeDef with(ShapeDef d, bool trigger, bool enabled = true, uint32_t layers = 1) {
  d.trigger = trigger;
  d.enabled = enabled;
  d.layers = layers;
  return d;
}

struct Begins {
  std::vector<IdPair> triggers, collisions;
};

// Collecting uses the begins up: a second call with no edit in between returns empty lists.
Begins collect(CollisionWorld& w) {
  Begins b;
  w.collect_begins(b.triggers, b.collisions);
  return b;
}

// The world reports a pair with the smaller id first, so expected pairs are put in that order too:
// pair(5, 2) gives {2, 5}.
IdPair pair(uint32_t a, uint32_t b) { return {std::min(a, b), std::max(a, b)}; }

TEST(CollisionWorld, RefusesInvalidDefinitionsWithTheFieldNamed) {
  struct Case {
    ShapeDef def;
    const char* field;
  };
  ShapeDef bad_kind = box2(0, 0, 1, 1);
  // A value outside the enum, as a bad cast would bring it in; it must be refused by name like a
  // bad number.
  bad_kind.kind = static_cast<ShapeKind>(7);
  // Each definition has one bad field. Besides NaN, infinity and negative sizes, a finite centre
  // is refused when it is too far out, as with 2e6.
  const Case cases[] = {
      {box2(kNaN, 0, 1, 1), "center.x"},
      {box2(0, kInf, 1, 1), "center.y"},
      {box2(0, 0, -1, 1), "half_extents.x"},
      {box2(0, 0, 1, kNaN), "half_extents.y"},
      {box2(0, 0, 1, 1, kNaN), "rotation_deg"},
      {box2(2e6f, 0, 1, 1), "center.x"},
      {box3({0, 0, kNaN}, {1, 1, 1}), "center.z"},
      {box3({0, 0, 0}, {1, 1, -0.5f}), "half_extents.z"},
      {circle(0, 0, -0.1f), "radius"},
      {circle(0, 0, kNaN), "radius"},
      {bad_kind, "kind"},
  };
  CollisionWorld w;
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(w.add(c.def, &error), 0u) << c.field;
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
    // validate_shape gives the same text as add, so a caller can check a definition without a
    // world.
    EXPECT_EQ(validate_shape(c.def), error);
  }
  EXPECT_EQ(w.size(), 0u);
}

TEST(CollisionWorld, AcceptsZeroSizesAndIgnoresFieldsTheKindDoesNotUse) {
  CollisionWorld w;
  ShapeDef c = circle(0, 0, 0);
  // A circle does not read its half extents and a box does not read its radius, so bad values
  // there must not cause a refusal.
  c.half_extents = {-1, kNaN, 0};
  ShapeDef b = box2(0, 0, 0, 0);
  b.radius = -3;
  const uint32_t point_circle = w.add(c);
  const uint32_t point_box = w.add(b);
  EXPECT_NE(point_circle, 0u);
  EXPECT_NE(point_box, 0u);
  // Two shapes of no size at the same place still overlap, since touching counts. A query finds
  // them at exactly that point, and 0.01 beside it finds nothing.
  EXPECT_TRUE(w.overlapping(point_circle, point_box));
  EXPECT_NE(w.overlap_point({0, 0}), 0u);
  EXPECT_EQ(w.overlap_point({0.01f, 0}), 0u);
}

TEST(CollisionWorld, UpdateRefusalKeepsTheOldDefinition) {
  CollisionWorld w;
  ShapeDef def = box2(1, 2, 1, 1);
  def.user = 42;
  const uint32_t id = w.add(def);
  std::string error;
  // Update checks the new definition before storing it: the centre stays at (1, 2) and the user
  // value at 42.
  EXPECT_FALSE(w.update(id, box2(0, 0, -1, 1), &error));
  EXPECT_NE(error.find("half_extents.x"), std::string::npos);
  ASSERT_NE(w.find(id), nullptr);
  EXPECT_EQ(w.find(id)->center, (Vec3{1, 2, 0}));
  EXPECT_EQ(w.find(id)->user, 42u);
  EXPECT_FALSE(w.update(id + 12345, def, &error));
  EXPECT_NE(error.find("unknown"), std::string::npos);
}

TEST(CollisionWorld, RemovedIdsStayUnknownWhenTheirSlotIsReused) {
  CollisionWorld w;
  const uint32_t a = w.add(box2(0, 0, 1, 1));
  w.remove(a);
  const uint32_t b = w.add(box2(5, 5, 1, 1));
  // The new shape may take over the freed slot, but its id must differ, or holders of the old id
  // would reach a shape that is not theirs.
  EXPECT_NE(a, b);
  EXPECT_EQ(w.find(a), nullptr);
  EXPECT_NE(w.find(b), nullptr);
  EXPECT_FALSE(w.update(a, box2(0, 0, 1, 1)));
  w.remove(a);  // stale: must not remove b
  EXPECT_EQ(w.size(), 1u);
  EXPECT_EQ(w.overlap_point({5, 5}), b);
}

TEST(CollisionWorld, OverlapFollowsTheExactShapes) {
  struct Case {
    const char* name;
    ShapeDef a, b;
    bool overlap;
  };
  // A unit box turned by 45 degrees has its tips 1.414 from the centre. At x = 2.3 the tip reaches
  // 0.886, inside the first box. At (2.2, 2.2) the bounds reach 0.786, but the corner (1, 1) is
  // 1.2 + 1.2 = 2.4 away along the axes, more than 1.414. For the circles the corner is 0.424 or
  // 0.566 away, against a radius of 0.5. The long 3D bar, once turned, is only 0.1 wide in x and
  // stays clear of the box that starts at 0.5.
  const Case cases[] = {
      {"edges touch", box2(0, 0, 1, 1), box2(2, 0, 1, 1), true},
      {"edges a hair apart", box2(0, 0, 1, 1), box2(2.01f, 0, 1, 1), false},
      {"diamond tip reaches", box2(0, 0, 1, 1), box2(2.3f, 0, 1, 1, 45), true},
      {"diamond within bounds but not shape", box2(0, 0, 1, 1), box2(2.2f, 2.2f, 1, 1, 45), false},
      {"circle near the corner", box2(0, 0, 1, 1), circle(1.3f, 1.3f, 0.5f), true},
      {"circle beyond the corner", box2(0, 0, 1, 1), circle(1.4f, 1.4f, 0.5f), false},
      {"circles", circle(0, 0, 1), circle(1.9f, 0, 1), true},
      {"3d depth ranges overlap", box3({0, 0, 0}, {1, 1, 1}), box3({1, 1, 1.5f}, {1, 1, 1}), true},
      {"3d depth ranges apart", box3({0, 0, 0}, {1, 1, 1}), box3({0, 0, 2.5f}, {1, 1, 1}), false},
      {"3d rotated footprint", box3({0, 0, 0}, {2, 0.1f, 1}, 90), box3({1, 0, 0}, {0.5f, 0.5f, 1}),
       false},
      {"2d never meets 3d", box2(0, 0, 1, 1), box3({0, 0, 0}, {1, 1, 1}), false},
  };
  for (const Case& c : cases) {
    CollisionWorld w;
    const uint32_t a = w.add(c.a);
    const uint32_t b = w.add(c.b);
    EXPECT_EQ(w.overlapping(a, b), c.overlap) << c.name;
  }
}

// One scene for the point and area queries, with A, B and the diamond on layers 1, 2 and 4 so that
// a mask can pick among them. The disabled box and the 3D box cover the whole scene, so a query
// that failed to skip them would find them where nothing is expected.
class CollisionWorldQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    ids["A"] = w.add(with(box2(0, 0, 1, 1), false, true, 1));
    ShapeDef b = with(circle(1, 0, 0.5f), true, true, 2);
    b.center.z = -1;  // in front of A
    ids["B"] = w.add(b);
    ids["off"] = w.add(with(box2(0, 0, 50, 50), false, false, ~0u));
    ids["3d"] = w.add(box3({0, 0, 0}, {50, 50, 50}));
    ids["diamond"] = w.add(with(box2(5, 5, 1, 1, 45), false, true, 4));
    // Two equal shapes at the same depth: the queries must settle on the one added first, so that
    // the answer does not vary.
    ids["twin1"] = w.add(box2(-5, 0, 1, 1));
    ids["twin2"] = w.add(box2(-5, 0, 1, 1));
    // Lets the tables name a miss, since the queries return 0 for it.
    ids["none"] = 0;
  }
  CollisionWorld w;
  std::map<std::string, uint32_t> ids;
};

TEST_F(CollisionWorldQueries, PointFindsTheFrontmostEnabledShapeOnTheLayers) {
  struct Case {
    Vec2 p;
    uint32_t mask;
    const char* expected;
  };
  // B covers x from 0.5 to 1.5, so at 1.4 only B is there and mask 1 finds nothing. The diamond
  // holds points whose x and y distances from (5, 5) add up to at most 1.414: (6.3, 5) gives 1.3
  // and is inside, (5.9, 5.9) gives 1.8 and is not. Mask 3 leaves out the diamond's layer 4.
  const Case cases[] = {
      {{0, 0}, ~0u, "A"},          {{1, 0}, ~0u, "B"},          {{1, 0}, 1, "A"},
      {{1.4f, 0}, 1, "none"},      {{1.4f, 0}, ~0u, "B"},       {{1, 1}, ~0u, "A"},
      {{6.3f, 5}, ~0u, "diamond"}, {{5.9f, 5.9f}, ~0u, "none"}, {{6.3f, 5}, 3, "none"},
      {{-5, 0}, ~0u, "twin1"},     {{20, 20}, ~0u, "none"},     {{kNaN, 0}, ~0u, "none"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(w.overlap_point(c.p, c.mask), ids[c.expected])
        << c.p.x << "," << c.p.y << " mask " << c.mask;
  }
}

TEST_F(CollisionWorldQueries, AreaFindsTheFrontmostEnabledShapeOnTheLayers) {
  struct Case {
    Vec2 a, b;
    uint32_t mask;
    const char* expected;
  };
  // The area is tested against the real shape as well: the corner (5.95, 5.95) is 1.9 from the
  // diamond's centre by the same sum, beyond 1.414, while (5.5, 5.5) gives 1.0 and lies inside.
  const Case cases[] = {
      {{-0.5f, -0.5f}, {0.4f, 0.4f}, ~0u, "A"},
      {{2, 2}, {0.5f, -0.5f}, ~0u, "B"},  // corners in either order
      {{2, 2}, {0.5f, -0.5f}, 1, "A"},
      {{1.2f, -0.1f}, {1.6f, 0.1f}, 1, "none"},
      {{5.95f, 5.95f}, {6.5f, 6.5f}, ~0u, "none"},  // inside the diamond's bounds only
      {{5.5f, 5.5f}, {6.5f, 6.5f}, ~0u, "diamond"},
      {{-6, -1}, {-4, 1}, ~0u, "twin1"},
      {{1.5f, 0}, {1.5f, 0}, ~0u, "B"},  // an area of no size is a point
      {{30, 30}, {40, 40}, ~0u, "none"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(w.overlap_area(c.a, c.b, c.mask), ids[c.expected]) << c.expected;
  }
}

TEST(CollisionWorldRay, HitsAreSortedFrontFirstAndCutAtTheMaximumDistance) {
  CollisionWorld w;
  // A trigger, because rays must hit triggers as well as solid boxes.
  const uint32_t near = w.add(with(box3({0, 0, 0}, {1, 1, 0.5f}), true));
  const uint32_t mid = w.add(box3({0.5f, 0, 2}, {1, 1, 0.5f}));
  const uint32_t far = w.add(box3({0, 0.5f, 4}, {1, 1, 0.5f}));
  w.add(with(box3({0, 0, 1}, {9, 9, 0.1f}), false, false));  // disabled
  w.add(box2(0, 0, 9, 9));                                   // 2D shapes are not ray targets
  std::vector<RayHit> hits;
  // Starting at z = -10, the ray meets the front faces at z = -0.5, 1.5 and 3.5, so the first
  // distance is 9.5.
  w.raycast_all({0, 0, -10}, {0, 0, 1}, 100, hits);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].id, near);
  EXPECT_EQ(hits[1].id, mid);
  EXPECT_EQ(hits[2].id, far);
  EXPECT_FLOAT_EQ(hits[0].distance, 9.5f);
  EXPECT_EQ(hits[1].point, (Vec3{0, 0, 1.5f}));

  // Distance is measured in world units whatever the length of the direction. Coming from z = 10,
  // the faces lie at 4.5, 2.5 and 0.5, which gives 5.5, 7.5 and 9.5; the limit of 8 cuts off the
  // last. The list is refilled by each call, not added to.
  w.raycast_all({0, 0, 10}, {0, 0, -3}, 8, hits);  // unnormalised direction, cut short
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].id, far);
  EXPECT_FLOAT_EQ(hits[0].distance, 5.5f);
  EXPECT_EQ(hits[1].id, mid);

  // A box that holds the ray's origin is not a hit, so only the two boxes ahead remain.
  w.raycast_all({0, 0, 0}, {0, 0, 1}, 100, hits);  // starts inside `near`
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].id, mid);
}

TEST(CollisionWorldRay, RotatedBoxesAndObliqueRays) {
  CollisionWorld w;
  const uint32_t bar = w.add(box3({0, 0, 0}, {2, 0.2f, 1}, 90));  // long in y once rotated
  struct Case {
    Vec3 origin, dir;
    float max;
    bool hit;
    float distance;
  };
  // Once turned, the bar reaches 0.2 in x, 2 in y and 1 in z. A ray along x from -10 therefore
  // hits at 9.8, and a limit of 9.7 misses it. The oblique ray is within the z range after 4 steps
  // but reaches x = -0.2 only after 4.8, each step being the square root of 2 long. A zero
  // direction or a NaN limit gives no hit.
  const Case cases[] = {
      {{0, 1.5f, -10}, {0, 0, 1}, 100, true, 9},
      {{1.5f, 0, -10}, {0, 0, 1}, 100, false, 0},
      {{-10, 0, 0}, {1, 0, 0}, 100, true, 9.8f},
      {{-10, 0, 0}, {1, 0, 0}, 9.7f, false, 0},
      {{0, -10, 0}, {0, 1, 0}, 100, true, 8},
      {{-5, 0, -5}, {1, 0, 1}, 100, true, std::sqrt(2.f) * 4.8f},
      {{0, 0, -10}, {0, 0, 0}, 100, false, 0},
      {{0, 0, -10}, {0, 0, 1}, kNaN, false, 0},
  };
  for (const Case& c : cases) {
    const auto hit = w.raycast_one(bar, c.origin, c.dir, c.max);
    ASSERT_EQ(hit.has_value(), c.hit) << c.origin.x << "," << c.origin.y << "," << c.origin.z;
    if (hit) {
      EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
      EXPECT_EQ(hit->id, bar);
    }
  }
  EXPECT_FALSE(w.raycast_one(w.add(box2(0, 0, 5, 5)), {0, 0, -10}, {0, 0, 1}, 100));
}

TEST(CollisionWorldBegins, ReportedOnceWhileTheOverlapLastsAndAgainAfterSeparation) {
  CollisionWorld w;
  const uint32_t zone = w.add(with(box2(0, 0, 1, 1), true));
  const uint32_t good = w.add(circle(5, 0, 0.5f));
  EXPECT_TRUE(collect(w).triggers.empty());

  // The circle's left edge is at 1.2 - 0.5 = 0.7, inside the zone that ends at 1.
  w.update(good, circle(1.2f, 0, 0.5f));
  EXPECT_EQ(collect(w).triggers, std::vector<IdPair>{pair(zone, good)});
  w.update(good, circle(0.8f, 0, 0.5f));  // still inside
  w.update(zone, with(box2(0, 0.1f, 1, 1), true));
  EXPECT_TRUE(collect(w).triggers.empty());
  // At x = 3 the circle is clear of the zone. Parting is not reported, but this collect records
  // it, which is why the return below counts as a new begin.
  w.update(good, circle(3, 0, 0.5f));
  EXPECT_TRUE(collect(w).triggers.empty());
  w.update(good, circle(1, 0, 0.5f));
  EXPECT_EQ(collect(w).triggers, std::vector<IdPair>{pair(zone, good)});
}

TEST(CollisionWorldBegins, AnOverlapAtAddIsReported) {
  CollisionWorld w;
  const uint32_t a = w.add(box2(0, 0, 1, 1));
  const uint32_t b = w.add(box2(0.5f, 0, 1, 1));
  // No update is needed for a begin: shapes that overlap when they are added show up in the next
  // collect.
  const Begins first = collect(w);
  EXPECT_EQ(first.collisions, std::vector<IdPair>{pair(a, b)});
  EXPECT_TRUE(first.triggers.empty());
  EXPECT_TRUE(collect(w).collisions.empty());
}

TEST(CollisionWorldBegins, TriggerAndCollisionRules) {
  enum Expect { none, trigger, collision };
  struct Case {
    const char* name;
    ShapeDef a, b;
    Expect expect;
  };
  const ShapeDef b3 = box3({0, 0, 0}, {1, 1, 1});
  const ShapeDef b2 = box2(0, 0, 1, 1);
  const ShapeDef c2 = circle(0.5f, 0, 1);
  // A trigger on either side makes the pair a trigger begin. Two solids are reported only in 2D,
  // as a collision; two solid 3D boxes overlap silently.
  const Case cases[] = {
      {"3d solid with solid", b3, b3, none},
      {"3d trigger with solid", with(b3, true), b3, trigger},
      {"3d triggers", with(b3, true), with(b3, true), trigger},
      {"2d solids", b2, c2, collision},
      {"2d trigger with solid", b2, with(c2, true), trigger},
      {"2d triggers", with(b2, true), with(c2, true), trigger},
      {"families never pair", with(b3, true), with(b2, true), none},
      {"disabled shape", with(b2, true, false), c2, none},
  };
  for (const Case& c : cases) {
    CollisionWorld w;
    // C++ leaves open which argument is evaluated first, so either shape may get the first id. The
    // sorted pair and the symmetric rules make that harmless.
    const IdPair ab = pair(w.add(c.a), w.add(c.b));
    const Begins got = collect(w);
    const std::vector<IdPair> one{ab};
    EXPECT_EQ(got.triggers, c.expect == trigger ? one : std::vector<IdPair>{}) << c.name;
    EXPECT_EQ(got.collisions, c.expect == collision ? one : std::vector<IdPair>{}) << c.name;
  }
}

TEST(CollisionWorldBegins, RemovingOrDisablingForgetsThePair) {
  CollisionWorld w;
  const uint32_t zone = w.add(with(box3({0, 0, 0}, {1, 1, 1}), true));
  const uint32_t good = w.add(box3({0.5f, 0, 0}, {0.5f, 0.5f, 0.5f}));
  ASSERT_EQ(collect(w).triggers.size(), 1u);

  w.remove(good);
  EXPECT_TRUE(collect(w).triggers.empty());
  // The zone moves after its partner was removed; the dropped pair must not come up again through
  // the moved shape.
  w.update(zone, with(box3({0.1f, 0, 0}, {1, 1, 1}), true));  // its old partner is gone
  EXPECT_TRUE(collect(w).triggers.empty());
  // The same box under a new id is a new pair, so it is reported even though the zone has not
  // moved away.
  const uint32_t again = w.add(box3({0.5f, 0, 0}, {0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(collect(w).triggers, std::vector<IdPair>{pair(zone, again)});

  // A copy, not the stored definition, so the change takes effect only through update.
  ShapeDef off = *w.find(again);
  off.enabled = false;
  w.update(again, off);
  EXPECT_TRUE(collect(w).triggers.empty());
  off.enabled = true;
  w.update(again, off);
  // Disabling broke the overlap, so enabling the shape at the same place starts it anew.
  EXPECT_EQ(collect(w).triggers, std::vector<IdPair>{pair(zone, again)});

  // Moving to the other family drops the pair, which no 2D shape can replace.
  w.update(zone, with(box2(0, 0, 1, 1), true));
  EXPECT_TRUE(collect(w).triggers.empty());
  EXPECT_FALSE(w.overlapping(zone, again));
}

// Random edits against a brute-force model: begins must be exactly the pairs that hold now and
// did not hold (unbroken) at the previous collect.
TEST(CollisionWorldBegins, MatchesABruteForceModelUnderRandomEdits) {
  // A fixed seed repeats the same edits on each run, so a failing frame can be reproduced.
  std::mt19937 rng(7);
  auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
  };
  // Ranges stay within what the world accepts, and every size is filled in whatever the kind. 120
  // shapes in a 10 by 10 area are crowded enough to overlap often. About one in three is a trigger
  // and one in eight is disabled.
  auto random_def = [&] {
    ShapeDef d;
    d.kind = static_cast<ShapeKind>(rng() % 3);
    d.center = {uniform(0, 10), uniform(0, 10), uniform(-1, 1)};
    d.half_extents = {uniform(0.1f, 0.8f), uniform(0.1f, 0.8f), uniform(0.1f, 0.8f)};
    d.radius = uniform(0.1f, 0.8f);
    d.rotation_deg = uniform(0, 360);
    d.trigger = rng() % 3 == 0;
    d.enabled = rng() % 8 != 0;
    return d;
  };

  CollisionWorld w;
  std::vector<uint32_t> ids;
  for (int i = 0; i < 120; ++i) ids.push_back(w.add(random_def()));
  // The model's memory: the pairs that held at the last collect, less those broken for good by an
  // edit since.
  std::set<IdPair> known;
  auto forget = [&](uint32_t id) {
    std::erase_if(known, [&](const IdPair& p) { return p.first == id || p.second == id; });
  };

  // Reused for all frames without clearing, so the comparison below also requires collect_begins
  // to replace the old contents.
  Begins got;
  size_t reported = 0;
  for (int frame = 0; frame < 300; ++frame) {
    for (int edit = 0; edit < 10; ++edit) {
      // A reference into the list, so that a replaced shape's new id takes the place of the
      // removed one.
      uint32_t& id = ids[rng() % ids.size()];
      const ShapeDef old = *w.find(id);
      ShapeDef d = old;
      // One edit in six replaces the shape, one redefines it and one flips its trigger flag; the
      // other three nudge it, so many overlaps last for several frames.
      switch (rng() % 6) {
        case 0:
          w.remove(id);
          forget(id);
          id = w.add(random_def());
          continue;
        case 1:
          d = random_def();
          break;
        case 2:
          d.trigger = !d.trigger;
          break;
        default:
          d.center =
              d.center + Vec3{uniform(-0.4f, 0.4f), uniform(-0.4f, 0.4f), uniform(-0.2f, 0.2f)};
      }
      // Disabling a shape or moving it between 2D and 3D breaks its pairs at once, even if a later
      // edit in the same frame undoes it. A plain move does not: a shape that leaves and returns
      // between two collects counts as having stayed.
      if (!d.enabled || (d.kind == ShapeKind::box3d) != (old.kind == ShapeKind::box3d)) forget(id);
      ASSERT_TRUE(w.update(id, d));
    }

    std::set<IdPair> now;
    Begins expected;
    for (size_t i = 0; i < ids.size(); ++i) {
      for (size_t j = i + 1; j < ids.size(); ++j) {
        const ShapeDef& a = *w.find(ids[i]);
        const ShapeDef& b = *w.find(ids[j]);
        const bool three_d = a.kind == ShapeKind::box3d;
        // The geometry comes from overlapping itself; the model checks only the bookkeeping of
        // begins. Looking at one kind is enough, as shapes that overlap belong to the same family.
        if (!w.overlapping(ids[i], ids[j]) || (three_d && !a.trigger && !b.trigger)) continue;
        const IdPair p = pair(ids[i], ids[j]);
        now.insert(p);
        // A known pair is not expected again even when a flipped flag turns it from a collision
        // into a trigger.
        if (!known.count(p))
          (a.trigger || b.trigger ? expected.triggers : expected.collisions).push_back(p);
      }
    }
    // Replaced shapes leave the ids out of order in the list, so the expected pairs are sorted;
    // the world must report its own in ascending order.
    std::sort(expected.triggers.begin(), expected.triggers.end());
    std::sort(expected.collisions.begin(), expected.collisions.end());
    // Pairs that no longer hold drop out here and count as new if they meet again.
    known = now;
    w.collect_begins(got.triggers, got.collisions);
    ASSERT_EQ(got.triggers, expected.triggers) << "frame " << frame;
    ASSERT_EQ(got.collisions, expected.collisions) << "frame " << frame;
    reported += got.triggers.size() + got.collisions.size();
  }
  EXPECT_GT(reported, 300u);  // the edits really made and broke overlaps
}

}  // namespace
}  // namespace bw
