/*
 * Exercises 3D and 2D colliders in a running world: enter events, ray and area queries, and which
 * colliders physics takes in. Enter events come out of stepping the world, so a test places or
 * moves objects, runs frames and then reads what the counter components noted. Queries need no
 * frame in between and answer for the state just set. The fixture gives each test its own world
 * and registers the component classes before a test adds them.
 */
#include "platform/physics.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace bw::test {
namespace {

// Counts the collider events its object receives.
class PhysicsTestEventCounter : public Component {
 public:
  BW_CLASS(PhysicsTestEventCounter, Component);
  int triggers = 0;
  int collisions = 0;
  // Shared by both kinds of event, so it holds the name from the latest one, whichever kind that
  // was.
  std::string last_other;
  void on_trigger_enter(Collider& other) override {
    ++triggers;
    last_other = other.object().name();
  }
  void on_collision_enter_2d(Collider2D& other) override {
    ++collisions;
    last_other = other.object().name();
  }
};

// Removes its object's collider from inside the event.
class PhysicsTestRemovesOwnCollider : public Component {
 public:
  BW_CLASS(PhysicsTestRemovesOwnCollider, Component);
  void on_trigger_enter(Collider&) override {
    // The check makes a repeat harmless: once the collider is gone, the lookup gives null and
    // nothing is removed.
    if (auto* c = object().get_component<BoxCollider>()) object().remove_component(*c);
  }
};

// Runs again for each test, since gtest builds a new fixture every time, while the global registry
// stays the same.
void register_test_classes() {
  Registry::global().add<PhysicsTestEventCounter>();
  Registry::global().add<PhysicsTestRemovesOwnCollider>();
}

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { register_test_classes(); }

  // Places an object with a box of the default size, one unit a side and centred on the object, so
  // a box at x 5 spans 4.5 to 5.5. The numbers in the tests below rest on that.
  SceneObject& box(std::string name, Vec3 at, bool trigger = false) {
    SceneObject& o = world.object(std::move(name));
    o.transform().set_position(at);
    o.add_component<BoxCollider>().isTrigger = trigger;
    return o;
  }
  Physics& physics() { return world.engine().service<Physics>(); }

  TestWorld world;
};

TEST_F(PhysicsTest, TriggerEnterReachesEveryComponentOfBothObjectsOnce) {
  SceneObject& zone = box("Zone", {0, 0, 0}, true);
  // Two counters on one object show that the event goes to each component, not just to the first
  // one found.
  auto& z1 = zone.add_component<PhysicsTestEventCounter>();
  auto& z2 = zone.add_component<PhysicsTestEventCounter>();
  SceneObject& good = box("Good", {5, 0, 0});
  auto& g = good.add_component<PhysicsTestEventCounter>();
  world.frames(1);
  EXPECT_EQ(z1.triggers, 0);

  // Good now spans x 0 to 1 and overlaps the zone's -0.5 to 0.5. The overlap lasts three frames,
  // but entering counts once. Only the zone is a trigger, and Good is told as well.
  good.transform().set_position({0.5f, 0, 0});
  world.frames(3);
  EXPECT_EQ(z1.triggers, 1);
  EXPECT_EQ(z2.triggers, 1);
  EXPECT_EQ(g.triggers, 1);
  EXPECT_EQ(z1.last_other, "Good");
  EXPECT_EQ(g.last_other, "Zone");

  // Leaving and coming back is a new overlap.
  good.transform().set_position({5, 0, 0});
  world.frames(1);
  good.transform().set_position({0, 0.2f, 0});
  world.frames(1);
  EXPECT_EQ(z1.triggers, 2);
}

TEST_F(PhysicsTest, TwoSolidBoxesRaiseNoTrigger) {
  SceneObject& a = box("A", {0, 0, 0});
  auto& count = a.add_component<PhysicsTestEventCounter>();
  // Spans x 0 to 1, so the boxes do overlap; it is the missing trigger flag that keeps the count
  // at 0.
  box("B", {0.5f, 0, 0});
  world.frames(2);
  EXPECT_EQ(count.triggers, 0);
}

TEST_F(PhysicsTest, DisabledColliderTakesPartInNothingUntilEnabledAgain) {
  SceneObject& zone = box("Zone", {0, 0, 0}, true);
  auto& count = zone.add_component<PhysicsTestEventCounter>();
  SceneObject& good = box("Good", {0.5f, 0, 0});
  auto* collider = good.get_component<BoxCollider>();
  collider->set_enabled(false);
  world.frames(2);
  EXPECT_EQ(count.triggers, 0);
  std::vector<RayHit> hits;
  // The ray runs straight through the box's centre, so only the disabled state can make it miss.
  EXPECT_FALSE(physics().raycast(*collider, {{0.5f, 0, -10}, {0, 0, 1}}, 100, nullptr));

  // Nothing has moved since, so switching the collider on inside an existing overlap counts as
  // entering it.
  collider->set_enabled(true);
  world.frames(1);
  EXPECT_EQ(count.triggers, 1);
}

