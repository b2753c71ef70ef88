// Tween requests: values and axes, loops without drift, replace and drop, pause, completion
// calls, local and world, speeds, delays, destroyed and inactive objects.
#include "platform/tween.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/test_world.h"

namespace bw::test {
namespace {

// The frame length that the frame counts in these tests rest on: 60 frames are one second.
constexpr double kStep = 1.0 / 60.0;

// Counts the completion calls it receives.
class TweenTestPassCounter : public Component {
 public:
  BW_CLASS(TweenTestPassCounter, Component);
  int passes = 0;
  static void bind(Binder<TweenTestPassCounter>& b) {
    // Requests name their completion call by this string, so it must match the on_complete texts
    // in the tests.
    b.op("OnPass", &TweenTestPassCounter::OnPass);
  }
  void OnPass() { ++passes; }
};

// Destroys its own object when called.
class TweenTestSelfDestroyer : public Component {
 public:
  BW_CLASS(TweenTestSelfDestroyer, Component);
  static void bind(Binder<TweenTestSelfDestroyer>& b) {
    b.op("Vanish", &TweenTestSelfDestroyer::Vanish);
  }
  // Called from within the tween step, so the object goes away while its own request is still
  // being handled.
  void Vanish() { engine().destroy(object()); }
};

// Must run before a test adds one of these components. The fixture calls it for each test, so the
// same classes are added again and again.
void register_test_classes() {
  Registry::global().add<TweenTestPassCounter>();
  Registry::global().add<TweenTestSelfDestroyer>();
}

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() { register_test_classes(); }
  // The service belongs to this test's own engine, so active_count starts at zero in each test.
  Tweens& tweens() { return world.engine().service<Tweens>(); }
  // Fills in only the kind, target, time and loop; the rest stays at its defaults, which means
  // linear ease, no delay, no speed and world space.
  static TweenRequest move(Vec3 to, float time, LoopType loop = LoopType::none) {
    TweenRequest r;
    r.kind = TweenKind::MoveTo;
    r.value = to;
    r.time = time;
    r.loop = loop;
    return r;
  }
  TestWorld world;
};

void expect_near(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// The name table is indexed by the enumeration's value, so a new or moved ease must be changed in
// both places or scene files would select the wrong one.
TEST(TweenNames, SceneDataNamesEveryEaseAndLoopAsTheEnumerationDoes) {
  for (int i = 0; i < kEaseCount; ++i)
    EXPECT_EQ(EnumNames<EaseType>::names[i], ease_name(static_cast<EaseType>(i))) << i;
  EXPECT_EQ(EnumNames<LoopType>::names[static_cast<int>(LoopType::pingPong)], "pingPong");
}

TEST_F(TweenTest, MovesInAStraightLineAndEndsExactlyOnTheTarget) {
  SceneObject& o = world.object("o");
  o.transform().set_position({2, 4, 7});
  tweens().add(o, move({4, 8, 7}, 1));
  world.frames(30);
  // Half of the 60 frames: x is halfway from 2 to 4 and y halfway from 4 to 8.
  expect_near(o.transform().position(), {3, 6, 7});
  EXPECT_TRUE(tweens().running(o));
  world.frames(30);
  // Compared exactly, not within a tolerance: the last step has to land on the target itself and
  // not on a sum of small steps.
  EXPECT_EQ(o.transform().position(), (Vec3{4, 8, 7}));
  EXPECT_FALSE(tweens().running(o));
  EXPECT_EQ(tweens().active_count(), 0u);
}

TEST_F(TweenTest, AxesNotNamedKeepTheirValues) {
  SceneObject& o = world.object("o");
  o.transform().set_position({1, 2, 3});
  // Sets x alone. y and z are not part of the request, which is different from asking for zero.
  TweenRequest r;
  r.x = 5;
  r.time = 0.5f;
  tweens().add(o, r);
  world.frames(15);
  expect_near(o.transform().position(), {3, 2, 3});
  // Axes it does not name are left to others while it runs.
  o.transform().set_position({o.transform().position().x, 9, 9});
  world.frames(15);
  // The 9s were set halfway through. A tween that wrote back the whole position it remembered
  // would have returned y and z to 2 and 3.
  EXPECT_EQ(o.transform().position(), (Vec3{5, 9, 9}));
}

TEST_F(TweenTest, EaseShapesTheProgress) {
  SceneObject& o = world.object("o");
  TweenRequest r = move({1, 0, 0}, 1);
  r.ease = EaseType::easeInQuad;
  tweens().add(o, r);
  world.frames(30);
  // Half of the time squared: 0.5 * 0.5 = 0.25.
  EXPECT_NEAR(o.transform().position().x, 0.25f, 1e-4f);
}

// Time of frame n of a request added before frame 1 is n steps; positions follow that exactly.
TEST_F(TweenTest, LoopRestartsFromTheBeginningWithoutDrift) {
  SceneObject& o = world.object("o");
  TweenTestPassCounter& counter = o.add_component<TweenTestPassCounter>();
  TweenRequest r = move({0.7f, 0, 0}, 0.7f, LoopType::loop);
  r.on_complete = "OnPass";
  tweens().add(o, r);
  // 4213 frames are about 70.217 s. A pass takes 42 frames, so 100 passes end at 70 s and about
  // 0.217 s of the next one has run.
  const int frames = 60 * 70 + 13;  // 100 passes and a bit
  world.frames(frames);
  EXPECT_EQ(counter.passes, 100);
  // Distance and duration are both 0.7, so the object moves one unit a second and its x equals the
  // time within the pass.
  double elapsed = std::fmod(frames * kStep, 0.7);
  EXPECT_NEAR(o.transform().position().x, elapsed, 1e-4);
}

TEST_F(TweenTest, PingPongRunsThereAndBackEveryPassWithoutDrift) {
  SceneObject& o = world.object("o");
  TweenTestPassCounter& counter = o.add_component<TweenTestPassCounter>();
  TweenRequest r = move({1, 0, 0}, 0.5f, LoopType::pingPong);
  r.on_complete = "OnPass";
  tweens().add(o, r);
  for (int pass = 1; pass <= 200; ++pass) {
    // One pass of 0.5 s. Checking after each pass catches drift at the pass where it first
    // appears.
    world.frames(30);
    ASSERT_EQ(counter.passes, pass);
    // Odd passes end at the target, even ones back at the start.
    ASSERT_NEAR(o.transform().position().x, pass % 2 ? 1.0f : 0.0f, 1e-5f) << "pass " << pass;
  }
  // Pass 200 ended at the start, so 15 more frames are half of a forward pass.
  world.frames(15);
  EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-4f);
  EXPECT_TRUE(tweens().running(o));
}

TEST_F(TweenTest, PingPongBackwardPassMirrorsTheEase) {
  SceneObject& o = world.object("o");
  TweenRequest r = move({1, 0, 0}, 1, LoopType::pingPong);
  r.ease = EaseType::easeInQuad;
  tweens().add(o, r);
  world.frames(60 + 15);  // a quarter of the way back: the mirror of t = 0.75
  // Playing the ease afresh on the way back would give 1 - 0.25 * 0.25 = 0.9375 here instead of
  // 0.5625.
  EXPECT_NEAR(o.transform().position().x, 0.75f * 0.75f, 1e-4f);
}

// The second request starts from (5, 0, 0), where the first has got to after 30 of its 60 frames.
// Its own time counts from the moment it was added, so it ends 60 frames later.
TEST_F(TweenTest, ADifferentRequestOfTheSameKindReplacesTheRunningOne) {
  SceneObject& o = world.object("o");
  tweens().add(o, move({10, 0, 0}, 1));
  world.frames(30);
  tweens().add(o, move({5, 5, 0}, 1));
  // The new one starts where the object was when it was issued (x = 5), though the running
  // one, earlier in order, still makes its step in the frame the new one begins.
  world.frames(1);
  // The old request's step alone would put x near 5.17; the new one has to write after it in the
  // same frame.
  EXPECT_NEAR(o.transform().position().x, 5.0f, 1e-4f);
  world.frames(29);
  expect_near(o.transform().position(), {5, 2.5f, 0});
  world.frames(30);
  EXPECT_EQ(o.transform().position(), (Vec3{5, 5, 0}));
  EXPECT_EQ(tweens().active_count(), 0u);
}

// Equal requests are dropped, so code that asks for the same motion again and again doesn't keep
// pushing its end away. Here a replacement would start at x = 3 and be only at 4.5 when the first
// is due to finish.
TEST_F(TweenTest, AnIdenticalRequestIsDroppedAndTheRunningOneGoesOn) {
  SceneObject& o = world.object("o");
  tweens().add(o, move({6, 0, 0}, 1));
  world.frames(30);
  tweens().add(o, move({6, 0, 0}, 1));
  world.frames(1);
  EXPECT_EQ(tweens().active_count(), 1u);
  world.frames(29);
  EXPECT_EQ(o.transform().position(), (Vec3{6, 0, 0}));  // on time, not restarted
  EXPECT_FALSE(tweens().running(o));
}

// Replacing goes by kind, so a move and a scale on one object both run to their ends.
TEST_F(TweenTest, RequestsOfDifferentKindsRunSideBySide) {
  SceneObject& o = world.object("o");
  tweens().add(o, move({2, 0, 0}, 1));
  TweenRequest s;
  s.kind = TweenKind::ScaleTo;
  s.value = Vec3{3, 3, 3};
  s.time = 1;
  tweens().add(o, s);
  world.frames(60);
  EXPECT_EQ(o.transform().position(), (Vec3{2, 0, 0}));
  EXPECT_EQ(o.transform().local_scale(), (Vec3{3, 3, 3}));
}

TEST_F(TweenTest, OfTwoRequestsBeginningInOneFrameTheNewerWinsAndTheOlderLeavesNoTrace) {
  SceneObject& o = world.object("o");
  tweens().add(o, move({60, 0, 0}, 1));
  tweens().add(o, move({0, 60, 0}, 1));
  world.frames(1);
  // Shows that the older request made no step at all: one step of it would have left x at 1.
  expect_near(o.transform().position(), {0, 1, 0});
  EXPECT_EQ(tweens().active_count(), 1u);
}

// Adding the request does not end the running one, because the takeover happens when the delay is
// over. Here the delay lasts exactly as long as the first motion.
TEST_F(TweenTest, ADelayedRequestTakesOverOnlyWhenItsMotionBegins) {
  SceneObject& o = world.object("o");
  tweens().add(o, move({4, 0, 0}, 1));
  TweenRequest later = move({4, 4, 0}, 1);
  later.delay = 1;
  later.ease = EaseType::easeInBounce;
  tweens().add(o, later);
  world.frames(60);
  // The later request is at the very start of its motion here, so y must not have moved yet.
  expect_near(o.transform().position(), {4, 0, 0}, 1e-6f);  // the first finished undisturbed
  world.frames(60);
  EXPECT_EQ(o.transform().position(), (Vec3{4, 4, 0}));
}

// A second object with its own request shows that the pause is kept per object and does not stop
// the whole service.
TEST_F(TweenTest, PauseHoldsEveryRequestOnTheObjectAndResumeGoesOnFromThere) {
  SceneObject& o = world.object("o");
  SceneObject& other = world.object("other");
  tweens().add(o, move({1, 0, 0}, 1));
  TweenRequest s;
  s.kind = TweenKind::ScaleTo;
  s.value = Vec3{2, 2, 2};
  s.time = 1;
  tweens().add(o, s);
  tweens().add(other, move({1, 0, 0}, 1));
  world.frames(30);
  tweens().pause(o);
  world.frames(60);
  // Position and scale were both halfway when paused: x from 0 to 1, and scale from 1 to 2, which
  // is 1.5.
  EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-4f);
  EXPECT_NEAR(o.transform().local_scale().x, 1.5f, 1e-4f);
  EXPECT_EQ(other.transform().position().x, 1.0f);
  // A paused request still counts as running; only its time stands still.
  EXPECT_TRUE(tweens().running(o));
  tweens().resume(o);
  world.frames(15);
  EXPECT_NEAR(o.transform().position().x, 0.75f, 1e-4f);
  world.frames(15);
  EXPECT_EQ(o.transform().position().x, 1.0f);
}

