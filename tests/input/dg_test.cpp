/*
 * Drags objects with a simulated pointer and checks where they are while held and after the
 * release. The fixture builds a camera and bare sprites that carry the component under test; each
 * test then presses, moves and releases, running frames in between because the components react as
 * frames pass. The dg and dg2 objects go back to their start on release, while a marker keeps the
 * place it was dragged to. The last test needs no pointer and drives the marker by activation and
 * a 2D collision.
 */
#include "input/dg.h"

#include <gtest/gtest.h>

#include "input/marker_script_f.h"
#include "platform/physics.h"
#include "platform/tween.h"
#include "support/test_world.h"

namespace bw::test {
namespace {

class DgTest : public ::testing::Test {
 protected:
  DgTest() { world.camera(); }

  // The position and the renderer are set before T is added, so T finds both in place. 6 is the
  // resting order that must be back after a release.
  template <class T>
  T& thing(std::string name, Vec3 at) {
    SceneObject& o = world.object(std::move(name));
    o.transform().set_position(at);
    o.add_component<SpriteRenderer>().sortingOrder = 6;
    return o.add_component<T>();
  }
  Vec3 at(const Component& c) { return c.transform().position(); }
  int order(const Component& c) { return c.object().get_component<SpriteRenderer>()->sortingOrder; }

