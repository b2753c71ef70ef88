// Fluent tweens: moves along all or one axis, jumps, fills and fades; default ease, snapping,
// zero durations, replacement of a running tween of the same property, ends with the target.
#include "platform/fluent.h"

#include <gtest/gtest.h>

#include "platform/render.h"
#include "support/test_world.h"

namespace bw::test {
namespace {

// Each test gets a new world and with it a new tween service, so active_count starts from zero.
// Frames last 1/60 second: frames(30) is half of a one-second tween.
class FluentTest : public ::testing::Test {
 protected:
  FluentTweens& fluent() { return world.engine().service<FluentTweens>(); }
  TestWorld world;
};

// Written out here so that the expected values do not depend on the ease code under test. Half the
// time gives 1 - 0.25 = 0.75 of the way.
float out_quad(float t) { return 1 - (1 - t) * (1 - t); }

TEST_F(FluentTest, MoveReachesTheWorldPointWithTheDefaultEaseOutQuad) {
  SceneObject& o = world.object("o");
  fluent().move(o, {4, -4, 2}, 1);
  world.frames(30);
  // At 0.75 of the way x is 3 and y is -3. The final position is then compared exactly, as the
  // last step must set the target itself and leave no rounding behind.
  float e = out_quad(0.5f);
  EXPECT_NEAR(o.transform().position().x, 4 * e, 1e-4f);
  EXPECT_NEAR(o.transform().position().y, -4 * e, 1e-4f);
  world.frames(30);
  EXPECT_EQ(o.transform().position(), (Vec3{4, -4, 2}));
  EXPECT_EQ(fluent().active_count(), 0u);
}

TEST_F(FluentTest, SetEaseChangesTheCurve) {
  SceneObject& o = world.object("o");
  // The ease is set through the handle before the first frame runs. After a quarter of the time
  // linear gives 2 * 0.25 = 0.5, where the default curve would give 0.875.
  fluent().move_x(o, 2, 1).set_ease(EaseType::linear);
  world.frames(15);
  EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-4f);
}

TEST_F(FluentTest, OneAxisMovesLeaveTheOtherAxesToOthers) {
  SceneObject& o = world.object("o");
  o.transform().set_position({1, 2, 3});
  fluent().move_x(o, 5, 0.5f);
  fluent().move_y(o, -2, 0.5f);
  world.frames(10);
  // Plays the part of other code that writes z while both tweens run. A tween that stored the
  // whole position at its start and wrote it back would undo the 9.
  o.transform().set_position({o.transform().position().x, o.transform().position().y, 9});
  world.frames(20);
  EXPECT_EQ(o.transform().position(), (Vec3{5, -2, 9}));
}

TEST_F(FluentTest, LocalAxisMovesWorkInTheParentsSpace) {
  SceneObject& parent = world.object("parent");
  parent.transform().set_position({100, 0, 0});
  SceneObject& belt = world.object("belt", &parent);
  belt.transform().set_local_position({-3, 1, 0});
  // Local x runs from -3 to 0, which in the world is 97 to 100. Taking the target as a world
  // coordinate would leave the belt at local x -100.
  fluent().move_local_x(belt, 0, 2);
  world.seconds(2);
  EXPECT_EQ(belt.transform().local_position(), (Vec3{0, 1, 0}));
  EXPECT_EQ(belt.transform().position(), (Vec3{100, 1, 0}));
  fluent().move_local_y(belt, 75, 1);
  fluent().move_local_z(belt, 2, 1);
  world.seconds(1);
  EXPECT_EQ(belt.transform().local_position(), (Vec3{0, 75, 2}));
}

TEST_F(FluentTest, ZeroDurationAppliesAtOnce) {
  SceneObject& o = world.object("o");
  // The value is set inside the call, with no frame in between, and the returned handle is already
  // inactive.
  FluentHandle h = fluent().move(o, {7, 7, 7}, 0);
  EXPECT_EQ(o.transform().position(), (Vec3{7, 7, 7}));
  EXPECT_FALSE(h.active());
  SceneObject& img_object = world.object("img");
  UIImage& image = img_object.add_component<UIImage>();
  fluent().fill(image, 0.25f, 0);
  EXPECT_EQ(image.fill_amount(), 0.25f);
}

TEST_F(FluentTest, ASecondTweenOfTheSamePropertyReplacesTheFirstWhereItIs) {
  SceneObject& o = world.object("o");
  FluentHandle first = fluent().move_x(o, 10, 1);
  first.set_ease(EaseType::linear);
  world.frames(30);
  // A move of the whole position includes x, so it ends the running move_x. It starts from the 5
  // reached so far, not from the old start or the old target, so nothing jumps.
  FluentHandle second = fluent().move(o, {0, 0, 0}, 1);
  second.set_ease(EaseType::linear);
  EXPECT_FALSE(first.active());
  EXPECT_TRUE(second.active());
  world.frames(30);
  EXPECT_NEAR(o.transform().position().x, 2.5f, 1e-4f);  // halfway from 5 back to 0
  world.frames(30);
  EXPECT_EQ(o.transform().position(), (Vec3{}));
}

TEST_F(FluentTest, DifferentPropertiesDoNotReplaceEachOther) {
  SceneObject& o = world.object("o");
  SpriteRenderer& sprite = o.add_component<SpriteRenderer>();
  UIImage& image = o.add_component<UIImage>();
  image.set_fill_amount(0);
  // World x and local y are separate axes of one transform, so neither replaces the other. The
  // object has no parent, which is why both results can be read from the world position.
  FluentHandle x = fluent().move_x(o, 1, 1);
  FluentHandle y = fluent().move_local_y(o, 1, 1);
  FluentHandle a = fluent().fade(sprite, 0, 1);
  FluentHandle f = fluent().fill(image, 1, 1);
  EXPECT_TRUE(x.active() && y.active() && a.active() && f.active());
  EXPECT_EQ(fluent().active_count(), 4u);
  world.seconds(1);
  EXPECT_EQ(o.transform().position(), (Vec3{1, 1, 0}));
  EXPECT_EQ(sprite.color.a, 0.0f);
  EXPECT_EQ(image.fill_amount(), 1.0f);
}

TEST_F(FluentTest, SnappingRoundsTheMovedAxes) {
  SceneObject& o = world.object("o");
  fluent().move_x(o, 10, 1, true).set_ease(EaseType::linear);
  // 10 * 20 / 60 is 3.33, rounded to 3. Rounding affects only what is written: progress still
  // follows time, and the end is reached exactly.
  world.frames(20);
  EXPECT_EQ(o.transform().position().x, 3.0f);  // 3.33 rounded
  world.frames(40);
  EXPECT_EQ(o.transform().position().x, 10.0f);
}

TEST_F(FluentTest, JumpHopsAndLandsOnTheTarget) {
  SceneObject& o = world.object("o");
  // Height 1, two hops, one second in all. Each hop takes 30 frames, so the peaks fall at frames
  // 15 and 45, while x goes on evenly: 4 * 0.25 = 1 at the first peak.
  fluent().jump(o, {4, 0, 0}, 1, 2, 1).set_ease(EaseType::linear);
  world.frames(15);  // top of the first hop
  EXPECT_NEAR(o.transform().position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(o.transform().position().y, 1.0f, 1e-4f);
  world.frames(15);  // between the hops: on the ground
  EXPECT_NEAR(o.transform().position().y, 0.0f, 1e-4f);
  world.frames(15);
  EXPECT_NEAR(o.transform().position().y, 1.0f, 1e-4f);
  world.frames(15);
  EXPECT_EQ(o.transform().position(), (Vec3{4, 0, 0}));
}

TEST_F(FluentTest, FillAndFadeRunToTheirValues) {
  SceneObject& o = world.object("o");
  UIImage& image = o.add_component<UIImage>();
  image.set_fill_amount(0);
  SpriteRenderer& sprite = o.add_component<SpriteRenderer>();
  // Red, green and blue differ from each other and from the target, so a fade that touched more
  // than the alpha would show.
  sprite.color = {0.5f, 0.2f, 0.1f, 1};
  fluent().fill(image, 1, 2).set_ease(EaseType::linear);
  fluent().fade(sprite, 0, 2).set_ease(EaseType::linear);
  world.seconds(1);
  EXPECT_NEAR(image.fill_amount(), 0.5f, 1e-4f);
  EXPECT_NEAR(sprite.color.a, 0.5f, 1e-4f);
  EXPECT_EQ(sprite.color.r, 0.5f);  // only the opacity changes
  world.seconds(1);
  EXPECT_EQ(image.fill_amount(), 1.0f);
  EXPECT_EQ(sprite.color.a, 0.0f);
}

TEST_F(FluentTest, KillStopsWhereItIs) {
  SceneObject& o = world.object("o");
  FluentHandle h = fluent().move_x(o, 1, 1).set_ease(EaseType::linear);
  world.frames(30);
  // Killing leaves the object at 0.5 and does not complete the move to 1; the 60 further frames
  // would reveal a tween that was still running.
  h.kill();
  h.kill();  // harmless twice
  world.frames(60);
  EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-4f);
  EXPECT_EQ(fluent().active_count(), 0u);
}

TEST_F(FluentTest, AnOldHandleDoesNotReachANewTweenInItsSlot) {
  SceneObject& o = world.object("o");
  FluentHandle old = fluent().move_x(o, 1, 0.1f);
  // The first tween lasts 0.1 seconds and is over by now, so its slot may be taken by the next
  // one. The stale handle must recognise that and do nothing.
  world.seconds(0.2);
  FluentHandle fresh = fluent().move_x(o, 5, 1);
  old.kill();
  EXPECT_TRUE(fresh.active());
}

TEST_F(FluentTest, EndsQuietlyWithItsObjectOrComponent) {
  SceneObject& a = world.object("a");
  SceneObject& b = world.object("b");
  SpriteRenderer& sprite = b.add_component<SpriteRenderer>();
  fluent().move(a, {1, 1, 1}, 1);
  fluent().fade(sprite, 0, 1);
  fluent().move_x(b, 3, 1);
  world.frames(10);
  world.engine().destroy(a);
  // Only the fade belongs to the component. The move belongs to object b, which lives on, so one
  // of the three tweens is left.
  b.remove_component(sprite);
  // The count is read after a further frame, in which the service can notice that its targets are
  // gone.
  world.frames(1);
  EXPECT_EQ(fluent().active_count(), 1u);
  EXPECT_TRUE(fluent().running(b));
  world.seconds(1);
  EXPECT_EQ(b.transform().position().x, 3.0f);
}

TEST_F(FluentTest, AnInactiveObjectHoldsItsTweens) {
  SceneObject& o = world.object("o");
  fluent().move_x(o, 1, 1).set_ease(EaseType::linear);
  world.frames(30);
  o.set_active(false);
  // Time spent inactive does not count: 30 + 15 active frames of 60 give 0.75. Had the clock run
  // on, the move would have finished at 1.
  world.frames(60);
  o.set_active(true);
  world.frames(15);
  EXPECT_NEAR(o.transform().position().x, 0.75f, 1e-4f);
}

TEST_F(FluentTest, NonFiniteTargetsAreRefused) {
  SceneObject& o = world.object("o");
  // The captured log is reached through the class and not through this world, so older entries
  // could upset the count of exactly one error.
  Log::clear_captured();
  FluentHandle h = fluent().move_x(o, std::nanf(""), 1);
  EXPECT_FALSE(h.active());
  ASSERT_EQ(Log::captured().size(), 1u);
  EXPECT_EQ(Log::captured()[0].level, LogLevel::error);
  // Frames are run to show that no NaN reaches the transform later either.
  world.frames(2);
  EXPECT_EQ(o.transform().position(), (Vec3{}));
}

}  // namespace
}  // namespace bw::test