// The delay needs 30 frames: 15 before the pause and 15 after it. The 60 frames in between must
// not count, or the motion would already be over.
TEST_F(TweenTest, PauseHoldsTheDelayToo) {
  SceneObject& o = world.object("o");
  TweenRequest r = move({1, 0, 0}, 0.5f);
  r.delay = 0.5f;
  tweens().add(o, r);
  world.frames(15);
  tweens().pause(o);
  world.frames(60);
  tweens().resume(o);
  world.frames(15);
  EXPECT_EQ(o.transform().position().x, 0.0f);  // the delay just ran out
  world.frames(15);
  EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-4f);
}

// Naming a target replaces the default receiver instead of adding one, so the moving object's own
// counter stays at zero. Seven passes of 15 frames give seven calls.
TEST_F(TweenTest, CompletionGoesToTheNamedTargetAtTheEndOfEveryPass) {
  SceneObject& o = world.object("o");
  SceneObject& listener = world.object("listener");
  TweenTestPassCounter& own = o.add_component<TweenTestPassCounter>();
  TweenTestPassCounter& theirs = listener.add_component<TweenTestPassCounter>();
  TweenRequest r = move({1, 0, 0}, 0.25f, LoopType::loop);
  r.on_complete = "OnPass";
  r.on_complete_target = listener.ref();
  tweens().add(o, r);
  world.frames(15 * 7);
  EXPECT_EQ(theirs.passes, 7);
  EXPECT_EQ(own.passes, 0);
}

