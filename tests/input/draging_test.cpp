/*
 * Drives a draggable component and its touch helpers with simulated fingers in a small test world,
 * checking the result after each batch of frames. A test builds its objects, sets their fields and
 * then runs one frame, so that start-up sees the finished setup. Touches are queued in world units
 * and take effect when the next frame runs, which is why a frame call stands between each gesture
 * and its checks. The helper tests share the fixture but call the functions directly; some results
 * persist between calls, so the order of those calls matters.
 */
#include "input/draging.h"

#include <gtest/gtest.h>

#include "common/session.h"
#include "input/utility.h"
#include "platform/physics.h"
#include "support/test_world.h"

namespace bw::test {
namespace {

class DragingTest : public ::testing::Test {
 protected:
  // The world member is already constructed when this body runs, although it is declared further
  // down.
  DragingTest() { world.camera(); }

  // The sorting order of 2 is the resting value that later checks compare against. Fields set on
  // the returned component still count as initial ones, provided no frame has run yet.
  Draging& thing(std::string name, Vec3 at) {
    SceneObject& o = world.object(std::move(name));
    o.transform().set_position(at);
    o.add_component<BoxCollider2D>();
    o.add_component<SpriteRenderer>().sortingOrder = 2;
    return o.add_component<Draging>();
  }

  Vec3 at(const Component& c) { return c.transform().position(); }

