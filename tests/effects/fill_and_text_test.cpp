// Frame-by-frame fills and the settling counter.
#include "effects/effects_support.h"
#include "effects/fill_effects.h"
#include "effects/text_enable.h"

namespace bw::test {
namespace {

// Frames until `done` holds, at most `limit`.
template <class F>
int frames_until(TestWorld& world, F done, int limit = 1000) {
  // A frame runs before each check, so the result is at least 1 even if the condition held
  // beforehand. If it never holds, the result is -1, which fails the range checks of the callers.
  for (int f = 1; f <= limit; ++f) {
    world.frames(1);
    if (done()) return f;
  }
  return -1;
}

TEST(FillEffects, FillUpTakesAbout200FramesAndFillUpFastAbout20) {
  for (auto [type, expected] : {std::pair{"FillUp", 200}, std::pair{"FillUpFast", 20}}) {
    TestWorld world;
    SceneObject& o = world.object("bar");
    UIImage& image = o.add_component<UIImage>();
    add_by_name(o, type);
    // Adding the component empties the image at once, before any frame has run.
    EXPECT_EQ(image.fill_amount(), 0.0f);
    int n = frames_until(world, [&] { return image.fill_amount() >= 1.0f; });
    // One frame of slack covers the rounding of many small additions, which may end just under 1
    // and need one more step.
    EXPECT_NEAR(n, expected, 1) << type;
    world.frames(5);
    EXPECT_EQ(image.fill_amount(), 1.0f);
  }
}

TEST(FillEffects, FillUpReactivatedHalfWayStartsAgainFromEmpty) {
  TestWorld world;
  SceneObject& o = world.object("bar");
  UIImage& image = o.add_component<UIImage>();
  o.add_component<FillUp>();
  world.frames(100);
  EXPECT_NEAR(image.fill_amount(), 0.5f, 1e-3f);
  o.set_active(false);
  o.set_active(true);
  // Activation itself resets the fill. Ten further frames at 0.005 each then give 0.05, not 0.55.
  EXPECT_EQ(image.fill_amount(), 0.0f);
  world.frames(10);
  EXPECT_NEAR(image.fill_amount(), 0.05f, 1e-4f);
}

TEST(FillEffects, FillDownEmptiesAndStopsAtZero) {
  TestWorld world;
  SceneObject& o = world.object("bar");
  UIImage& image = o.add_component<UIImage>();
  o.add_component<FillDown>();
  EXPECT_EQ(image.fill_amount(), 1.0f);
  int n = frames_until(world, [&] { return image.fill_amount() <= 0.0f; });
  EXPECT_NEAR(n, 200, 1);
  world.frames(3);
  EXPECT_EQ(image.fill_amount(), 0.0f);
}

TEST(FillEffects, FillDownJustAboveZeroStepsBelowAndIsClampedToZero) {
  TestWorld world;
  SceneObject& o = world.object("bar");
  UIImage& image = o.add_component<UIImage>();
  o.add_component<FillDown>();
  // Set after the component is added, because adding it fills the image to 1. One step of 0.005
  // would take 0.003 to -0.002, which must end as 0.
  image.set_fill_amount(0.003f);
  world.frames(1);
  EXPECT_EQ(image.fill_amount(), 0.0f);
}

class BothOrigins : public ::testing::Test {
 protected:
  // Starts both images at origin 1 and the child at 0.6, so that the tests can see the effect
  // reset them to origin 0 and empty.
  BothOrigins() {
    own.fillOrigin = 1;
    child.fillOrigin = 1;
    child.set_fill_amount(0.6f);
  }
  TestWorld world;
  SceneObject& bar = world.object("bar");
  UIImage& own = bar.add_component<UIImage>();
  SceneObject& inner = world.object("inner", &bar);
  UIImage& child = inner.add_component<UIImage>();
};

TEST_F(BothOrigins, FillsThenEmptiesTowardsTheOtherEndForEverWhileTheChildFillsOnce) {
  auto& effect = bar.add_component<filAmountBothOrigen>();
  EXPECT_EQ(own.fill_amount(), 0.0f);
  EXPECT_EQ(child.fill_amount(), 0.0f);
  EXPECT_EQ(own.fillOrigin, 0);
  EXPECT_EQ(child.fillOrigin, 0);
  int n = frames_until(world, [&] { return own.fill_amount() >= 1.0f; });
  EXPECT_NEAR(n, 200, 1);
  // Reaching the end does not turn the effect round in the same frame; b_start and the origin
  // change together in the next one, which leaves the amount alone.
  EXPECT_FALSE(effect.b_start);
  world.frames(1);  // the turn: nothing added
  EXPECT_TRUE(effect.b_start);
  EXPECT_EQ(own.fillOrigin, 1);
  EXPECT_EQ(own.fill_amount(), 1.0f);
  n = frames_until(world, [&] { return own.fill_amount() <= 0.0f; });
  EXPECT_NEAR(n, 200, 1);
  // The child has stayed full while its parent drained, and does not follow it into the next fill
  // either.
  EXPECT_EQ(child.fill_amount(), 1.0f);
  world.frames(1);
  EXPECT_FALSE(effect.b_start);
  EXPECT_EQ(own.fillOrigin, 0);
  world.frames(100);
  EXPECT_NEAR(own.fill_amount(), 0.5f, 1e-2f);
  EXPECT_EQ(child.fill_amount(), 1.0f);
}

TEST_F(BothOrigins, StartingInTheDrainPhaseOnlySwitchesBackOnTheFirstFrame) {
  auto* info = Registry::global().find("filAmountBothOrigen");
  ASSERT_NE(info, nullptr);
  // The object is inactive while b_start is set, so the component first becomes active with the
  // value already in place.
  bar.set_active(false);
  auto& effect = static_cast<filAmountBothOrigen&>(bar.add_component(*info));
  effect.b_start = true;  // as scene data may give it
  bar.set_active(true);
  world.frames(1);
  EXPECT_FALSE(effect.b_start);
  // The image is already empty, so the first frame has nothing to drain and is spent on the turn.
  // Filling begins one frame later with a single step of 0.005.
  EXPECT_EQ(own.fill_amount(), 0.0f);
  world.frames(1);
  EXPECT_NEAR(own.fill_amount(), 0.005f, 1e-6f);
}

class Counter : public ::testing::Test {
 protected:
  TextEnable& counter(int start, int end, float wait) {
    text.add_component<UIText>();
    // Keeps the object inactive until the fields are set, since activation is what shows the start
    // value. Without this the counter would begin with its default settings.
    text.set_active(false);
    auto& c = text.add_component<TextEnable>();
    c.startVal = start;
    c.endVal = end;
    c.i_wait = wait;
    text.set_active(true);
    return c;
  }
  const std::string& shown() { return text.get_component<UIText>()->text; }
  TestWorld world;
  SceneObject& text = world.object("count");
};

TEST_F(Counter, RollsUpFromTheStartBlanksAndSettlesOnTheEndValue) {
  TextEnable& c = counter(3, 20, 2);
  EXPECT_EQ(shown(), "3");
  world.seconds(1);
  // The count rises by five a second, from 3 to 8 here and towards 13 at two seconds. It never
  // climbs to 20; the end value replaces it after the blank.
  EXPECT_EQ(shown(), "8");
  std::string before_blank;
  int n = frames_until(world, [&] {
    // Remembers the last number seen before the text goes blank, which depends on whether the
    // blank comes on the frame that would show 13.
    if (!shown().empty()) before_blank = shown();
    return shown().empty();
  });
  // 2 s of frame times summed in single precision: the 60th frame or one more.
  EXPECT_GE(n, 60);
  EXPECT_LE(n, 61);
  EXPECT_TRUE(before_blank == "12" || before_blank == "13") << before_blank;
  EXPECT_TRUE(c.b_start);
  // The blank lasts 0.3 s, or 18 frames: after 17 the text is still empty, and the next frame
  // shows the end value.
  world.seconds(0.3 - 1.0 / 60);
  EXPECT_EQ(shown(), "");
  world.frames(1);
  EXPECT_EQ(shown(), "20");
  world.seconds(2);
  EXPECT_EQ(shown(), "20");
}

TEST_F(Counter, WithNoWaitItBlanksOnTheFirstFrame) {
  counter(3, 20, 0);
  world.frames(1);
  EXPECT_EQ(shown(), "");
  world.seconds(0.3);
  EXPECT_EQ(shown(), "20");
}

TEST_F(Counter, AStartOfZeroDoesNotCount) {
  counter(0, 7, 0.5f);
  world.frames(29);
  // At five a second the text would have reached 2 by now, but a start of zero holds it until the
  // wait is over.
  EXPECT_EQ(shown(), "0");
  EXPECT_GT(frames_until(world, [&] { return shown().empty(); }), 0);
  world.seconds(0.3);
  EXPECT_EQ(shown(), "7");
}

TEST_F(Counter, StartsOverOnEveryActivation) {
  counter(3, 20, 0.5f);
  world.seconds(1);
  // Half a second of wait and 0.3 s of blank fit within this second, so the counter has settled
  // before it is activated again.
  EXPECT_EQ(shown(), "20");
  text.set_active(false);
  text.set_active(true);
  EXPECT_EQ(shown(), "3");
}

}  // namespace
}  // namespace bw::test