// The motion takes 30 frames, so frame 29 is the last one without a call. The 60 frames after it
// show that a finished request doesn't call again.
TEST_F(TweenTest, CompletionOfAOneShotRequestComesOnceAtTheEnd) {
  SceneObject& o = world.object("o");
  TweenTestPassCounter& counter = o.add_component<TweenTestPassCounter>();
  TweenRequest r = move({1, 0, 0}, 0.5f);
  r.on_complete = "OnPass";
  tweens().add(o, r);
  world.frames(29);
  EXPECT_EQ(counter.passes, 0);
  world.frames(1);
  EXPECT_EQ(counter.passes, 1);
  world.frames(60);
  EXPECT_EQ(counter.passes, 1);
}

TEST_F(TweenTest, CompletionWithADestroyedTargetIsSkipped) {
  SceneObject& o = world.object("o");
  TweenTestPassCounter& own = o.add_component<TweenTestPassCounter>();
  SceneObject& listener = world.object("listener");
  TweenRequest r = move({1, 0, 0}, 0.5f);
  r.on_complete = "OnPass";
  r.on_complete_target = listener.ref();
  tweens().add(o, r);
  // The request was given a reference to the listener, which is dead by the time the pass ends.
  // The call must not fall back to the moving object, and the motion itself still finishes.
  world.engine().destroy(listener);
  world.frames(30);
  EXPECT_EQ(own.passes, 0);
  EXPECT_EQ(o.transform().position().x, 1.0f);
}