  TestWorld world;
};

TEST_F(DgTest, APressAndReleaseWithoutMovementChangesNothing) {
  dg& d = thing<dg>("Bunny", {1, 2, 0});
  EXPECT_NE(d.object().get_component<BoxCollider>(), nullptr);
  world.frames(1);
  world.tap({1.2f, 2});
  EXPECT_EQ(at(d), (Vec3{1, 2, 0}));
  EXPECT_EQ(order(d), 6);
}

TEST_F(DgTest, WhileHeldItFollowsInFrontAndReleaseRestoresPlaceAndOrder) {
  dg& d = thing<dg>("Bunny", {1, 2, 0});
  world.frames(1);
  world.press({1.2f, 2});
  world.frames(1);
  EXPECT_EQ(order(d), 50);
  // The press was 0.2 to the right of the centre and that offset is kept: the pointer at -1.8 puts
  // the object at -2.
  world.move({-1.8f, 0});
  world.frames(1);
  EXPECT_NEAR(at(d).x, -2, 1e-5);
  EXPECT_NEAR(at(d).y, 0, 1e-5);
  EXPECT_EQ(at(d).z, -1);
  world.release();
  world.frames(1);
  EXPECT_EQ(at(d), (Vec3{1, 2, 0}));
  EXPECT_EQ(order(d), 6);
}

TEST_F(DgTest, ATweenStandsStillWhileHeldAndGoesOnAfterRelease) {
  dg& d = thing<dg>("Bunny", {0, 0, 0});
  world.frames(1);
  // The way up covers 4 units in 1 s, so 6 frames of 1/60 s give about 0.4, above the 0.2 asked
  // for. The whole test takes far less than a second of frames, so the tween is still rising at
  // the end and y can be compared with a plain "greater than".
  move_to(d.object(), {0, 4, 0}, 1, EaseType::linear, LoopType::pingPong);
  world.frames(6);
  ASSERT_GT(at(d).y, 0.2f);  // the bob runs
  world.press(xy(at(d)));
  world.frames(2);
  Vec3 held = at(d);
  world.frames(10);
  EXPECT_EQ(at(d), held);
  world.release();
  world.frames(1);
  float after_release = at(d).y;
  world.frames(6);
  EXPECT_GT(at(d).y, after_release + 0.2f);
  EXPECT_EQ(at(d).z, 0);
}

// The first pointer point equals the start, so there is no grab offset and held_at can be read
// directly as a pointer point.
struct RegionCase {
  const char* name;
  Vec3 start;
  std::vector<Vec2> pointer;  // pressed at the first point, then moved through the rest
  Vec2 held_at;               // where the thing is before the release
};

class Dg2Region : public DgTest, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(Dg2Region, FollowsOnlyFromInsideTheRegion) {
  const RegionCase& c = GetParam();
  dg2& d = thing<dg2>("Egg", c.start);
  int moves = 0;
  // The callback writes to moves by reference, so moves is declared first and outlives the
  // subscription.
  Subscription moved = d.move_list().subscribe([&] { ++moves; });
  world.frames(1);
  world.press(c.pointer[0]);
  world.frames(1);
  for (size_t i = 1; i < c.pointer.size(); ++i) {
    world.move(c.pointer[i]);
    world.frames(1);
  }
  EXPECT_NEAR(at(d).x, c.held_at.x, 1e-5);
  EXPECT_NEAR(at(d).y, c.held_at.y, 1e-5);
  // The press itself raises nothing: three points give 2, even in the case where the object never
  // moves.
  EXPECT_EQ(moves, static_cast<int>(c.pointer.size()) - 1);  // raised in every drag step
  world.release();
  world.frames(1);
  EXPECT_EQ(at(d), c.start);
  EXPECT_EQ(order(d), 6);
}

// What counts is where the object is before a step, not where the pointer goes. From (0.5, -1) a
// step to (-0.5, -1) is still followed; from there the object is outside and stays, even when the
// pointer returns to (1, -1). A height of 0 is already outside.
INSTANTIATE_TEST_SUITE_P(
    Dg2, Dg2Region,
    ::testing::Values(
        RegionCase{"OutsideNeverMoves", {-1, -1, 0}, {{-1, -1}, {1, -2}, {2, -3}}, {-1, -1}},
        RegionCase{"InsideFollows", {0.5f, -1, 0}, {{0.5f, -1}, {1, -2}, {2, -3}}, {2, -3}},
        RegionCase{"OneStepCarriesItOutThenItStays",
                   {0.5f, -1, 0},
                   {{0.5f, -1}, {-0.5f, -1}, {-2, -3}, {1, -1}},
                   {-0.5f, -1}},
        RegionCase{
            "AboveTheEdgeStays", {0.5f, -1, 0}, {{0.5f, -1}, {0.5f, 0}, {1, -2}}, {0.5f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

class MarkerTest : public DgTest {
 protected:
  Marker_Script_f& marker(std::string name, Vec3 at_point) {
    Marker_Script_f& m = thing<Marker_Script_f>(std::move(name), at_point);
    m.object().add_component<BoxCollider>();
    return m;
  }
};

TEST_F(MarkerTest, AnUnnamedMarkerMovesOnlyRightAndStopsForGoodAt2_22) {
  Marker_Script_f& m = marker("", {0, 1, 0});
  auto& sound = m.object().add_component<AudioSource>();
  sound.clip = AudioClip::named("scrape");
  // The object is held by its own reference because the marker component is removed near the end,
  // after which m must not be used.
  SceneObject& o = m.object();
  world.frames(1);
  world.drag({0, 1}, {-2, 1});
  EXPECT_EQ(o.transform().position(), (Vec3{0, 1, 0}));
  EXPECT_GT(world.sounds(""), 0);
  EXPECT_FALSE(sound.is_playing());  // stopped on release

  world.drag({0, 1}, {1.5f, 3});  // keeps its height
  EXPECT_NEAR(o.transform().position().x, 1.5f, 1e-5);
  EXPECT_EQ(o.transform().position().y, 1);
  ASSERT_NE(o.get_component<Marker_Script_f>(), nullptr);

  world.drag({1.5f, 1}, {4, 1});
  EXPECT_NEAR(o.transform().position().x, 2.22f, 1e-5);
  EXPECT_EQ(o.get_component<Marker_Script_f>(), nullptr);
  world.drag({2.22f, 1}, {3.5f, 1});
  EXPECT_NEAR(o.transform().position().x, 2.22f, 1e-5);
}

TEST_F(MarkerTest, ANamedMarkerNeverMoves) {
  Marker_Script_f& m = marker("Marker1", {0, 1, 0});
  world.frames(1);
  // The same pull to the right would move an unnamed marker, as 2 is below its stop at 2.22; the
  // name alone makes the difference.
  world.drag({0, 1}, {2, 1});
  EXPECT_EQ(at(m), (Vec3{0, 1, 0}));
}

TEST_F(MarkerTest, BecomingActiveShowsThePacketsAndACollisionSwapsTheIcon) {
  SceneObject& current = world.object("Current");
  SceneObject& next = world.object("Next");
  current.set_active(false);
  next.set_active(false);
  SceneObject& icon = world.object("Icon");
  auto& icon_renderer = icon.add_component<SpriteRenderer>();
  SceneObject& picture = world.object("Picture");
  auto& picture_renderer = picture.add_component<SpriteRenderer>();
  picture_renderer.set_enabled(false);

  SceneObject& o = world.object("Marker1");
  // Inactive while the component is added and its references are filled in, so that they are set
  // when activation uses them. The packets are checked with no frame in between: they must show at
  // once.
  o.set_active(false);
  auto& m = o.add_component<Marker_Script_f>();
  m.Current_Packet = current.ref();
  m.Next_Packet = next.ref();
  m.Marker_icon = icon.ref();
  m.Marker = picture.ref();
  o.add_component<BoxCollider2D>();
  o.set_active(true);
  EXPECT_TRUE(m.enablescr);
  EXPECT_TRUE(current.active_self());
  EXPECT_TRUE(next.active_self());

  SceneObject& body = world.object("Body");
  // Starts out of reach, so the first frame shows that activation alone leaves the icon visible;
  // the swap comes only once the body is moved to 0.5.
  body.transform().set_position({5, 0, 0});
  body.add_component<CircleCollider2D>();
  world.frames(1);
  EXPECT_TRUE(icon_renderer.enabled());
  body.transform().set_position({0.5f, 0, 0});
  world.frames(1);
  EXPECT_FALSE(icon_renderer.enabled());
  EXPECT_TRUE(picture_renderer.enabled());
}

}  // namespace
}  // namespace bw::test
