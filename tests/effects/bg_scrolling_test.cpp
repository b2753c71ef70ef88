// The scrolling background: offset from the game time, its per-frame log line, the particles
// played at start, and the saved offset given back when it becomes inactive.
#include "effects/bg_scrolling.h"

#include <cmath>

#include "effects/effects_support.h"
#include "platform/particles.h"

namespace bw::test {
namespace {

// Gives each test a background whose sprite starts at an offset of 0.3, 0.4, values that the tests
// can tell from what scrolling writes. Tests add the scroller themselves, so they can pick its
// speed or remove the particle objects first.
class BgScrolling : public ::testing::Test {
 protected:
  BgScrolling() {
    bg.add_component<SpriteRenderer>().textureOffset = {0.3f, 0.4f};
    for (const char* name : {"collision", "partical1"})
      world.object(name).add_component<ParticleSystem>();
  }
  bgScrollling& scroller(float speed) {
    auto& s = bg.add_component<bgScrollling>();
    s.speed = speed;
    return s;
  }
  Vec2 offset() { return bg.get_component<SpriteRenderer>()->textureOffset; }
  TestWorld world;
  // Must stay below world, because members are initialised in declaration order and this one is
  // created by it.
  SceneObject& bg = world.object("bg");
};

TEST_F(BgScrolling, OffsetIsTheFractionOfTimeTimesSpeedAndEachFrameLogsIt) {
  scroller(0.75f);
  world.frames(100);
  // 100 frames at 60 a second are 1.667 s, so x is 1.25 and the expected offset is 0.25.
  double x = world.time() * 0.75;
  EXPECT_NEAR(offset().x, x - std::floor(x), 1e-5);
  EXPECT_EQ(offset().y, 0.0f);
  int lines = 0;
  for (const LogEntry& e : Log::captured())
    if (e.text.rfind("X1 :", 0) == 0) {
      ++lines;
      EXPECT_TRUE(e.per_frame);
    }
  EXPECT_EQ(lines, 100);
  EXPECT_EQ(world.particles("collision"), 1);
  EXPECT_EQ(world.particles("partical1"), 1);
}

TEST_F(BgScrolling, TheLogLineCarriesTheOffset) {
  scroller(0.5f);
  world.frames(30);  // time 0.5: offset 0.25
  EXPECT_TRUE(world.logged("X1 :0.25"));
}

TEST_F(BgScrolling, SpeedZeroHoldsTheOffsetAtZeroUntilTheSavedOneComesBack) {
  scroller(0);
  world.frames(10);
  // Speed zero still writes an offset each frame; otherwise the 0.3, 0.4 of the fixture would show
  // here.
  EXPECT_EQ(offset(), (Vec2{0, 0}));
  bg.set_active(false);
  EXPECT_EQ(offset(), (Vec2{0.3f, 0.4f}));
}

TEST_F(BgScrolling, NegativeSpeedStillGivesOffsetsFromZeroUpToOne) {
  scroller(-0.37f);
  for (int f = 0; f < 400; ++f) {
    world.frames(1);
    ASSERT_GE(offset().x, 0.0f);
    ASSERT_LT(offset().x, 1.0f);
  }
  double x = world.time() * -0.37;
  // Subtracting the floor keeps the fraction positive: after one second, -0.37 - (-1) gives 0.63,
  // where a plain remainder would give -0.37.
  EXPECT_NEAR(offset().x, x - std::floor(x), 1e-5);
}

TEST_F(BgScrolling, WithoutItsParticleObjectsItStillScrolls) {
  // Both objects are gone before the scroller is added, so it never has them to find.
  world.engine().destroy(world.get("collision"));
  world.engine().destroy(world.get("partical1"));
  scroller(1);
  world.frames(15);
  EXPECT_NEAR(offset().x, 0.25f, 1e-5f);
}

}  // namespace
}  // namespace bw::test