// The first pass ends at frame 15, and its completion call destroys the object. The loop has to
// notice this after the call and stop, and the reference o must not be used from then on.
TEST_F(TweenTest, ACompletionThatDestroysItsObjectEndsTheLoopQuietly) {
  SceneObject& o = world.object("o");
  o.add_component<TweenTestSelfDestroyer>();
  TweenRequest r = move({1, 0, 0}, 0.25f, LoopType::loop);
  r.on_complete = "Vanish";
  tweens().add(o, r);
  world.frames(20);
  EXPECT_EQ(tweens().active_count(), 0u);
}

// Both children get the same numbers, read once as a world position and once as a local one. For
// the local child the parent's scale and offset come on top: 10 + 2 * 1 = 12 in x and 2 * 1 = 2 in
// y.
TEST_F(TweenTest, LocalAndWorldPositionsUnderAMovedScaledParent) {
  SceneObject& parent = world.object("parent");
  parent.transform().set_position({10, 0, 0});
  parent.transform().set_local_scale({2, 2, 2});
  SceneObject& a = world.object("a", &parent);
  SceneObject& b = world.object("b", &parent);
  TweenRequest world_move = move({1, 1, 0}, 0.5f);
  TweenRequest local_move = world_move;
  local_move.local = true;
  tweens().add(a, world_move);
  tweens().add(b, local_move);
  world.frames(30);
  expect_near(a.transform().position(), {1, 1, 0});
  expect_near(b.transform().local_position(), {1, 1, 0});
  expect_near(b.transform().position(), {12, 2, 0});
}

