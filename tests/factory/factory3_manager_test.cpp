// The machine-start scene played by a child: belts slide in, bunnies start their machines, the
// fourth tap brings the next button five seconds later.
#include "factory/factory3_manager.h"

#include <gtest/gtest.h>

#include "common/keys.h"
#include "factory/bunny_machine_support.h"
#include "platform/animator.h"
#include "platform/prefs.h"
#include "shell/load_scene.h"

namespace bw::test {
namespace {

// 2 s before the instruction bunny and 3 s of it.
constexpr double kArmed = 5;

// Like the pouring tests, each test gets its own world with the scene loaded and one frame run,
// and marks are absolute world times. The scene has five bunnies, but the next button depends on
// the fourth one tapped.
class Factory3Test : public ::testing::Test {
 protected:
  void SetUp() override {
    world.load("Factory3Test");
    world.frames(1);
  }
  Factory3Manager& manager() { return *world.get("Manager").get_component<Factory3Manager>(); }
  // A machine counts as running when its Animator is enabled; tapping its bunny is what enables
  // it.
  bool machine_running(int k) {
    return world.get("Machine" + std::to_string(k)).get_component<Animator>()->enabled();
  }
  // Taps the bunnies in this order, a little apart; returns the time of the last tap.
  double tap_bunnies(std::initializer_list<int> order) {
    for (int k : order) {
      tap_on(world, "Bunny" + std::to_string(k));
      run_to(world, world.time() + 0.2);
    }
    // The loop also waits 0.2 s after the last tap, which is taken off again here.
    return world.time() - 0.2;
  }
  TestWorld world;
};

TEST_F(Factory3Test, TheBeltsSlideAlongTheirLocalXInTwoSeconds) {
  // Halfway through the slide, belt 2 must be between its start at 10 and its end at -3.41.
  run_to(world, 1);
  EXPECT_LT(world.get("Belt2").transform().local_position().x, 10);
  EXPECT_GT(world.get("Belt2").transform().local_position().x, -3.41f);
  run_to(world, 2.1);
  EXPECT_NEAR(world.get("Belt1").transform().local_position().x, 0, 1e-5);
  for (int k = 2; k <= 5; ++k)
    EXPECT_NEAR(world.get("Belt" + std::to_string(k)).transform().local_position().x, -3.41f, 1e-5);
  // Local x 0 under a parent at 1 gives world x 1. A slide along the world axis would end at 0 and
  // fail here.
  EXPECT_NEAR(world.get("Belt1").transform().position().x, 1, 1e-5);  // the parent is at x = 1
}

TEST_F(Factory3Test, TheInstructionBunnyShowsForThreeSecondsThenTheBunniesAreArmed) {
  run_to(world, 1.95);
  EXPECT_FALSE(active(world, "InstructionBunny"));
  run_to(world, 2.05);
  EXPECT_TRUE(active(world, "InstructionBunny"));
  run_to(world, kArmed - 0.05);
  // The count of 0 shows that the early tap was not stored up for later.
  tap_on(world, "Bunny1");  // still disabled
  EXPECT_EQ(manager().bunnies_tapped(), 0);
  EXPECT_FALSE(active(world, "Indicator1"));
  run_to(world, kArmed + 0.05);
  EXPECT_FALSE(active(world, "InstructionBunny"));
  // The five buttons and their indicators come on together when the instruction bunny leaves.
  for (int k = 1; k <= 5; ++k) {
    EXPECT_TRUE(button_enabled(world, "Bunny" + std::to_string(k)));
    EXPECT_TRUE(active(world, "Indicator" + std::to_string(k)));
  }
}

TEST_F(Factory3Test, APlayThroughStartsEachMachineAndShowsTheNextButtonFiveSecondsAfterTheFourth) {
  run_to(world, kArmed + 0.1);
  // Three taps out of number order, so that the step below depends on how many bunnies were tapped
  // and not on which.
  tap_bunnies({3, 1, 4});
  EXPECT_TRUE(machine_running(3));
  EXPECT_FALSE(machine_running(2));
  EXPECT_EQ(world.get("Bunny3").get_component<SpriteRenderer>()->sprite.name(), "bunny3_done");
  EXPECT_FALSE(active(world, "Indicator3"));
  EXPECT_FALSE(button_enabled(world, "Bunny3"));
  EXPECT_EQ(world.particles("BtnPart3"), 1);

  tap_on(world, "Bunny2");  // the fourth
  const double fourth = world.time();
  // 4.95 and 5.05 enclose the 5 s delay. Until then there is no button, no praise and no effect
  // for the fourth bunny.
  run_to(world, fourth + 4.95);
  EXPECT_FALSE(active(world, "NextBtn"));
  EXPECT_EQ(world.particles("Part2"), 0);
  EXPECT_EQ(praise_sounds(world), 0);
  run_to(world, fourth + 5.05);
  EXPECT_TRUE(active(world, "NextBtn"));
  EXPECT_EQ(praise_sounds(world), 1);
  EXPECT_EQ(world.particles("LevelComplPart"), 1);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(world.particles("Part" + std::to_string(k)), 1);

  // The machine animations run: their pictures change.
  EXPECT_NE(world.get("Machine3").get_component<SpriteRenderer>()->sprite.name(), "machine_off");
  // Bunny 5 was never tapped, so its machine still shows the resting picture.
  EXPECT_EQ(world.get("Machine5").get_component<SpriteRenderer>()->sprite.name(), "machine_off");

  world.tap(where(world, "NextBtn"));
  EXPECT_FALSE(world.logged("cannot load a scene with an empty name; staying in 'Factory3Test'"));
  world.frames(1);
  // The press leaves through the scene name held by the button's own LoadScene.
  EXPECT_EQ(world.engine().active_scene_name(), "Factory7Test");
}

TEST_F(Factory3Test, TheFourthTapsPartEffectAndThePraiseComeInOneFrame) {
  run_to(world, kArmed + 0.1);
  tap_bunnies({1, 2, 3});
  tap_on(world, "Bunny4");
  // Cleared after the fourth tap, so the times found below belong to what follows it.
  world.engine().service<Particles>().clear_played();
  world.engine().service<Audio>().clear_played();
  run_to(world, world.time() + 5.1);
  // -1 stands for "not found". The check that part4 is above 0 catches a missing effect, and the
  // two equalities then catch a missing praise or burst.
  double part4 = -1, praise = -1, complete = -1;
  for (const PlayedParticles& p : world.engine().service<Particles>().played()) {
    if (p.object == "Part4") part4 = p.time;
    if (p.object == "LevelComplPart") complete = p.time;
  }
  for (const PlayedSound& s : world.engine().service<Audio>().played())
    if (s.object.rfind("Sound", 0) == 0) praise = s.time;
  EXPECT_GT(part4, 0);
  EXPECT_EQ(part4, praise);
  EXPECT_EQ(part4, complete);
}

TEST_F(Factory3Test, EachBunnyActsOnceAndOnlyTheExactFourthSchedulesTheNextButton) {
  run_to(world, kArmed + 0.1);
  // The first tap disables the bunny, so the repeats add nothing and the count is 1, not 3.
  tap_bunnies({2, 2, 2});
  EXPECT_EQ(manager().bunnies_tapped(), 1);
  EXPECT_EQ(world.particles("BtnPart2"), 1);
  // The part effect follows its own bunny's tap, even when no fourth tap has come.
  run_to(world, world.time() + 5.1);
  EXPECT_EQ(world.particles("Part2"), 1);

  // Bunnies 1, 3 and 4 raise the count to 2, 3 and 4, which schedules the button; bunny 5 makes it
  // 5.
  tap_bunnies({1, 3, 4, 5});  // the fifth counts but schedules nothing
  EXPECT_EQ(manager().bunnies_tapped(), 5);
  // 10 s is twice the delay, so a second scheduling would show up as a second praise and burst.
  run_to(world, world.time() + 10);
  EXPECT_EQ(praise_sounds(world), 1);
  EXPECT_EQ(world.particles("LevelComplPart"), 1);
  EXPECT_TRUE(machine_running(5));
}

TEST(Factory3Start, AppliesTheSoundSwitch) {
  TestWorld world;
  // Written before the load, since the switch is applied at the start of the scene.
  world.prefs().set(keys::kSoundOff, 1);
  world.load("Factory3Test");
  world.frames(1);
  EXPECT_FALSE(world.get("Sound1").get_component<AudioSource>()->enabled());
}

TEST(Factory3Ads, TheStartAsksForAnInterstitial) {
  TestWorld world;
  // Started first so that the request made at the scene's start is recorded; the count is 0 until
  // then.
  LocalAds& ads = start_ads(world);
  world.load("Factory3Test");
  world.frames(1);
  EXPECT_EQ(ads.count("interstitial.show"), 1);
}

// The game's own scene: its next button names factory scene 4.
TEST(Factory3Scene, TheGameSceneIsPlayedThrough) {
  TestWorld world;
  world.load("FactoryScene3");
  world.frames(1);
  run_to(world, kArmed + 0.1);
  // Any four different bunnies will do; child_tap leaves half a second after each for the button
  // to send its message.
  for (int k : {2, 4, 1, 3}) child_tap(world, "Bunny" + std::to_string(k));
  run_to(world, world.time() + 5.1);
  // Stops the test if the button has not come, as the checks below assume a finished play-through.
  ASSERT_TRUE(active(world, "NextBtn"));
  EXPECT_EQ(praise_sounds(world), 1);
  EXPECT_NEAR(world.get("Belt4").transform().position().x, 2, 1e-4);  // under machine 3
  // Only the name is compared; the button is not pressed, so the scene it names is not loaded
  // here.
  EXPECT_EQ(world.get("NextBtn").get_component<LoadScene>()->_SceneName, "FactoryScene4");
  for (const LogEntry& e : Log::captured()) EXPECT_EQ(e.level, LogLevel::info) << e.text;
}

TEST(Factory3Items, AnItemNumberOutsideTheRowIsRefusedWithAnError) {
  TestWorld world;
  world.load("Factory3Test");
  world.frames(1);
  auto& manager = *world.get("Manager").get_component<Factory3Manager>();
  // 6 is one past the last row and 0 one before the first. Both taps must hit, so that the count
  // of 0 shows a refusal.
  EXPECT_TRUE(tap_stray_button(world, "OnClickBunnyBtn", 6, {-7.5f, 4.2f}));
  EXPECT_TRUE(tap_stray_button(world, "OnClickBunnyBtn", 0, {-7.5f, 4.2f}));
  EXPECT_EQ(manager.bunnies_tapped(), 0);
  EXPECT_TRUE(world.logged(
      "Factory3Manager.OnClickBunnyBtn: item number 6 is not one of 1 to 5; the tap is ignored"));
  EXPECT_TRUE(world.logged(
      "Factory3Manager.OnClickBunnyBtn: item number 0 is not one of 1 to 5; the tap is ignored"));
}

}  // namespace
}  // namespace bw::test
