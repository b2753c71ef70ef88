// The looping tween effects: each row's request at the end of its first pass and back, the
// turn before the swing, the jelly hand-over, the spinning wheel and the one long rotation.
#include "effects/looping_effects.h"

#include <cmath>

#include "effects/effects_support.h"

namespace bw::test {
namespace {

// Selects the part of the transform that a row of the table is about, so that one test body can
// serve scales, positions and angles.
enum class Read { scale, position, angle_z };

struct Row {
  const char* type;
  Read read;
  Vec3 start;   // the object's position (or angles) before it starts
  Vec3 there;   // the value at the end of every odd pass
  Vec3 back;    // the value at the end of every even pass
  double pass;  // seconds
};

Vec3 read(SceneObject& o, Read what) {
  switch (what) {
    case Read::scale:
      return o.transform().local_scale();
    case Read::position:
      return o.transform().position();
    case Read::angle_z:
      break;
  }
  // Puts the angle into a vector with zeros beside it, so every kind of row can be compared in the
  // same way.
  return {0, 0, o.transform().local_euler_angles().z};
}

// The smallest odd number of passes that ends on a frame.
int odd_passes_on_a_frame(double pass) {
  // A pass of 10/45 s is 13.33 frames, so one pass ends between frames but three end on frame 40.
  // Only odd counts are tried, because an odd number of passes ends at the far value. The loop has
  // no upper limit: a new pass length must reach a whole frame after some odd count.
  for (int k = 1;; k += 2) {
    double frames = pass * k * 60;
    if (std::abs(frames - std::round(frames)) < 1e-6) return k;
  }
}

class LoopingEffect : public ::testing::TestWithParam<Row> {};

TEST_P(LoopingEffect, GoesThereAndBackPassAfterPass) {
  const Row& row = GetParam();
  TestWorld world;
  SceneObject& o = world.object("o");
  // The start is set before the component is added, because some targets are relative to it:
  // LeftArrowEffect goes from x 1 to 1.2. Rows that read the scale begin from the default and
  // ignore start.
  if (row.read == Read::angle_z)
    o.transform().set_local_euler_angles(row.start);
  else if (row.read == Read::position)
    o.transform().set_position(row.start);
  add_by_name(o, row.type);
  const int k = odd_passes_on_a_frame(row.pass);
  const int frames = static_cast<int>(std::round(row.pass * k * 60));
  for (int round = 0; round < 3; ++round) {
    world.frames(frames);
    expect_vec_near(read(o, row.read), row.there);
    // Twice an odd number of passes is even, so the object is back at the near value.
    world.frames(frames);
    expect_vec_near(read(o, row.read), row.back);
  }
  // After many passes there is still a single tween, so looping does not pile up requests.
  EXPECT_EQ(world.engine().service<Tweens>().active_count(), 1u);
}

// The class names also serve as test names, so each must be unique and a valid identifier. Where
// an effect is given by speed, the pass is distance over speed: ButtonEffect covers 10 degrees at
// 45 a second.
INSTANTIATE_TEST_SUITE_P(
    Table, LoopingEffect,
    ::testing::Values(
        Row{"hearteffect", Read::scale, {}, {0.8f, 0.8f, 1}, {1, 1, 1}, 0.5},
        Row{"ScaleBtnEffect", Read::scale, {}, {1.1f, 1.1f, 1}, {1, 1, 1}, 0.5},
        Row{"ArrowEffect", Read::scale, {}, {0.98f, 1, 1}, {1, 1, 1}, 0.2},  // 0.02 at 0.1/s
        Row{"LeftArrowEffect", Read::position, {1, 2, 3}, {1.2f, 2, -1}, {1, 2, 3}, 0.5},
        Row{"rightarrow", Read::position, {1, 2, 3}, {0.8f, 2, -1}, {1, 2, 3}, 0.5},
        Row{"arrowneweffect", Read::position, {1, 2, 3}, {0.8f, 1.8f, 0}, {1, 2, 3}, 0.5},
        Row{"DownArrowEffect", Read::position, {1, 2, 3}, {1, 1.8f, -1}, {1, 2, 3}, 0.5},
        Row{"ButtonEffect", Read::angle_z, {}, {0, 0, -5}, {0, 0, 5}, 10.0 / 45},
        Row{"niddle", Read::angle_z, {}, {0, 0, 5}, {0, 0, -5}, 0.7},
        Row{"niddleNew", Read::angle_z, {}, {0, 0, 3}, {0, 0, -3}, 0.7},
        Row{"CranEffect", Read::angle_z, {}, {0, 0, 3}, {0, 0, -3}, 1}),
    [](const auto& info) { return std::string(info.param.type); });

TEST(LoopingEffects, TheTurnIsRelativeAndTheSwingAbsolute) {
  TestWorld world;
  SceneObject& needle = world.object("needle");
  add_by_name(needle, "niddle");
  world.frames(1);
  // The first frame holds both the turn to -5 and the first step of the swing, which covers 10
  // degrees in 0.7 s, or 42 frames.
  EXPECT_NEAR(needle.transform().local_euler_angles().z, -5 + 10.0f / 42, 1e-3f);
  float low = 0, high = 0;
  // 300 frames cover seven passes. If the turn were applied again on each pass, or the swing were
  // relative, the range would drift beyond -5 to 5.
  for (int f = 0; f < 300; ++f) {
    world.frames(1);
    float z = needle.transform().local_euler_angles().z;
    low = std::min(low, z);
    high = std::max(high, z);
  }
  EXPECT_NEAR(low, -5, 1e-3f);
  EXPECT_NEAR(high, 5, 1e-3f);
}

TEST(LoopingEffects, JellySquashesThenWobblesBetweenItsSquashAndTheOtherShape) {
  TestWorld world;
  SceneObject& jelly = world.object("jelly");
  add_by_name(jelly, "jellyeffect");
  world.seconds(0.3);
  expect_vec_near(jelly.transform().local_scale(), {0.9f, 1, 1});
  world.frames(1);  // the wobble takes over from the squash
  // The frame just run was already the first of the 0.8 s wobble, so it is taken off here to land
  // on the end of the pass.
  world.seconds(0.8 - 1.0 / 60);
  expect_vec_near(jelly.transform().local_scale(), {1, 0.9f, 1});
  world.seconds(0.8);
  expect_vec_near(jelly.transform().local_scale(), {0.9f, 1, 1}, 0.01f);
  EXPECT_EQ(world.engine().service<Tweens>().active_count(), 1u);
}

TEST(LoopingEffects, IndicatorRunsToItsMarkAndStartsOverEverySecond) {
  TestWorld world;
  SceneObject& o = world.object("Indi");
  o.transform().set_position({-1, 0, 2});
  add_by_name(o, "Indi1");
  world.seconds(1);
  expect_vec_near(o.transform().position(), {1.41f, -2.06f, 2});
  world.seconds(0.5);
  // Half a second into the second run the object is midway from -1, 0 to 1.41, -2.06. On a way
  // back it would be here too, but the full second checked above and the name of the test fix the
  // direction only in part, so keep both checks.
  expect_vec_near(o.transform().position(), {0.205f, -1.03f, 2});
  world.seconds(30);
  expect_vec_near(o.transform().position(), {0.205f, -1.03f, 2});
}

TEST(LoopingEffects, LoopRotateSpinsThreeTurnsEvery24Seconds) {
  TestWorld world;
  SceneObject& wheel = world.object("wheel");
  add_by_name(wheel, "LoopRotate");
  world.seconds(12);
  // Three turns in 24 s are 45 degrees a second, so 12 s give -540. The angle is read without
  // wrapping to a single turn, and 24 s later the loop is at the same point again.
  EXPECT_NEAR(wheel.transform().local_euler_angles().z, -540, 1e-2f);
  world.seconds(24);
  EXPECT_NEAR(wheel.transform().local_euler_angles().z, -540, 1e-2f);
}

TEST(LoopingEffects, RotationMakesOneLongTurnAndThenStaysStill) {
  TestWorld world;
  SceneObject& o = world.object("o");
  add_by_name(o, "Rotation");
  world.seconds(375.125);  // half of (5 + 15000) / 20 s
  // The turn runs from 5 to -15000, so its midpoint is -7497.5. The wider tolerance suits an angle
  // that moves a third of a degree every frame.
  EXPECT_NEAR(o.transform().local_euler_angles().z, -7497.5f, 0.5f);
  world.seconds(375.125);
  // Compared exactly, because a finished tween must leave the target value itself and not the sum
  // of its steps.
  EXPECT_EQ(o.transform().local_euler_angles().z, -15000.0f);
  EXPECT_EQ(world.engine().service<Tweens>().active_count(), 0u);
  world.seconds(5);
  EXPECT_EQ(o.transform().local_euler_angles().z, -15000.0f);
}

}  // namespace
}  // namespace bw::test