  TestWorld world;
};

TEST_F(DragingTest, APickUpLiftsAtOnceFollowsTheFingerAndSpringsBackWhenItEnds) {
  Draging& d = thing("Egg", {1, 1, 3});
  d.moveAway = 0.5f;
  SceneObject& off = world.object("ClickOff");
  SceneObject& on = world.object("ClickOn");
  // Starts inactive because the two objects trade places: the pick-up shows this one and hides the
  // other, and the release reverses it.
  on.set_active(false);
  d.clickOff = off.ref();
  d.clickOn = on.ref();
  d.changeSorting = true;
  d.sortingLayer = 40;
  d.spriteToChange = {Sprite::named("egg_rest"), Sprite::named("egg_held")};
  auto* renderer = d.object().get_component<SpriteRenderer>();
  world.frames(1);

  world.touch_begin(0, {1.2f, 1.2f});
  world.frames(1);
  EXPECT_TRUE(d.check);
  EXPECT_NEAR(at(d).y, 1.5f, 1e-5);  // lifted in the pick-up frame, the finger still
  EXPECT_NEAR(at(d).x, 1, 1e-5);
  EXPECT_FALSE(off.active_self());
  EXPECT_TRUE(on.active_self());
  EXPECT_EQ(renderer->sortingOrder, 40);
  EXPECT_EQ(renderer->sprite.name(), "egg_held");

  world.touch_move(0, {-2.2f, 0.2f});
  world.frames(1);
  // The finger moved by (-3.4, -1) from where it landed, so x goes from 1 to -2.4 and y from the
  // lifted 1.5 to 0.5. The grip offset and the lift both survive the drag, and z is untouched.
  EXPECT_NEAR(at(d).x, -2.4f, 1e-5);
  EXPECT_NEAR(at(d).y, 0.5f, 1e-5);
  EXPECT_NEAR(at(d).z, 3, 1e-5);

  world.touch_end(0);
  world.frames(1);
  EXPECT_FALSE(d.check);
  // Compared exactly: the release restores the position from before the pick-up, so neither the
  // lift nor the drag may leave a remainder.
  EXPECT_EQ(at(d), (Vec3{1, 1, 3}));
  EXPECT_TRUE(off.active_self());
  EXPECT_FALSE(on.active_self());
  EXPECT_EQ(renderer->sortingOrder, 2);
  EXPECT_EQ(renderer->sprite.name(), "egg_rest");
}

TEST_F(DragingTest, WithoutSpritesToChangeTheSpriteStays) {
  Draging& d = thing("Egg", {0, 0, 0});
  auto* renderer = d.object().get_component<SpriteRenderer>();
  renderer->sprite = Sprite::named("egg");
  world.frames(1);
  world.touch_begin(0, {0, 0});
  world.frames(2);
  world.touch_end(0);
  world.frames(1);
  EXPECT_EQ(renderer->sprite.name(), "egg");
  EXPECT_EQ(renderer->sortingOrder, 2);  // changeSorting off
}

TEST_F(DragingTest, ATwoFingerTapIsIgnored) {
  Draging& d = thing("Egg", {0, 0, 0});
  world.frames(1);
  world.touch_begin(0, {0, 0});
  world.touch_begin(1, {3, 3});
  world.frames(1);
  EXPECT_FALSE(d.check);

  // Both fingers leave first, so the second half starts with an empty screen and tests fingers
  // that land in different frames.
  world.touch_end(0);
  world.touch_end(1);
  world.frames(2);
  world.touch_begin(0, {3, 3});  // one finger already down elsewhere
  world.frames(1);
  world.touch_begin(1, {0, 0});
  world.frames(1);
  EXPECT_FALSE(d.check);
  EXPECT_EQ(at(d), (Vec3{0, 0, 0}));
}

// Only the frame in which a finger comes down can start a drag; arriving over the collider later,
// still pressed, does not count.
TEST_F(DragingTest, AFingerThatSlidesOntoTheThingDoesNotPickItUp) {
  Draging& d = thing("Egg", {0, 0, 0});
  world.frames(1);
  world.touch_begin(0, {3, 0});
  world.frames(1);
  world.touch_move(0, {0, 0});
  world.frames(2);
  EXPECT_FALSE(d.check);
}

TEST_F(DragingTest, ACancelledTouchKeepsTheThingHeldUntilATouchEnds) {
  Draging& d = thing("Egg", {0, 0, 0});
  world.frames(1);
  world.touch_begin(0, {0, 0});
  world.frames(1);
  world.touch_cancel(0);
  world.frames(2);
  EXPECT_TRUE(d.check);

  // The new finger lands away from the thing yet takes over the drag, because the cancel left it
  // held. The thing goes from (0, 0) to (2, -1), as if the first finger had moved there.
  world.touch_begin(5, {2, -1});  // the next single touch, elsewhere
  world.frames(1);
  EXPECT_TRUE(d.check);
  EXPECT_NEAR(at(d).x, 2, 1e-5);
  EXPECT_NEAR(at(d).y, -1, 1e-5);
  world.touch_end(5);
  world.frames(1);
  EXPECT_FALSE(d.check);
  EXPECT_EQ(at(d), (Vec3{0, 0, 0}));
}

TEST_F(DragingTest, OfTwoOverlappingThingsOnlyTheOneThePointQueryReturnsIsPickedUp) {
  Draging& back = thing("Back", {0, 0, 1});
  Draging& front = thing("Front", {0.3f, 0, 0});  // lower z is in front
  world.frames(1);
  world.touch_begin(0, {0.1f, 0});
  world.frames(1);
  EXPECT_TRUE(front.check);
  EXPECT_FALSE(back.check);
}

// The incomplete sprite list costs only the picture change: the message appears in the first
// frame, and the pick-up still works.
TEST_F(DragingTest, OneHeldSpriteIsReportedAtStart) {
  Draging& d = thing("Egg", {0, 0, 0});
  d.spriteToChange = {Sprite::named("only")};
  world.frames(1);
  EXPECT_EQ(world.log_lines().back(),
            "'Egg' / Draging: spriteToChange needs a sprite at rest and one while held; the held "
            "sprite is not shown");
  world.touch_begin(0, {0, 0});
  world.frames(1);
  EXPECT_TRUE(d.check);
}

// Gives the helper tests their own suite name while keeping the world and its camera.
class UtilityTest : public DragingTest {};

TEST_F(UtilityTest, TheDeltaIsTheSingleTouchsMovementInWorldUnits) {
  world.touch_begin(0, {1, 1});
  world.frames(1);
  EXPECT_EQ(Utility::getDeltaPositionVector2(world.engine()), (Vec2{0, 0}));
  world.touch_move(0, {2, 0.5f});
  world.frames(1);
  Vec2 d = Utility::getDeltaPositionVector2(world.engine());
  EXPECT_NEAR(d.x, 1, 1e-4);
  EXPECT_NEAR(d.y, -0.5f, 1e-4);
  world.frames(1);  // resting
  EXPECT_EQ(Utility::getDeltaPositionVector2(world.engine()), (Vec2{0, 0}));

  // The first finger really moves here, from (2, 0.5) to (3, 3), so the zero comes from the second
  // touch and not from a resting finger.
  world.touch_begin(1, {0, 0});
  world.touch_move(0, {3, 3});
  world.frames(1);
  EXPECT_EQ(Utility::getDeltaPositionVector2(world.engine()), (Vec2{0, 0}));  // two touches
}

TEST_F(UtilityTest, ThePositionIsKeptWhenThereIsNoSingleTouch) {
  EXPECT_EQ(Utility::getPositionVector2(world.engine()), (Vec2{0, 0}));
  world.touch_begin(0, {1.5f, -2});
  world.frames(1);
  Vec2 p = Utility::getPositionVector2(world.engine());
  EXPECT_NEAR(p.x, 1.5f, 1e-4);
  EXPECT_NEAR(p.y, -2, 1e-4);
  world.touch_begin(1, {4, 4});
  world.frames(1);
  // The second finger makes the touch ambiguous, so the last single-touch position is returned,
  // exactly as before. It also outlasts the lifting of both fingers.
  EXPECT_EQ(Utility::getPositionVector2(world.engine()), p);
  EXPECT_FALSE(Utility::isTouched(world.engine()));
  world.touch_end(0);
  world.touch_end(1);
  world.frames(2);
  EXPECT_EQ(Utility::getPositionVector2(world.engine()), p);
}

TEST_F(UtilityTest, TheLayerTapTestLooksOnlyAtTheGivenLayers) {
  SceneObject& o = world.object("Pad");
  auto& c = o.add_component<BoxCollider2D>();
  c.layer = 4;
  world.touch_begin(0, {0, 0});
  world.frames(1);
  EXPECT_TRUE(Utility::isClicked_2Dlayer(c, 1 << 4));
  EXPECT_FALSE(Utility::isClicked_2Dlayer(c, 1 << 3));
  // Read straight after the query that missed, since this status lives in the session and outlasts
  // the call.
  EXPECT_FALSE(session(world.engine()).utility.status);
  EXPECT_TRUE(Utility::isClicked_2D(c));
  world.frames(1);  // no longer the frame the finger came down
  EXPECT_FALSE(Utility::isClicked_2D(c));
}

TEST_F(UtilityTest, TheAreaSearchUsesTheObjectPositionAndTheBoundsHalfSize) {
  SceneObject& probe = world.object("Probe");
  probe.transform().set_position({0, 0, 5});
  auto& box = probe.add_component<BoxCollider2D>();
  box.size = {2, 2};
  box.offset = {10, 0};  // bounds far away; the search stays around the position
  box.layer = 1;
  SceneObject& near = world.object("Near");
  near.transform().set_position({0.8f, 0, 0});
  near.add_component<CircleCollider2D>().radius = 0.1f;
  // The search spans -1 to 1 around the probe's position, and the circle, reaching from 0.7 to
  // 0.9, lies inside. The offset puts the probe's own bounds at 9 to 11 on x, where a search would
  // find nothing near.
  EXPECT_EQ(Utility::getCollider2DFromOverlapArea(box, 1)->object().name(), "Near");
  // Only the probe is on layer 1, and its shifted box lies outside the searched area, so it does
  // not find itself.
  EXPECT_EQ(Utility::getCollider2DFromOverlapArea(box, 1 << 1), nullptr);
}

TEST_F(UtilityTest, AMissingTouchIndexIsReportedAndKeepsTheLastPhase) {
  world.touch_begin(0, {0, 0});
  world.frames(1);
  EXPECT_EQ(Utility::getTouched_Phase2D(world.engine(), 0), TouchPhase::Began);
  // With one touch down, index 1 does not exist; the answer is the phase remembered from the call
  // above, which therefore has to come first.
  EXPECT_EQ(Utility::getTouched_Phase2D(world.engine(), 1), TouchPhase::Began);
  EXPECT_EQ(world.log_lines().back(), "getTouched_Phase2D: no touch number 1 (1 on the screen)");
  world.frames(1);
  EXPECT_EQ(Utility::getTouched_Phase2D(world.engine(), 0), TouchPhase::Stationary);
}

}  // namespace
}  // namespace bw::test