TEST_F(PhysicsTest, FieldsSetInTheFrameOfAddingAreUsed) {
  SceneObject& zone = world.object("Zone");
  auto& count = zone.add_component<PhysicsTestEventCounter>();
  auto& c = zone.add_component<BoxCollider>();
  c.isTrigger = true;  // after adding, as a drop zone does
  // Widens the zone to x -2 to 2, which reaches Good at 1 to 2. The default box would end at 0.5
  // and miss it, so the count shows that the new size was used.
  c.size = {4, 4, 1};
  box("Good", {1.5f, 0, 0});
  world.frames(1);
  EXPECT_EQ(count.triggers, 1);
}

// The order of adding matters: the remover sits before the counter on the zone and gets the event
// first. After the removal, neither the later component nor the other object hears of the pair.
TEST_F(PhysicsTest, AHandlerThatRemovesItsColliderEndsTheEventForThatPair) {
  SceneObject& zone = box("Zone", {0, 0, 0}, true);
  zone.add_component<PhysicsTestRemovesOwnCollider>();
  auto& after = zone.add_component<PhysicsTestEventCounter>();
  SceneObject& good = box("Good", {0.5f, 0, 0});
  auto& other_side = good.add_component<PhysicsTestEventCounter>();
  world.frames(2);
  EXPECT_EQ(after.triggers, 0);
  EXPECT_EQ(other_side.triggers, 0);
  EXPECT_EQ(zone.get_component<BoxCollider>(), nullptr);
}

TEST_F(PhysicsTest, ChildCollidersFollowAMovedParentWithItsScale) {
  SceneObject& parent = world.object("Parent");
  parent.transform().set_position({10, 0, 0});
  SceneObject& child = world.object("Child", &parent);
  auto& c = child.add_component<BoxCollider>();
  c.isTrigger = true;
  auto& count = child.add_component<PhysicsTestEventCounter>();
  box("Good", {0, 0, 0});
  world.frames(1);
  EXPECT_EQ(count.triggers, 0);

  // Moving alone would leave the child's box at x 1.5 to 2.5, clear of Good. With the scale it
  // starts at 0.5, exactly where Good ends, so touching faces count as an overlap.
  parent.transform().set_position({2, 0, 0});
  parent.transform().set_local_scale({3, 1, 1});  // the child's box now spans x 0.5 .. 3.5
  world.frames(1);
  EXPECT_EQ(count.triggers, 1);
}

TEST_F(PhysicsTest, RaysFindTheNearestBoxFirstAndRespectTheirLength) {
  // Back is created first, so Front can't lead the hits merely by order of creation.
  SceneObject& back = box("Back", {0, 0, 5});
  box("Front", {0, 0, 0});
  std::vector<RayHit> hits;
  Ray ray{{0, 0, -10}, {0, 0, 1}};
  ASSERT_TRUE(physics().raycast_all(ray, 100, hits));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(physics().collider_of(hits[0])->object().name(), "Front");
  // From z -10 to Front's near face at -0.5.
  EXPECT_NEAR(hits[0].distance, 9.5f, 1e-4);

  RayHit hit;
  auto& back_collider = *back.get_component<BoxCollider>();
  // Back's near face is at z 4.5, 14.5 away: a length of 15 reaches it and 14 falls short.
  EXPECT_TRUE(physics().raycast(back_collider, ray, 15, &hit));
  EXPECT_NEAR(hit.distance, 14.5f, 1e-4);
  EXPECT_FALSE(physics().raycast(back_collider, ray, 14, &hit));
}

TEST_F(PhysicsTest, RotationAboutZTurnsTheBox) {
  SceneObject& bar = world.object("Bar");
  bar.add_component<BoxCollider>().size = {4, 0.2f, 1};
  // Passes at y 1.5, above a bar that reaches only from -0.1 to 0.1. Turned by 90 degrees, the bar
  // spans y -2 to 2 and the same ray hits, with no frame run in between.
  Ray ray{{0, 1.5f, -10}, {0, 0, 1}};
  auto& c = *bar.get_component<BoxCollider>();
  EXPECT_FALSE(physics().raycast(c, ray, 100, nullptr));
  bar.transform().set_local_euler_angles({0, 0, 90});
  EXPECT_TRUE(physics().raycast(c, ray, 100, nullptr));
}

