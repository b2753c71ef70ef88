// The game's own pay-out counter: the belt button, turned on by the machine animation, takes a
// finger or the mouse from the very next frame, on either machine.
#include <gtest/gtest.h>

#include "payout_support.h"

namespace bw::test {
namespace {

struct BeltTap {
  const char* name;
  int32_t good;                // 12 is a basket (first machine), 3 a chocolate (second)
  const char* machine_switch;  // the switch that good arms
  bool finger;                 // a touch; otherwise the mouse
};

void PrintTo(const BeltTap& t, std::ostream* out) { *out << t.name; }

class BeltButtonTiming : public PayOutTest, public ::testing::WithParamInterface<BeltTap> {};

TEST_P(BeltButtonTiming, APressInTheFrameAfterTheButtonIsTurnedOnRunsTheBelt) {
  const BeltTap& t = GetParam();
  serve("Customer1", t.good);
  world.load("PayOutScene");
  world.seconds(2.2);
  give_to_intake(good("Customer1", 1));
  ASSERT_TRUE(button_on(t.machine_switch));
  press(t.machine_switch);
  // Frames until the one whose animation event turns the belt button on.
  ASSERT_TRUE(wait_for([&] { return button_on("BeltBtn"); }));
  const Vec2 belt = world.to_world(world.spot("BeltBtn"));
  if (t.finger) {
    world.touch_begin(0, belt);
    world.frames(1);
    world.touch_end(0);
  } else {
    world.press(belt);
    world.frames(1);
    world.release();
  }
  world.frames(1);
  EXPECT_FALSE(button_on("BeltBtn"));
  EXPECT_FALSE(hand_shown("BeltBtnHand"));
  // The machine goes on to the scanner only once the belt has run.
  EXPECT_TRUE(wait_for([&] { return button_on("ScannerBtn"); }, 2));
}

INSTANTIATE_TEST_SUITE_P(Taps, BeltButtonTiming,
                         ::testing::Values(BeltTap{"MouseOnTheFirstMachine", 12, "Swtich1", false},
                                           BeltTap{"FingerOnTheFirstMachine", 12, "Swtich1", true},
                                           BeltTap{"MouseOnTheSecondMachine", 3, "Swtich2", false},
                                           BeltTap{"FingerOnTheSecondMachine", 3, "Swtich2", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bw::test
