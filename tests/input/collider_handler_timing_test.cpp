// The shipped factory scene 8 played with a child's timings: the finger lifts in the very frame
// the good reaches its place, during its slide onto the place, or after the slide.
#include <gtest/gtest.h>

#include "factory/factory8_manager.h"
#include "support/test_world.h"

namespace bw::test {
namespace {

EngineConfig shipped_scenes_only() {
  EngineConfig c = TestWorld::default_config();
  c.scene_dirs = {BW_ASSETS_DIR "/scenes"};
  return c;
}

Vec2 at(TestWorld& w, const std::string& name) {
  Vec3 p = w.get(name).transform().position();
  return {p.x, p.y};
}

struct Factory8Play {
  TestWorld world{shipped_scenes_only()};
  Factory8Play() {
    world.load("FactoryScene8");
    world.frames(1);
  }
  int count() { return world.get("Factory8Manager").get_component<Factory8Manager>()->_CountTotal; }
  // Picks good n up and puts it on its place; returns in the frame the place takes it.
  void carry_onto_place(int n) {
    const std::string good = "it-" + std::to_string(n) + " (1)";
    const int before = count();
    world.press(at(world, good));
    world.frames(1);
    world.move(at(world, "it-" + std::to_string(n)));
    world.frames(1);  // the good follows the finger onto its place
    ASSERT_EQ(count(), before) << "not yet: the place sees it in the next frame";
  }
};

// Frames between the frame in which the place takes the good and the frame the finger lifts.
struct Timing {
  const char* label;
  int frames_after_trigger;
  bool stays_on_place;
  friend void PrintTo(const Timing& t, std::ostream* os) { *os << t.label; }
};

class ReleaseTiming : public ::testing::TestWithParam<Timing> {};

TEST_P(ReleaseTiming, AReleaseDuringTheSlideKeepsTheGoodOnItsWayAndCountsItOnce) {
  const Timing t = GetParam();
  Factory8Play play;
  TestWorld& w = play.world;
  const Vec2 pick_up = at(w, "it-7 (1)");
  const Vec2 place = at(w, "it-7");
  play.carry_onto_place(7);
  w.frames(t.frames_after_trigger);
  w.release();
  w.frames(1);
  EXPECT_EQ(play.count(), 1);
  w.seconds(3);
  const Vec2 rest = at(w, "it-7 (1)");
  const Vec2 expected = t.stays_on_place ? place : pick_up;
  EXPECT_NEAR(rest.x, expected.x, 1e-4f);
  EXPECT_NEAR(rest.y, expected.y, 1e-4f);
  EXPECT_EQ(play.count(), 1) << "one placement, one count";
}

INSTANTIATE_TEST_SUITE_P(ChildTimings, ReleaseTiming,
                         ::testing::Values(Timing{"InTheTriggerFrame", 0, true},
                                           Timing{"OneFrameLater", 1, true},
                                           Timing{"HalfWay", 30, true},
                                           Timing{"InTheSlidesLastFrame", 59, true},
                                           Timing{"AfterTheSlide", 60, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// A good taken off its place and brought back is counted again.
TEST(Factory8Placement, AGoodTakenOffAndBroughtBackCountsAgain) {
  Factory8Play play;
  TestWorld& w = play.world;
  play.carry_onto_place(3);
  w.release();
  w.frames(1);
  w.seconds(1.5);
  ASSERT_EQ(play.count(), 1);
  const Vec2 place = at(w, "it-3");
  w.press(place);
  w.frames(1);
  w.move({place.x - 3, place.y - 3});
  w.frames(2);
  w.move(place);
  w.frames(2);
  EXPECT_EQ(play.count(), 2);
  w.release();
  w.seconds(1.5);
  EXPECT_EQ(play.count(), 2);
}

}  // namespace
}  // namespace bw::test