TEST_F(PhysicsTest, PointAndAreaQueriesHonourLayers) {
  SceneObject& a = world.object("A");
  auto& box2d = a.add_component<BoxCollider2D>();
  box2d.layer = 3;
  SceneObject& b = world.object("B");
  b.transform().set_position({3, 0, 0});
  b.add_component<CircleCollider2D>().radius = 1;

  EXPECT_EQ(physics().overlap_point({0.2f, 0.2f}), &box2d);
  // The mask has one bit per layer: 1u << 3 picks layer 3, while 1u picks layer 0, where B is by
  // default.
  EXPECT_EQ(physics().overlap_point({0.2f, 0.2f}, 1u << 3), &box2d);
  EXPECT_EQ(physics().overlap_point({0.2f, 0.2f}, 1u), nullptr);
  EXPECT_EQ(physics().overlap_point({3.9f, 0}, 1u)->object().name(), "B");
  // B's circle spans x 2 to 4, so this area catches its left edge. The next one ends at 1.9 and
  // lies above both shapes.
  EXPECT_EQ(physics().overlap_area({1.8f, -1}, {2.2f, 1}), b.get_component<Collider2D>());
  EXPECT_EQ(physics().overlap_area({0.6f, 2}, {1.9f, 3}), nullptr);
  EXPECT_EQ(box2d.bounds_extents(), (Vec2{0.5f, 0.5f}));
}

TEST_F(PhysicsTest, TwoSolid2DCollidersBeginACollisionOnce) {
  SceneObject& a = world.object("A");
  a.add_component<BoxCollider2D>();
  auto& count = a.add_component<PhysicsTestEventCounter>();
  SceneObject& b = world.object("B");
  b.transform().set_position({4, 0, 0});
  b.add_component<CircleCollider2D>();
  world.frames(1);
  // Brings the circle into the box. Solid 2D pairs report a collision, not a trigger, and again
  // once over three frames.
  b.transform().set_position({0.8f, 0, 0});
  world.frames(3);
  EXPECT_EQ(count.collisions, 1);
  EXPECT_EQ(count.last_other, "B");
  EXPECT_EQ(count.triggers, 0);
}

TEST_F(PhysicsTest, ABadSizeIsReportedAndLeftOut) {
  SceneObject& o = world.object("Broken");
  o.add_component<BoxCollider>().size = {-1, 1, 1};
  world.frames(1);
  // Rebuilds the refused shape, with half extents of half the size, so -1 becomes -0.5. The
  // expected reason then comes from validate_shape itself instead of a copied text.
  ShapeDef refused;
  refused.kind = ShapeKind::box3d;
  refused.half_extents = {-0.5f, 0.5f, 0.5f};
  ASSERT_FALSE(world.log_lines().empty());
  EXPECT_EQ(world.log_lines().back(),
            "collider 'Broken' / BoxCollider is left out of physics: " + validate_shape(refused));
  EXPECT_EQ(physics().collider_count(), 0u);
}

TEST_F(PhysicsTest, DestroyedObjectsLeaveTheWorld) {
  SceneObject& o = box("Gone", {0, 0, 0});
  world.frames(1);
  EXPECT_EQ(physics().collider_count(), 1u);
  world.engine().destroy(o);
  // No frame has run since destroy, so the collider must leave at once, not at the next step.
  EXPECT_EQ(physics().collider_count(), 0u);
}

TEST_F(PhysicsTest, SceneFilesFillColliderFields) {
  auto result = world.load_text(R"({"objects": [
    {"name": "Zone", "components": [
      {"type": "BoxCollider", "size": [2, 3, 0.5], "center": [1, 0, 0], "isTrigger": true}]},
    {"name": "Pad", "components": [
      {"type": "BoxCollider2D", "size": [2, 2], "offset": [0, 1], "layer": 2},
      {"type": "CircleCollider2D", "radius": 0.25, "offset": [5, 0], "isTrigger": true}]}
  ]})");
  ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors[0]);
  auto* box = world.get("Zone").get_component<BoxCollider>();
  EXPECT_TRUE(box->isTrigger);
  EXPECT_EQ(box->size, (Vec3{2, 3, 0.5f}));
  EXPECT_EQ(box->center, (Vec3{1, 0, 0}));
  // The offset lifts the 2 by 2 box to y 0 to 2, so the point at 1.9 is inside; without it the box
  // would end at 1. The mask checks the layer read from the file.
  EXPECT_EQ(physics().overlap_point({0, 1.9f}, 1u << 2)->object().name(), "Pad");
  EXPECT_TRUE(world.get("Pad").get_component<CircleCollider2D>()->isTrigger);
}

}  // namespace
}  // namespace bw::test