TEST_F(TweenTest, ScalesAreAlwaysLocal) {
  SceneObject& parent = world.object("parent");
  parent.transform().set_local_scale({2, 2, 2});
  SceneObject& child = world.object("child", &parent);
  TweenRequest r;
  r.kind = TweenKind::ScaleTo;
  r.value = Vec3{3, 3, 3};
  r.time = 0.5f;
  // Asks for world space on purpose, to show that it is ignored for scales. A world scale of 3
  // under this parent would need a local scale of 1.5.
  r.local = false;
  tweens().add(child, r);
  world.frames(30);
  EXPECT_EQ(child.transform().local_scale(), (Vec3{3, 3, 3}));
}

TEST_F(TweenTest, WorldRotationUnderATurnedParent) {
  SceneObject& parent = world.object("parent");
  parent.transform().set_local_euler_angles({0, 0, 30});
  SceneObject& child = world.object("child", &parent);
  TweenRequest r;
  r.kind = TweenKind::RotateTo;
  r.z = 90;
  r.time = 0.5f;
  tweens().add(child, r);
  world.frames(30);
  EXPECT_NEAR(child.transform().euler_angles().z, 90.0f, 1e-3f);
  // The parent already gives 30 degrees, so a world angle of 90 leaves 60 for the child.
  EXPECT_NEAR(child.transform().local_euler_angles().z, 60.0f, 1e-3f);
}

// The path from (0, 0) to (3, 4) is 5 units long, so the motion takes 1 s and is halfway at frame
// 30. Had the time of 100 s been used, the object would hardly have moved.
TEST_F(TweenTest, SpeedGivesTheDurationFromTheDistance) {
  SceneObject& o = world.object("o");
  o.transform().set_position({0, 0, 0});
  TweenRequest r = move({3, 4, 0}, 100);  // the time is ignored when a speed is given
  r.speed = 5;                            // 5 units in 1 s
  tweens().add(o, r);
  world.frames(30);
  expect_near(o.transform().position(), {1.5f, 2, 0});
  world.frames(30);
  EXPECT_EQ(o.transform().position(), (Vec3{3, 4, 0}));
  EXPECT_FALSE(tweens().running(o));
}

// 90 degrees at 45 a second take 120 frames. The direction comes from the target and not from the
// speed, which must not be negative.
TEST_F(TweenTest, SpeedOfARotationIsInDegreesPerSecond) {
  SceneObject& o = world.object("o");
  TweenRequest r;
  r.kind = TweenKind::RotateTo;
  r.z = -90;
  r.speed = 45;  // 2 s
  tweens().add(o, r);
  world.frames(60);
  EXPECT_NEAR(o.transform().local_euler_angles().z, -45.0f, 1e-3f);
  world.frames(60);
  EXPECT_FALSE(tweens().running(o));
}

// The start is read when the delay ends at frame 30 and not when the request is added. From x = 4,
// half of the way to 10 is 7; from the old start it would be 5.
TEST_F(TweenTest, DelayWaitsAndTheMotionStartsFromWhereTheObjectIsThen) {
  SceneObject& o = world.object("o");
  TweenRequest r = move({10, 0, 0}, 1);
  r.delay = 0.5f;
  tweens().add(o, r);
  world.frames(20);
  o.transform().set_position({4, 0, 0});
  world.frames(10);
  EXPECT_EQ(o.transform().position().x, 4.0f);
  world.frames(30);
  EXPECT_NEAR(o.transform().position().x, 7.0f, 1e-4f);
}

