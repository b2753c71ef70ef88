// The blinking light and the alternating pictures.
#include "effects/blink_effect.h"
#include "effects/effects_support.h"
#include "effects/tree_effect.h"

namespace bw::test {
namespace {

// Runs the light for a minute and measures the gaps between changes of alpha instead of expecting
// fixed times, since the waits are random.
TEST(BlinkEffect, AlternatesTransparentAndOpaqueWhiteForRandomWaitsOfUpToASecond) {
  TestWorld world;
  SceneObject& light = world.object("light");
  SpriteRenderer& sprite = light.add_component<SpriteRenderer>();
  sprite.color = {1, 0, 0, 1};
  light.add_component<BlinkEffect>();
  world.frames(1);
  // The first frame already replaces the red with transparent white.
  EXPECT_EQ(sprite.color, (Color{1, 1, 1, 0}));
  float last = sprite.color.a;
  int changes = 0, frames_since_change = 0, longest = 0;
  for (int f = 0; f < 60 * 60; ++f) {
    world.frames(1);
    ASSERT_TRUE(sprite.color == (Color{1, 1, 1, 0}) || sprite.color == (Color{1, 1, 1, 1}));
    ++frames_since_change;
    if (sprite.color.a != last) {
      ++changes;
      longest = std::max(longest, frames_since_change);
      frames_since_change = 0;
      last = sprite.color.a;
    }
  }
  // With no wait above 61 frames, 3600 frames hold about 59 changes at the least; waits averaging
  // half a second give around 120, so this bound leaves plenty of room for chance.
  EXPECT_GT(changes, 60);  // about two a second
  // A full second is 60 frames, and the change may fall on the frame after it.
  EXPECT_LE(longest, 61);  // a wait is at most a second
}

class TreeEffects : public ::testing::Test {
 protected:
  SceneObject& picture(const char* name) {
    SceneObject& o = world.object(name);
    o.add_component<SpriteRenderer>().color = {0.2f, 0.5f, 0.7f, 0.5f};  // a tint, replaced
    return o;
  }
  // Also checks that the effect has replaced the tint with white, so each reading of alpha covers
  // the whole colour.
  float alpha(SceneObject& o) {
    Color c = o.get_component<SpriteRenderer>()->color;
    EXPECT_TRUE(c.r == 1 && c.g == 1 && c.b == 1);
    return c.a;
  }
  TestWorld world;
};

TEST_F(TreeEffects, TwoPicturesTakeTurnsOneSecondEach) {
  SceneObject& a = picture("a");
  SceneObject& b = picture("b");
  auto& tree = world.object("tree").add_component<TreeEffect>();
  tree.Go1 = a.ref();
  tree.Go2 = b.ref();
  world.frames(1);
  for (int cycle = 0; cycle < 5; ++cycle) {
    // Samples the middle of each phase, where a frame more or less does not matter: 0.5 s into the
    // cycle shows a, 1.5 s shows b, and the last half second completes the two-second cycle.
    world.seconds(0.5);
    EXPECT_EQ(alpha(a), 1);
    EXPECT_EQ(alpha(b), 0);
    world.seconds(1);
    EXPECT_EQ(alpha(a), 0);
    EXPECT_EQ(alpha(b), 1);
    world.seconds(0.5);
  }
}

TEST_F(TreeEffects, WithThreeTheExtraObjectShowsExactlyDuringTheThirdSecond) {
  SceneObject& a = picture("a");
  SceneObject& b = picture("b");
  SceneObject& c = picture("c");
  SceneObject& extra = world.object("extra");
  auto& tree = world.object("tree").add_component<TreeEffectForThree>();
  tree.Go1 = a.ref();
  tree.Go2 = b.ref();
  tree.Go3 = c.ref();
  tree.Go4 = extra.ref();
  world.frames(1);  // started at time 1/60: each phase begins a frame after a whole second
  const double t0 = world.time();
  for (int f = 0; f < 60 * 9; ++f) {
    // The small addition keeps rounding from putting a frame on a boundary into the phase before
    // it: a difference of 1.9999999999 s must count as 2, the start of the third phase.
    double phase = std::fmod(world.time() - t0 + 1e-9, 3.0);
    bool third = phase >= 2.0;
    ASSERT_EQ(extra.active_self(), third) << "at " << world.time();
    ASSERT_EQ(alpha(a), phase < 1 ? 1 : 0);
    ASSERT_EQ(alpha(b), phase >= 1 && phase < 2 ? 1 : 0);
    ASSERT_EQ(alpha(c), third ? 1 : 0);
    world.frames(1);
  }
}

TEST_F(TreeEffects, MissingPicturesAreSkipped) {
  SceneObject& a = picture("a");
  auto& tree = world.object("tree").add_component<TreeEffectForThree>();
  tree.Go1 = a.ref();
  world.seconds(4.5);
  // 4.5 s is 1.5 s into the second three-second cycle. The empty slots still take their second
  // each; if they were dropped from the cycle, the only picture would be showing now.
  EXPECT_EQ(alpha(a), 0);  // in the second phase of its second cycle
}

}  // namespace
}  // namespace bw::test
