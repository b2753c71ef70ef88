// The mould scene played by a child over its five cycles: bunnies arm machines, machines fill
// their moulds, three filled moulds show the next button, which replays the scene and after the
// fifth cycle goes on to factory scene 8.
#include "factory/factory7_manager.h"

#include <gtest/gtest.h>

#include "common/keys.h"
#include "factory/bunny_machine_support.h"
#include "platform/animator.h"
#include "platform/prefs.h"

namespace bw::test {
namespace {

constexpr double kArmed = 2;      // the named call StartThisScene
// Made of 0.5 s before the machine starts and 5 s of filling.
constexpr double kFilling = 5.5;  // from a machine tap until it counts

// There is no SetUp here: the cycle number is read when the scene starts, so a test must be able
// to store one first and then call start_scene itself.
class Factory7Test : public ::testing::Test {
 protected:
  void start_scene() {
    world.load("Factory7Test");
    world.frames(1);
    // The world's clock runs on across scene loads, so times in a cycle are counted from this
    // moment and not from zero.
    started = world.time();
  }
  Factory7Manager& manager() { return *world.get("Manager").get_component<Factory7Manager>(); }
  // The cycle number lives in the preferences and not in the manager, which is how it survives the
  // reload between two cycles.
  int32_t counter() { return world.prefs().get(keys::kSceneCounter); }
  UIButton& machine_button(int k) {
    return *lookup(world, "Machine" + std::to_string(k))->get_component<UIButton>();
  }
  std::string image(std::string_view object) {
    return lookup(world, object)->get_component<UIImage>()->sprite.name();
  }
  // Bunny k, then its machine, as a child taps them.
  void fill(int k) {
    // No wait is needed between the two taps, because the bunny's tap enables its machine at once.
    tap_on(world, "Rabit" + std::to_string(k));
    tap_on(world, "Machine" + std::to_string(k));
  }
  // A whole cycle: three machines filled, then the next button pressed.
  void play_cycle() {
    // Expects `started` to belong to the scene now running. Three of the four machines are enough
    // for the next button, and they are filled side by side, so one filling time covers them all.
    run_to(world, started + kArmed + 0.1);
    fill(2);
    fill(1);
    fill(3);
    run_to(world, world.time() + kFilling + 0.1);
    // Inside a helper, ASSERT_TRUE leaves the helper and not the test: the tap below is skipped,
    // but the calling test goes on to its own checks.
    ASSERT_TRUE(active(world, "NextBtn"));
    tap_on(world, "NextBtn");
    world.frames(1);  // the requested scene loads
    // The reloaded scene arms its buttons anew, so the next cycle needs a new zero point.
    started = world.time();
  }
  TestWorld world;
  double started = 0;
};

TEST_F(Factory7Test, AFirstVisitStartsCycleOneAndWritesTheKey) {
  // Makes sure that the 1 read below was written by the scene and not left in the store.
  ASSERT_FALSE(world.prefs().has(keys::kSceneCounter));
  start_scene();
  EXPECT_EQ(counter(), 1);
  EXPECT_TRUE(world.logged("Mode Name : 1"));
  for (int k = 1; k <= 4; ++k) {
    SceneObject* m = lookup(world, "Machine" + std::to_string(k));
    // Child 2 of a machine is the empty mould and child 3 the full one; both take the picture of
    // the current cycle.
    EXPECT_EQ(m->child(2)->get_component<UIImage>()->sprite.name(), "mould_empty_1");
    EXPECT_EQ(m->child(3)->get_component<UIImage>()->sprite.name(), "mould_full_1");
  }
}

TEST_F(Factory7Test, TheMouldsOfEveryMachineFollowTheCycle) {
  for (int r = 1; r <= 5; ++r) {
    SCOPED_TRACE(r);
    // Stored before the load, as the start of the scene picks the pictures from it.
    world.prefs().set(keys::kSceneCounter, r);
    start_scene();
    EXPECT_TRUE(world.logged("Mode Name : " + std::to_string(r)));
    for (int k = 1; k <= 4; ++k) {
      SceneObject* m = lookup(world, "Machine" + std::to_string(k));
      EXPECT_EQ(m->child(2)->get_component<UIImage>()->sprite.name(),
                "mould_empty_" + std::to_string(r));
      EXPECT_EQ(m->child(3)->get_component<UIImage>()->sprite.name(),
                "mould_full_" + std::to_string(r));
    }
  }
}

// A damaged or foreign store must not pick mould pictures out of range.
TEST_F(Factory7Test, ACycleNumberOutsideOneToFiveIsTakenAsOneAndWrittenBack) {
  // 0 and 6 lie just outside the range on either side; -3 and the largest 32-bit value lie far
  // outside it.
  for (int32_t bad : {0, 6, -3, 2147483647}) {
    SCOPED_TRACE(bad);
    // Without this, "Mode Name : 1" from an earlier value would satisfy the check for the next
    // one.
    Log::clear_captured();
    world.prefs().set(keys::kSceneCounter, bad);
    start_scene();
    // The correction is stored as well, so the bad value does not come back at the next start.
    EXPECT_EQ(counter(), 1);
    EXPECT_TRUE(world.logged("Factory7Manager: \"SceneCounter\" holds " + std::to_string(bad) +
                             ", not a cycle from 1 to 5; starting again at cycle 1"));
    EXPECT_TRUE(world.logged("Mode Name : 1"));
    EXPECT_EQ(image("Empty"), "mould_empty_1");
    EXPECT_EQ(image("Full"), "mould_full_1");
  }
}

TEST_F(Factory7Test, ThePanelsSlideInAndTheButtonsAreArmedAfterTwoSeconds) {
  start_scene();
  // At 1.95 s the scene still waits: the bunnies are off, the handles are shown and the item
  // pictures are hidden. By 2.05 s all of this has turned round.
  run_to(world, started + kArmed - 0.05);
  EXPECT_FALSE(button_enabled(world, "Rabit1"));
  EXPECT_TRUE(active(world, "Handle1"));
  EXPECT_FALSE(lookup(world, "Item1")->get_component<UIImage>()->enabled());
  tap_on(world, "Rabit1");  // still disabled
  EXPECT_FALSE(machine_button(1).enabled());

  run_to(world, started + kArmed + 0.05);
  // Resting x of Grid0 to Grid3, in that order.
  const float x[] = {0, 0, 210.8f, 427};
  for (int k = 0; k < 4; ++k)
    EXPECT_NEAR(world.get("Grid" + std::to_string(k)).transform().local_position().x, x[k], 1e-3);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_TRUE(button_enabled(world, "Rabit" + std::to_string(k)));
    EXPECT_TRUE(active(world, "RabitHand" + std::to_string(k)));
  }
  // Handles and items are checked from 1 to 3, whereas there are four bunnies and machines.
  for (int k = 1; k <= 3; ++k) {
    EXPECT_FALSE(active(world, "Handle" + std::to_string(k)));
    EXPECT_TRUE(lookup(world, "Item" + std::to_string(k))->get_component<UIImage>()->enabled());
  }
}

TEST_F(Factory7Test, AMachineTakesTapsOnlyAfterItsBunnyAndEachActsOnce) {
  start_scene();
  run_to(world, started + kArmed + 0.1);
  tap_on(world, "Machine2");  // its bunny has not been tapped
  // The pouring sound marks an accepted machine tap, so zero shows that the machine was still
  // locked.
  EXPECT_EQ(world.sounds("pour_liquid2"), 0);

  tap_on(world, "Rabit2");
  EXPECT_EQ(world.get("Rabit2").get_component<SpriteRenderer>()->sprite.name(), "rabbit_done");
  EXPECT_FALSE(button_enabled(world, "Rabit2"));
  EXPECT_FALSE(active(world, "RabitHand2"));
  EXPECT_TRUE(active(world, "MachineHand2"));
  EXPECT_TRUE(machine_button(2).enabled());
  // A bunny unlocks the machine with its own number and no other.
  EXPECT_FALSE(machine_button(1).enabled());

  tap_on(world, "Machine2");
  tap_on(world, "Machine2");
  tap_on(world, "Rabit2");
  // Both buttons turn themselves off when tapped, so the second machine tap and the late bunny tap
  // add no sound, no burst and, further down, no second mould.
  EXPECT_EQ(world.sounds("pour_liquid2"), 1);
  EXPECT_EQ(world.particles("BtnPart2"), 1);
  EXPECT_FALSE(machine_button(2).enabled());
  EXPECT_FALSE(active(world, "MachineHand2"));
  run_to(world, world.time() + kFilling + 0.1);
  EXPECT_EQ(manager().moulds_filled(), 1);
}

TEST_F(Factory7Test, AMachineFillsForFiveSecondsAfterHalfASecondAndThenCounts) {
  start_scene();
  run_to(world, started + kArmed + 0.1);
  fill(4);
  const double tap = world.time();
  auto* animator = lookup(world, "Machine4")->get_component<Animator>();
  // The checks at 0.45 and 0.55 s enclose the half second before the liquid flows and the animator
  // starts.
  run_to(world, tap + 0.45);
  EXPECT_FALSE(animator->enabled());
  EXPECT_FALSE(active(world, "Liquid4"));
  run_to(world, tap + 0.55);
  EXPECT_TRUE(animator->enabled());
  EXPECT_TRUE(active(world, "Liquid4"));
  // The mould counts when the filling ends, not when the machine is tapped: still 0 at 5.45 s and
  // 1 at 5.55 s.
  run_to(world, tap + kFilling - 0.05);
  EXPECT_EQ(manager().moulds_filled(), 0);
  EXPECT_EQ(world.particles("Part4"), 0);
  run_to(world, tap + kFilling + 0.05);
  EXPECT_EQ(manager().moulds_filled(), 1);
  EXPECT_FALSE(active(world, "Liquid4"));
  EXPECT_EQ(world.particles("Part4"), 1);
  int randoms = 0;
  // The sound is drawn from fourteen, so the test adds up all their counts; a sum of 1 means that
  // one was played, whichever it was.
  for (int n = 1; n <= 14; ++n) randoms += world.sounds("random" + std::to_string(n));
  EXPECT_EQ(randoms, 1);
  EXPECT_FLOAT_EQ(lookup(world, "Machine4")->child(3)->get_component<UIImage>()->fill_amount(), 1);
}

TEST_F(Factory7Test, TheNextButtonComesWithTheThirdMouldOnly) {
  start_scene();
  run_to(world, started + kArmed + 0.1);
  fill(1);
  fill(2);
  fill(3);
  // Taken before the fourth machine is tapped, so the offsets below belong to the third mould.
  const double third = world.time();
  fill(4);
  run_to(world, third + kFilling - 0.05);
  EXPECT_FALSE(active(world, "NextBtn"));
  run_to(world, third + kFilling + 0.05);
  EXPECT_TRUE(active(world, "NextBtn"));
  EXPECT_EQ(praise_sounds(world), 1);
  EXPECT_EQ(world.particles("LevelComplPart"), 1);
  run_to(world, world.time() + 1);
  // The fourth mould is counted too, but the praise stays at 1: it belongs to the third mould
  // alone.
  EXPECT_EQ(manager().moulds_filled(), 4);
  EXPECT_EQ(praise_sounds(world), 1);
}

TEST_F(Factory7Test, FiveCyclesCountInTheKeyThenFactoryScene8StartsTheCountAgain) {
  start_scene();
  for (int r = 1; r <= 4; ++r) {
    SCOPED_TRACE(r);
    // Cycle r is played with r in the key. The next button stores r + 1 and loads the same scene
    // again, which starts with the next mould picture, no filled moulds and a hidden next button.
    EXPECT_EQ(counter(), r);
    play_cycle();
    EXPECT_EQ(world.engine().active_scene_name(), "Factory7Test");
    EXPECT_EQ(counter(), r + 1);
    EXPECT_TRUE(world.logged("Mode Name : " + std::to_string(r + 1)));
    EXPECT_EQ(image("Empty"), "mould_empty_" + std::to_string(r + 1));
    EXPECT_EQ(manager().moulds_filled(), 0);
    EXPECT_FALSE(active(world, "NextBtn"));
  }
  // The fifth cycle leaves for factory scene 8 and sets the key to 1, so a later visit begins with
  // the first mould again.
  play_cycle();
  EXPECT_EQ(world.engine().active_scene_name(), "FactoryScene8");
  EXPECT_EQ(counter(), 1);
}

TEST_F(Factory7Test, TheKeyIsWrittenInTheCallThatAsksForTheLoad) {
  world.prefs().set(keys::kSceneCounter, 4);
  start_scene();
  run_to(world, started + kArmed + 0.1);
  for (int k : {2, 1, 3}) fill(k);
  run_to(world, world.time() + kFilling + 0.1);
  ASSERT_TRUE(active(world, "NextBtn"));
  tap_on(world, "NextBtn");
  // The key already holds 5 while the old scene is still active, so the new scene finds the right
  // cycle when it starts one frame later.
  EXPECT_EQ(counter(), 5);
  EXPECT_EQ(world.engine().active_scene_name(), "Factory7Test");  // loads in the next frame
  world.frames(1);
  EXPECT_TRUE(world.logged("Mode Name : 5"));
}

TEST_F(Factory7Test, EveryCycleAsksForAnInterstitialWhenItStarts) {
  // The ads have to be running before the scene loads, because the request comes at its start.
  LocalAds& ads = start_ads(world);
  start_scene();
  EXPECT_EQ(ads.count("interstitial.show"), 1);
  play_cycle();
  world.frames(1);
  EXPECT_EQ(ads.count("interstitial.show"), 2);
}

// The game's own scene over its five cycles, into the game's factory scene 8.
TEST(Factory7Scene, TheGameSceneIsPlayedFiveTimesThenFactoryScene8) {
  TestWorld world;
  world.load("FactoryScene7");
  world.frames(1);
  // Nothing is written to the key here: the scene itself has to carry the count from round to
  // round, as the chocolate picture shows.
  for (int r = 1; r <= 5; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(world.engine().active_scene_name(), "FactoryScene7");
    EXPECT_EQ(lookup(world, "FullMold")->get_component<UIImage>()->sprite.name(),
              "chocolate" + std::to_string(r));
    run_to(world, world.time() + kArmed + 0.1);
    for (int k : {3, 1, 2}) {
      child_tap(world, "Rabit" + std::to_string(k));
      child_tap(world, "Machine" + std::to_string(k));
    }
    run_to(world, world.time() + kFilling + 0.1);
    ASSERT_TRUE(active(world, "NextBtn"));
    child_tap(world, "NextBtn");
    world.frames(1);
  }
  EXPECT_EQ(world.engine().active_scene_name(), "FactoryScene8");
  EXPECT_EQ(world.prefs().get(keys::kSceneCounter), 1);
  // Stricter than looking for errors: a single captured warning fails the playthrough too.
  for (const LogEntry& e : Log::captured()) EXPECT_EQ(e.level, LogLevel::info) << e.text;
}

// The numbers 5 and 0 try both ends of the range, one on the bunny handler and one on the machine
// handler.
TEST(Factory7Items, AnItemNumberOutsideTheRowsIsRefusedWithAnError) {
  TestWorld world;
  world.load("Factory7Test");
  world.frames(1);
  auto& manager = *world.get("Manager").get_component<Factory7Manager>();
  // Numbers beyond the rows, from buttons in free corners.
  EXPECT_TRUE(tap_stray_button(world, "OnClickRabitBtn", 5, {-7.5f, 4.2f}));
  EXPECT_TRUE(tap_stray_button(world, "OnClickMachineBtn", 0, {7.5f, 4.2f}));
  // Longer than the 5.5 s a machine needs, so a tap accepted by mistake would have been counted by
  // now.
  world.seconds(6);
  EXPECT_EQ(manager.moulds_filled(), 0);
  EXPECT_TRUE(world.logged(
      "Factory7Manager.OnClickRabitBtn: item number 5 is not one of 1 to 4; the tap is ignored"));
  EXPECT_TRUE(world.logged(
      "Factory7Manager.OnClickMachineBtn: item number 0 is not one of 1 to 4; the tap is ignored"));
}

}  // namespace
}  // namespace bw::test