// What moves the object after the request, before the tween step (a release that puts a good
// back), does not change where an undelayed request starts.
TEST_F(TweenTest, AnUndelayedRequestStartsWhereTheObjectWasWhenIssued) {
  // Both kinds are set up to travel from 0 to 10, so one set of expectations serves the two.
  for (TweenKind kind : {TweenKind::MoveTo, TweenKind::MoveFrom}) {
    SceneObject& o = world.object("o");
    const bool to = kind == TweenKind::MoveTo;
    o.transform().set_position(to ? Vec3{0, 0, 0} : Vec3{10, 0, 0});
    TweenRequest r = move(to ? Vec3{10, 0, 0} : Vec3{0, 0, 0}, 1);
    r.kind = kind;
    tweens().add(o, r);
    // Must have no effect. A start read at the first step would put the MoveTo at -5 after 30
    // frames and the MoveFrom at -10.
    o.transform().set_position({-20, 0, 0});
    world.frames(30);
    expect_near(o.transform().position(), {5, 0, 0});
    world.frames(30);
    expect_near(o.transform().position(), {10, 0, 0});
    world.engine().destroy(o);
  }
}

// The value given is where the motion begins, and the object's position at the time of the request
// is where it ends. z is not named and keeps its 5 throughout.
TEST_F(TweenTest, FromKindsJumpToTheValueAndComeBack) {
  SceneObject& o = world.object("o");
  o.transform().set_position({1, 1, 5});
  TweenRequest r;
  r.kind = TweenKind::MoveFrom;
  r.x = -3;
  r.y = -3;
  r.time = 1;
  tweens().add(o, r);
  world.frames(1);
  // The first frame already shows one step of progress: 4 units over 60 frames, counted from -3.
  expect_near(o.transform().position(), {-3 + 4.0f / 60, -3 + 4.0f / 60, 5});
  world.frames(59);
  EXPECT_EQ(o.transform().position(), (Vec3{1, 1, 5}));
}

TEST_F(TweenTest, RotateByTurnsByTheAmountFromWhereItIs) {
  SceneObject& o = world.object("o");
  o.transform().set_local_euler_angles({0, 0, 10});
  TweenRequest r;
  r.kind = TweenKind::RotateBy;
  r.z = 720;
  r.time = 1;
  tweens().add(o, r);
  world.frames(15);
  // A quarter of 720 is 180, added to the starting 10. Turning the shorter way would not move at
  // all, since 720 degrees are two full turns.
  EXPECT_NEAR(o.transform().local_euler_angles().z, 190.0f, 1e-3f);
  world.frames(45);
  // The angle is kept as it was set and not brought back under 360, so the end is 10 + 720.
  EXPECT_NEAR(o.transform().local_euler_angles().z, 730.0f, 1e-3f);
}

TEST_F(TweenTest, RotationStartsFromTheSignedAngleSoSmallSwingsStaySmall) {
  SceneObject& o = world.object("o");
  o.transform().set_local_euler_angles({0, 0, 355});  // that is -5
  TweenRequest r;
  r.kind = TweenKind::RotateTo;
  r.z = 5;
  r.time = 0.5f;
  r.loop = LoopType::pingPong;
  tweens().add(o, r);
  world.frames(15);
  // Halfway from -5 to 5 is 0. Starting from the raw 355 would pass through 180 at this point.
  EXPECT_NEAR(std::fmod(o.transform().local_euler_angles().z + 360, 360), 0.0f, 1e-3f);
  world.frames(15);
  EXPECT_NEAR(o.transform().local_euler_angles().z, 5.0f, 1e-3f);
  world.frames(30);
  // The backward pass ends at the signed start, so the angle reads -5 and not the 355 that was
  // set.
  EXPECT_NEAR(o.transform().local_euler_angles().z, -5.0f, 1e-3f);
}

// With no duration there is no progress to divide out, so the request goes straight to its target
// and counts as one finished pass within a single frame.
TEST_F(TweenTest, ZeroTimeAppliesAtOnceAndCompletes) {
  SceneObject& o = world.object("o");
  TweenTestPassCounter& counter = o.add_component<TweenTestPassCounter>();
  TweenRequest r = move({3, 0, 0}, 0);
  r.on_complete = "OnPass";
  tweens().add(o, r);
  world.frames(1);
  EXPECT_EQ(o.transform().position().x, 3.0f);
  EXPECT_EQ(counter.passes, 1);
  EXPECT_FALSE(tweens().running(o));
}

