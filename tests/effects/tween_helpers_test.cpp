// The tween helper components: their requests from scene data, the scale helper's activations,
// the play-once path, and the reusable move-to with its completion call.
#include "effects/tween_helpers.h"

#include "effects/effects_support.h"

namespace bw::test {
namespace {

// Steps a test world by frames or seconds and compares the transforms that the helper components
// move, scale or turn. A helper makes its request in the first frame, so its fields are set after
// add_component and before the world is stepped. The Tweens service is asked afterwards whether a
// tween has ended or is still held. MoveTo works differently: the test calls it directly, and it
// reports its end by calling a named operation on another object.
TEST(TweenMoveHelper, DefaultsMoveInOneSecondInAStraightLineToTheOriginKeepingZ) {
  TestWorld world;
  SceneObject& o = world.object("o");
  // The z of 3 differs from the target's 0, so the checks can tell that only x and y move.
  o.transform().set_position({4, -2, 3});
  o.add_component<TweenMoveHelper>();
  world.seconds(0.5);
  expect_vec_near(o.transform().position(), {2, -1, 3});
  world.seconds(0.5);
  // Compared exactly, since the last step must land on the target and not merely near it.
  EXPECT_EQ(o.transform().position(), (Vec3{0, 0, 3}));
  EXPECT_FALSE(world.engine().service<Tweens>().running(o));
}

TEST(TweenMoveHelper, SettingsComeFromSceneDataByName) {
  TestWorld world;
  auto result = world.load_text(R"({ "objects": [
    { "name": "Sign", "position": [1, 1, 0], "components": [
      { "type": "TweenMoveHelper", "EaseType": "easeInQuad", "loopType": "pingPong",
        "toTransform": "MoveFrom", "EndPoint": [5, 1, 9], "time": 2, "delay": 0.5 } ] } ] })");
  // The list of errors may be empty even on failure, so its first entry is read only after a
  // check.
  ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors[0]);
  SceneObject& sign = world.get("Sign");
  // Started in the first frame, whose step counts: the delay is over after 30 frames.
  world.frames(29);
  // At 60 frames a second the 0.5 s delay is 30 frames, so after 29 the sign has not moved yet.
  expect_vec_near(sign.transform().position(), {1, 1, 0});
  world.frames(1);
  expect_vec_near(sign.transform().position(), {5, 1, 0});  // jumped to the end point
  world.seconds(2);
  expect_vec_near(sign.transform().position(), {1, 1, 0});  // back where the scene put it
  world.seconds(1);  // half-way out again: the mirror of the eased-in way back
  // easeInQuad at half time is 0.5 * 0.5 = 0.25, measured from the end point: 5 - 4 * 0.25 = 4. An
  // ease begun afresh from x = 1 would give 2 instead.
  expect_vec_near(sign.transform().position(), {5 - 4 * 0.25f, 1, 0});
}

TEST(TweenMoveHelper, MoveFromJumpsToTheEndPointAndTravelsBack) {
  TestWorld world;
  SceneObject& o = world.object("o");
  o.transform().set_position({3, 3, 1});
  auto& helper = o.add_component<TweenMoveHelper>();
  helper.toTransform = TweenMoveHelper::ToTransform::MoveFrom;
  // The z of 50 must have no effect; the object keeps its own z of 1 throughout.
  helper.EndPoint = {-1, -1, 50};
  world.frames(1);
  // The jump and the first step of the way back share a frame: 4 units in one second make 4/60 per
  // frame.
  expect_vec_near(o.transform().position(), {-1 + 4.0f / 60, -1 + 4.0f / 60, 1});
  world.seconds(1);
  EXPECT_EQ(o.transform().position(), (Vec3{3, 3, 1}));
}

TEST(PlayOnce, TheFirstPlayOnceHelperPlaysOnceAndTheOthersStayStill) {
  TestWorld world;
  SceneObject& first = world.object("first");
  SceneObject& second = world.object("second");
  // Order matters: the helper added first takes the engine's single play-once claim, and the
  // second finds it gone.
  for (SceneObject* o : {&first, &second}) {
    auto& h = o->add_component<TweenMoveHelper>();
    h.playOnce = true;
    h.loopType = LoopType::loop;  // the play-once path never loops
    h.EndPoint = {2, 2, 0};
  }
  // Well past the one-second move, so a tween that looped would still be counted below.
  world.seconds(3);
  EXPECT_EQ(first.transform().position(), (Vec3{2, 2, 0}));
  EXPECT_EQ(second.transform().position(), (Vec3{}));
  EXPECT_FALSE(TweenMoveHelper::playTweenForOnce(world.engine()));
  EXPECT_EQ(world.engine().service<Tweens>().active_count(), 0u);
}

TEST(PlayOnce, HelpersWithoutPlayOnceLeaveTheClaimAlone) {
  TestWorld world;
  world.object("plain").add_component<TweenMoveHelper>();
  world.frames(2);
  // Still true, so a later play-once helper in this engine could take the claim.
  EXPECT_TRUE(TweenMoveHelper::playTweenForOnce(world.engine()));
}