// A pass of no length never uses up the frame's time, so counting passes by time would not end.
// One pass a frame is the rule that bounds it.
TEST_F(TweenTest, AZeroTimeLoopCompletesOncePerFrame) {
  SceneObject& o = world.object("o");
  TweenTestPassCounter& counter = o.add_component<TweenTestPassCounter>();
  TweenRequest r = move({3, 0, 0}, 0, LoopType::loop);
  r.on_complete = "OnPass";
  tweens().add(o, r);
  world.frames(10);
  EXPECT_EQ(counter.passes, 10);
}

TEST_F(TweenTest, PassesShorterThanAFrameAreCountedAndStayInPhase) {
  SceneObject& o = world.object("o");
  TweenTestPassCounter& counter = o.add_component<TweenTestPassCounter>();
  TweenRequest r = move({1, 0, 0}, 1.0f / 240, LoopType::loop);  // four passes a frame
  r.on_complete = "OnPass";
  tweens().add(o, r);
  world.frames(6);
  // A frame of 1/60 s holds four passes of 1/240 s, and each gets its own call: 6 * 4 = 24.
  EXPECT_EQ(counter.passes, 24);
}

TEST_F(TweenTest, InvalidRequestsAreRefusedWithAClearError) {
  // The name is looked for in the error text, so that a refused request can be traced to its
  // object.
  SceneObject& o = world.object("Carrot");
  struct Case {
    const char* what;
    TweenRequest request;
  };
  TweenRequest negative = move({1, 0, 0}, -1);
  // NaN compares false with everything, so a plain check for less than zero would let it through.
  TweenRequest nan_time = move({1, 0, 0}, std::nanf(""));
  TweenRequest nan_value = move({std::nanf(""), 0, 0}, 1);
  TweenRequest nan_delay = move({1, 0, 0}, 1);
  nan_delay.delay = std::nanf("");
  TweenRequest bad_speed = move({1, 0, 0}, 1);
  bad_speed.speed = -2;
  TweenRequest bad_ease = move({1, 0, 0}, 1);
  // A cast gives the enumeration a value that stands for no ease; it has to be caught when the
  // request is added, before it selects a curve.
  bad_ease.ease = static_cast<EaseType>(40);
  for (const TweenRequest& r : {negative, nan_time, nan_value, nan_delay, bad_speed, bad_ease}) {
    // Cleared for each request, so that a size of one below means exactly one error for this
    // request.
    Log::clear_captured();
    tweens().add(o, r);
    ASSERT_EQ(Log::captured().size(), 1u);
    EXPECT_EQ(Log::captured()[0].level, LogLevel::error);
    EXPECT_NE(Log::captured()[0].text.find("'Carrot'"), std::string::npos);
  }
  EXPECT_EQ(tweens().active_count(), 0u);
  world.frames(2);
  // A refused request must not have touched the object either, so the position is still zero after
  // two frames.
  EXPECT_EQ(o.transform().position(), (Vec3{}));
}

// Losing the object is a normal end for a request, even for an endless loop, so nothing may be
// logged about it.
TEST_F(TweenTest, ARequestOnADestroyedObjectEndsSilently) {
  SceneObject& o = world.object("o");
  tweens().add(o, move({1, 0, 0}, 1, LoopType::loop));
  world.frames(5);
  Log::clear_captured();
  world.engine().destroy(o);
  world.frames(5);
  EXPECT_EQ(tweens().active_count(), 0u);
  EXPECT_TRUE(Log::captured().empty());
}

TEST_F(TweenTest, StopEndsWithoutCompletionAndCanPickOneKind) {
  SceneObject& o = world.object("o");
  TweenTestPassCounter& counter = o.add_component<TweenTestPassCounter>();
  TweenRequest r = move({1, 0, 0}, 1);
  r.on_complete = "OnPass";
  tweens().add(o, r);
  TweenRequest s;
  s.kind = TweenKind::ScaleTo;
  s.value = Vec3{2, 2, 2};
  s.time = 1;
  tweens().add(o, s);
  world.frames(30);
  // Stopping one kind leaves the move going; the call without a kind then ends what is left.
  tweens().stop(o, TweenKind::ScaleTo);
  EXPECT_TRUE(tweens().running(o));
  tweens().stop(o);
  world.frames(60);
  EXPECT_FALSE(tweens().running(o));
  EXPECT_EQ(counter.passes, 0);
  // The object stays where the stop found it, halfway, and is not moved on to the target.
  EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-4f);
}