TEST(TweenScaleHelper, GrowsFromNothingOnEveryActivationAfterTheFirst) {
  TestWorld world;
  SceneObject& o = world.object("o");
  o.transform().set_local_scale({2, 2, 2});
  o.add_component<TweenScaleHelper>();
  world.seconds(1);
  // Only x and y are driven to 0.7; z keeps the 2 set above.
  expect_vec_near(o.transform().local_scale(), {0.7f, 0.7f, 2});  // from the scene's scale
  o.set_active(false);
  // Switching the object off sets the whole scale to zero, z included, which is why z stays 0 in
  // the later checks.
  EXPECT_EQ(o.transform().local_scale(), (Vec3{}));
  // A second passes while the object is off, to show that nothing scales it meanwhile.
  world.seconds(1);
  EXPECT_EQ(o.transform().local_scale(), (Vec3{}));
  o.set_active(true);
  world.seconds(0.5);
  expect_vec_near(o.transform().local_scale(), {0.35f, 0.35f, 0});
  world.seconds(0.5);
  expect_vec_near(o.transform().local_scale(), {0.7f, 0.7f, 0});
}

TEST(TweenScaleHelper, ALoopingScaleAlsoStartsAgainFromNothing) {
  TestWorld world;
  SceneObject& o = world.object("o");
  auto& helper = o.add_component<TweenScaleHelper>();
  helper.loopType = LoopType::pingPong;
  world.seconds(1.5);  // half-way back
  // Off and on with no frame between, so the restart has to come from the activation itself.
  o.set_active(false);
  o.set_active(true);
  world.seconds(0.5);
  // Half-way from nothing to 0.7. A tween that had merely carried on would be at 2 s, back at its
  // starting scale.
  expect_vec_near(o.transform().local_scale(), {0.35f, 0.35f, 0});
  // One and not two: the new request takes the place of the old one.
  EXPECT_EQ(world.engine().service<Tweens>().active_count(), 1u);
}

TEST(TweenRotateHelper, PingPongTurnsToTheRotationAndBackForAsLongAsItExists) {
  TestWorld world;
  SceneObject& o = world.object("o");
  auto& helper = o.add_component<TweenRotateHelper>();
  helper.EndingRotation = {0, 0, 90};
  helper.loopType = LoopType::pingPong;
  helper.time = 0.5f;
  // 40 passes of 0.5 s each: odd ones end at 90 degrees, even ones at 0. Many passes would bring
  // out an error that builds up.
  for (int pass = 1; pass <= 40; ++pass) {
    world.seconds(0.5);
    ASSERT_NEAR(o.transform().local_euler_angles().z, pass % 2 ? 90.0f : 0.0f, 1e-3f) << pass;
  }
  world.engine().destroy(o);
  // One frame after the destroy call, the endless tween must be gone along with its object.
  world.frames(1);
  EXPECT_EQ(world.engine().service<Tweens>().active_count(), 0u);
}

TEST(TweenRotateHelper, RotateFromStartsAtTheRotationAndComesBack) {
  TestWorld world;
  SceneObject& o = world.object("o");
  auto& helper = o.add_component<TweenRotateHelper>();
  helper.toTransform = TweenRotateHelper::ToTransform::RotateFrom;
  helper.EndingRotation = {0, 0, 40};
  helper.delay = 0.25f;
  world.seconds(0.25);
  world.frames(1);
  // The turn back covers 40/60, about 0.67 degrees a frame, so a tolerance of 1 allows for the
  // frame already travelled.
  EXPECT_NEAR(o.transform().local_euler_angles().z, 40.0f, 1.0f);
  world.seconds(1);
  EXPECT_NEAR(o.transform().local_euler_angles().z, 0.0f, 1e-3f);
}

// Receives the completion call.
class EffectsTestArrival : public Component {
 public:
  BW_CLASS(EffectsTestArrival, Component);
  int arrivals = 0;
  // Ties the method to the text "Arrived", the name later handed to Moveto; the two must match.
  static void bind(Binder<EffectsTestArrival>& b) { b.op("Arrived", &EffectsTestArrival::Arrived); }
  void Arrived() { ++arrivals; }
};

TEST(MoveToHelper, MovetoMovesAfterTheDelayAndCallsTheNamedOperationOnTheGivenObject) {
  // Registers the class before the world is made, so that its operation can be called by name.
  Registry::global().add<EffectsTestArrival>();
  TestWorld world;
  SceneObject& mover = world.object("mover");
  mover.transform().set_position({0, 0, 4});
  SceneObject& listener = world.object("listener");
  EffectsTestArrival& arrival = listener.add_component<EffectsTestArrival>();
  auto& helper = world.object("helper").add_component<MoveTo>();
  // Target x 2 and y 3, one second of travel after a 0.5 s delay. No z is passed, so the mover
  // keeps its 4.
  helper.Moveto(mover.ref(), 2, 3, 1, 0.5f, EaseType::linear, "Arrived", listener.ref());
  world.seconds(0.5);
  EXPECT_EQ(mover.transform().position(), (Vec3{0, 0, 4}));
  world.seconds(1);
  EXPECT_EQ(mover.transform().position(), (Vec3{2, 3, 4}));
  // Exactly one call, made at the end of the move and not repeated in later frames.
  EXPECT_EQ(arrival.arrivals, 1);
  helper.Moveto(nullptr, 1, 1, 1, 0, EaseType::linear, "Arrived", listener.ref());  // no-op
}

}  // namespace
}  // namespace bw::test