// Inactive time is not counted: 15 + 15 active frames put x at 0.5. With the 100 frames in between
// counted, the ping-pong would be 10 frames into its third pass, at about 0.17.
TEST_F(TweenTest, AnInactiveObjectHoldsItsRequestsUntilItIsActiveAgain) {
  SceneObject& o = world.object("o");
  tweens().add(o, move({1, 0, 0}, 1, LoopType::pingPong));
  world.frames(15);
  o.set_active(false);
  world.frames(100);
  EXPECT_NEAR(o.transform().position().x, 0.25f, 1e-4f);
  o.set_active(true);
  world.frames(15);
  EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-4f);
}

TEST_F(TweenTest, ARequestOnAnInactiveObjectWaitsDelayIncluded) {
  SceneObject& parent = world.object("parent");
  SceneObject& o = world.object("o", &parent);
  // The object is inactive only through its parent, and that is enough to hold its request.
  parent.set_active(false);
  TweenRequest r = move({1, 0, 0}, 0.5f);
  r.delay = 0.5f;
  tweens().add(o, r);
  world.frames(120);
  EXPECT_EQ(o.transform().position().x, 0.0f);
  parent.set_active(true);
  // 30 frames for the delay and 15 of the 30 for the motion. The 120 frames stepped before count
  // for neither.
  world.frames(45);
  EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-4f);
}

// A pop-up closed (deactivated, then asked to shrink) and opened again (activated, then asked
// to grow): the waiting shrink gives way to the newer grow in the step where both begin.
TEST_F(TweenTest, AWaitingRequestGivesWayToANewerOneWhenTheObjectComesBack) {
  SceneObject& popup = world.object("popup");
  TweenRequest shrink;
  shrink.kind = TweenKind::ScaleTo;
  shrink.value = Vec3{0, 0, 0};
  shrink.time = 1;
  // Copied from the shrink so that kind and time match; the two differ in their target alone,
  // which makes the newer one a replacement and not a duplicate.
  TweenRequest grow = shrink;
  grow.value = Vec3{1, 1, 1};
  popup.set_active(false);
  tweens().add(popup, shrink);
  world.frames(30);
  popup.set_active(true);
  tweens().add(popup, grow);
  world.frames(1);
  // Must be exactly 1. A single step of the shrink would have brought the scale down to about
  // 0.98, and the grow would show as a flicker.
  EXPECT_EQ(popup.transform().local_scale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(tweens().active_count(), 1u);
  world.seconds(2);
  EXPECT_EQ(popup.transform().local_scale(), (Vec3{1, 1, 1}));
}

// Many requests end at different times while objects are being destroyed, so a service that mixes
// up its entries when it removes some would move the wrong object.
TEST_F(TweenTest, ManyRequestsComingAndGoingKeepTheirOwnObjects) {
  std::vector<SceneObject*> objects;
  for (int i = 0; i < 300; ++i) {
    SceneObject& o = world.object("o" + std::to_string(i));
    objects.push_back(&o);
    // Durations run from 0.1 to 0.5 s, or 6 to 30 frames, so a fifth of the requests have ended
    // before the destruction at frame 10. The target x is the object's own number, which shows
    // whose request moved it.
    tweens().add(o, move({float(i), 0, 0}, (i % 5 + 1) * 0.1f));
  }
  world.frames(10);
  for (int i = 0; i < 300; i += 3) world.engine().destroy(*objects[i]);
  world.frames(40);
  EXPECT_EQ(tweens().active_count(), 0u);
  for (int i = 1; i < 300; ++i)
    if (i % 3) {
      // Objects with a number divisible by 3 were destroyed, so their pointers must not be
      // followed.
      ASSERT_EQ(objects[i]->transform().position().x, float(i)) << i;
    }
}

}  // namespace
}  // namespace bw::test
