// The pouring scene played by a child: bunnies arm machines, three pourings bring the next
// button, its first press plays the transition and the second next button leaves.
#include "factory/factory1_manager.h"

#include <gtest/gtest.h>

#include "common/keys.h"
#include "factory/bunny_machine_support.h"
#include "platform/prefs.h"

namespace bw::test {
namespace {

// The bunny buttons are armed 3.8 s after the start (0.5 + 0.3 + 3 s of the introduction).
constexpr double kArmed = 3.8;

// A new fixture object, and with it a new world, is made for each test, so nothing tapped or
// logged in one test reaches the next. The helpers that read a position, angle or opacity go
// through lookup, which also finds inactive objects. They use its result directly, so the name
// must exist in the scene.
class Factory1Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests compare against absolute world time, so the scene is loaded at the very start. Marks
    // are usually taken 0.05 s before and after an expected moment, which leaves room for whole
    // frames.
    world.load("Factory1Test");
    world.frames(1);
  }
  Factory1Manager& manager() { return *world.get("Manager").get_component<Factory1Manager>(); }
  Vec3 position(std::string_view name) { return lookup(world, name)->transform().position(); }
  float rotation_z(std::string_view name) {
    return lookup(world, name)->transform().euler_angles().z;
  }
  float alpha(std::string_view name) {
    return lookup(world, name)->get_component<SpriteRenderer>()->color.a;
  }
  // Bunny k, then machine k, as a child taps them.
  void pour(int k) {
    // The order matters: a machine's button stays disabled until the bunny with its number is
    // tapped, so the reverse order would pour nothing.
    tap_on(world, "Bunny" + std::to_string(k));
    tap_on(world, "Machine" + std::to_string(k));
  }
  // Pours three machines, a little apart so that each pouring sound has begun, and waits until
  // the next button has slid in; returns the time of the third machine's tap.
  double pour_three_and_wait_for_next() {
    // Taps before the bunnies are armed hit disabled buttons and would be lost.
    run_to(world, kArmed + 0.1);
    for (int k = 1; k <= 3; ++k) {
      pour(k);
      // No wait follows the third machine, so the time read below is still that of its tap.
      if (k < 3) run_to(world, world.time() + 0.3);
    }
    const double third = world.time();
    // 3 s of waiting and 1 s of sliding make 4 s; the extra 0.1 s puts the button surely at rest.
    run_to(world, third + 4.1);
    return third;
  }
  TestWorld world;
};

TEST_F(Factory1Test, TheIntroductionArmsTheBunniesAfterThreePointEightSeconds) {
  // 0.45 and 0.55 enclose the first wait of 0.5 s, after which the instruction bunny appears.
  run_to(world, 0.45);
  EXPECT_FALSE(active(world, "InstructionBunny"));
  run_to(world, 0.55);
  EXPECT_TRUE(active(world, "InstructionBunny"));
  run_to(world, 0.9);  // scaled in over 1 s with a bounce
  EXPECT_GT(lookup(world, "Body")->transform().local_scale().x, 0);
  run_to(world, kArmed - 0.05);
  EXPECT_FALSE(button_enabled(world, "Bunny1"));
  // Machine1 staying disabled is the proof that this tap had no effect, since an accepted bunny
  // tap enables its machine.
  tap_on(world, "Bunny1");  // too early: the button is still disabled
  EXPECT_FALSE(button_enabled(world, "Machine1"));
  run_to(world, kArmed + 0.05);
  EXPECT_FALSE(active(world, "InstructionBunny"));
  // All four bunnies are armed together, while the machines still wait for their own bunny.
  for (int k = 1; k <= 4; ++k) {
    EXPECT_TRUE(button_enabled(world, "Bunny" + std::to_string(k)));
    EXPECT_TRUE(active(world, "BunnyHand" + std::to_string(k)));
    EXPECT_FALSE(button_enabled(world, "Machine" + std::to_string(k)));
  }
}

TEST_F(Factory1Test, ABunnyTapArmsItsMachineAndActsOnce) {
  run_to(world, kArmed + 0.1);
  tap_on(world, "Machine2");  // not armed yet
  EXPECT_EQ(manager().machines_poured(), 0);

  tap_on(world, "Bunny2");
  EXPECT_FALSE(button_enabled(world, "Bunny2"));
  EXPECT_TRUE(button_enabled(world, "Machine2"));
  EXPECT_FALSE(active(world, "BunnyHand2"));
  EXPECT_TRUE(active(world, "MachineHand2"));
  EXPECT_EQ(world.get("Bunny2").get_component<SpriteRenderer>()->sprite.name(), "bunny_happy");
  // Bunny 2 arms machine 2 and no other.
  EXPECT_FALSE(button_enabled(world, "Machine1"));

  // The first tap pours and disables the machine. The second, and the one on the used bunny, meet
  // disabled buttons, so the count and the particle effect both stay at 1.
  tap_on(world, "Machine2");
  tap_on(world, "Machine2");
  tap_on(world, "Bunny2");
  EXPECT_EQ(manager().machines_poured(), 1);
  EXPECT_EQ(world.particles("BtnPart2"), 1);
  EXPECT_FALSE(button_enabled(world, "Machine2"));
  EXPECT_FALSE(active(world, "MachineHand2"));
}

TEST_F(Factory1Test, AMachineTiltsPoursAndStartsItsSoundAfterATenthAndAHalf) {
  run_to(world, kArmed + 0.1);
  tap_on(world, "Bunny3");
  tap_on(world, "Machine3");
  const double tap = world.time();
  // Tilt, liquid and particles are there as soon as the tap is done; the sound comes later.
  EXPECT_NEAR(rotation_z("Machine3"), 90, 1e-3);
  EXPECT_TRUE(active(world, "Liquid3"));
  EXPECT_EQ(world.particles("BtnPart3"), 1);
  EXPECT_EQ(world.sounds("pour_liquid3"), 0);
  // The sound must begin between 0.15 and 0.25 s after the tap. That delay is what later lets the
  // third machine's sound escape the cut made at its own tap.
  run_to(world, tap + 0.15);
  EXPECT_EQ(world.sounds("pour_liquid3"), 0);
  run_to(world, tap + 0.25);
  EXPECT_EQ(world.sounds("pour_liquid3"), 1);
  // The pot is partly faded in here and must be fully opaque by 3.05 s.
  EXPECT_GT(alpha("Pot3"), 0);
  EXPECT_LT(alpha("Pot3"), 1);
  run_to(world, tap + 3.05);
  EXPECT_FLOAT_EQ(alpha("Pot3"), 1);
}

TEST_F(Factory1Test, TheThirdPouringInAnyOrderCutsTheEarlierSoundsButNotItsOwn) {
  run_to(world, kArmed + 0.1);
  pour(3);
  pour(1);
  // 0.3 s is longer than a pouring sound takes to begin, so both sounds are really playing and
  // their stop can be seen.
  run_to(world, world.time() + 0.3);
  EXPECT_TRUE(playing(world, "pour_liquid3"));
  EXPECT_TRUE(playing(world, "pour_liquid1"));
  EXPECT_FALSE(world.logged("Call Next"));

  pour(2);  // the third
  // The count of pourings decides, not the machine's number: here machine 2 comes third.
  EXPECT_EQ(world.log_count("Call Next"), 1);
  // The cut happens at the tap itself. Machine 2's sound has not begun by then, so it starts
  // normally a little later.
  EXPECT_FALSE(playing(world, "pour_liquid1"));
  EXPECT_FALSE(playing(world, "pour_liquid3"));
  run_to(world, world.time() + 0.25);
  EXPECT_TRUE(playing(world, "pour_liquid2"));
}

TEST_F(Factory1Test, TheNextButtonIsScheduledOnlyAtTheThirdPouring) {
  const double third = pour_three_and_wait_for_next();
  (void)third;
  Vec3 in = position("NextBtn");
  EXPECT_NEAR(in.x, 3.86f, 1e-4);
  EXPECT_NEAR(in.y, -1.34f, 1e-4);

  // A fourth machine pours but schedules nothing and cuts nothing.
  world.get("NextBtn").transform().set_position({10, -1.34f, 0});
  // The button was put back at x = 10 by hand, so a second slide would show. The count goes from 3
  // to 4, and the step belongs to exactly 3.
  pour(4);
  run_to(world, world.time() + 0.3);
  EXPECT_EQ(manager().machines_poured(), 4);
  EXPECT_EQ(world.log_count("Call Next"), 1);
  EXPECT_TRUE(playing(world, "pour_liquid4"));
  // 4.5 s is more than the 3 s wait and 1 s slide together, so a wrongly scheduled slide would
  // have ended by now.
  run_to(world, world.time() + 4.5);
  EXPECT_NEAR(position("NextBtn").x, 10, 1e-4);
}

TEST_F(Factory1Test, TheNextButtonWaitsThreeSecondsThenBouncesInForOne) {
  run_to(world, kArmed + 0.1);
  pour(1);
  pour(2);
  pour(3);
  const double third = world.time();
  // Still at its starting x of 10, just before the 3 s are over.
  run_to(world, third + 2.95);
  EXPECT_NEAR(position("NextBtn").x, 10, 1e-4);
  // Half a second into the slide the button must be strictly between its start at 10 and its end
  // at 3.86.
  run_to(world, third + 3.5);
  const float halfway = position("NextBtn").x;
  EXPECT_LT(halfway, 10);
  EXPECT_GT(halfway, 3.86f);
  run_to(world, third + 4.05);
  EXPECT_NEAR(position("NextBtn").x, 3.86f, 1e-4);
}

// The transition's waits add up to 14.6 s: 0.1 + 3 + 1.2 + 0.3 + 3 + 3 + 3 + 1.
TEST_F(Factory1Test, TheTransitionRunsItsStepsAtTheirTimes) {
  pour_three_and_wait_for_next();
  tap_on(world, "NextBtn");
  // The offsets below count from the press on the next button, not from the start of the scene.
  const double t0 = world.time();
  auto at = [&](double offset) { run_to(world, t0 + offset); };

  at(1);
  EXPECT_GT(alpha("BlackLayer"), 0);
  EXPECT_LT(alpha("BlackLayer"), 1);
  at(0.4);  // 0.1 s wait, then 0.3 s out to the right
  EXPECT_GT(position("NextBtn").x, 3.86f);
  // The button has left by 3 units, from 3.86 to 6.86. The black layer is opaque now and stays so
  // until 0.1 + 3 = 3.1 s, then fades, which the next two marks enclose.
  at(2.05);
  EXPECT_FLOAT_EQ(alpha("BlackLayer"), 1);
  EXPECT_NEAR(position("NextBtn").x, 6.86f, 1e-4);
  at(3.05);
  EXPECT_FLOAT_EQ(alpha("BlackLayer"), 1);
  at(3.2);
  EXPECT_LT(alpha("BlackLayer"), 1);

  // The second instruction bunny and the magic sound are due at 0.1 + 3 + 1.2 = 4.3 s, the shine
  // 0.3 s later at 4.6 s.
  at(4.25);
  EXPECT_FALSE(active(world, "InstructionBunny2"));
  EXPECT_EQ(world.sounds("magic"), 0);
  at(4.35);
  EXPECT_TRUE(active(world, "InstructionBunny2"));
  EXPECT_EQ(world.sounds("magic"), 1);
  EXPECT_FALSE(active(world, "MagicShine"));
  at(4.65);
  EXPECT_TRUE(active(world, "MagicShine"));

  // At 4.6 + 3 = 7.6 s the can gives way to the picture, and the first magic sound stops as the
  // second starts.
  at(7.55);
  EXPECT_FALSE(active(world, "RawImg"));
  EXPECT_TRUE(active(world, "Can"));
  EXPECT_TRUE(playing(world, "magic"));
  at(7.65);
  EXPECT_TRUE(active(world, "RawImg"));
  EXPECT_FALSE(active(world, "Can"));
  EXPECT_EQ(world.sounds("magic2"), 1);
  EXPECT_FALSE(playing(world, "magic"));

  // The machines stay tilted until 7.6 + 3 = 10.6 s, then go back upright with their liquids
  // hidden.
  at(10.55);
  EXPECT_EQ(world.particles("Part1"), 0);
  EXPECT_NEAR(rotation_z("Machine1"), 90, 1e-3);
  at(10.65);
  // Machine 4 is checked too although it was never poured here: the step treats all four rows
  // alike.
  for (int k = 1; k <= 4; ++k) {
    const std::string n = std::to_string(k);
    EXPECT_EQ(world.particles("Part" + n), 1);
    EXPECT_EQ(lookup(world, "Pot" + n)->get_component<SpriteRenderer>()->color,
              (Color{1, 1, 1, 1}));
    EXPECT_NEAR(rotation_z("Machine" + n), 0, 1e-3);
    EXPECT_FALSE(active(world, "Liquid" + n));
  }

  // The speech ends at 10.6 + 3 = 13.6 s; the last wait of 1 s leads to 14.6 s.
  at(13.55);
  EXPECT_TRUE(active(world, "Speech"));
  at(13.65);
  EXPECT_FALSE(active(world, "Speech"));

  at(14.55);
  EXPECT_FALSE(active(world, "NextBtn1"));
  EXPECT_EQ(praise_sounds(world), 0);
  at(14.65);
  EXPECT_TRUE(active(world, "NextBtn1"));
  // Two praise sounds and two bursts are expected from the one step that shows the second next
  // button.
  EXPECT_EQ(praise_sounds(world), 2);
  EXPECT_EQ(world.particles("LevelComplPart"), 2);
}

TEST_F(Factory1Test, ThePraiseDrawsItsFirstSoundFromOneToSevenInTheSameFrameAsTheSecond) {
  pour_three_and_wait_for_next();
  tap_on(world, "NextBtn");
  run_to(world, world.time() + 14.7);
  auto& played = world.engine().service<Audio>().played();
  std::vector<const PlayedSound*> praise;
  // The prefix test picks the praise objects out of everything played. The pointers refer into the
  // audio service's own list, so the world must not run before they are read.
  for (const PlayedSound& p : played)
    if (p.object.rfind("Sound", 0) == 0) praise.push_back(&p);
  // An assertion that stops the test, because the lines below index both entries.
  ASSERT_EQ(praise.size(), 2u);
  // Exact equality is right here: sounds started in one frame carry the same time.
  EXPECT_EQ(praise[0]->time, praise[1]->time);
  EXPECT_NE(praise[0]->object, "Sound8");
}

TEST_F(Factory1Test, APressDuringTheSlideInStartsTheTransitionAndOnlyLaterOnesLeave) {
  run_to(world, kArmed + 0.1);
  pour(1);
  pour(2);
  pour(3);
  // The slide lasts from 3 to 4 s after the third pouring, so the button is still moving and has
  // to be tapped where it is now.
  run_to(world, world.time() + 3.5);  // halfway in
  world.tap({position("NextBtn").x, position("NextBtn").y});
  run_to(world, world.time() + 0.5);
  // The fading layer shows that the first press began the transition, and the scene is still the
  // same.
  EXPECT_GT(alpha("BlackLayer"), 0);
  EXPECT_EQ(world.engine().active_scene_name(), "Factory1Test");

  // An empty scene name is dropped before any load is requested, so not even the engine's error
  // appears.
  world.tap_object("NextBtn");  // the second press leaves, with no scene name: no request
  EXPECT_FALSE(world.logged("cannot load a scene with an empty name; staying in 'Factory1Test'"));
  world.frames(2);
  EXPECT_EQ(world.engine().active_scene_name(), "Factory1Test");
}

TEST_F(Factory1Test, TheSecondNextButtonLeavesForTheSceneItsLoadSceneNames) {
  pour_three_and_wait_for_next();
  tap_on(world, "NextBtn");
  // The second next button becomes active at 14.6 s and cannot be tapped earlier.
  run_to(world, world.time() + 14.7);
  tap_on(world, "NextBtn1");
  EXPECT_FALSE(world.logged("cannot load a scene with an empty name; staying in 'Factory1Test'"));
  world.frames(1);
  EXPECT_EQ(world.engine().active_scene_name(), "Factory3Test");
}

TEST_F(Factory1Test, MissingPouringAndMagicSoundsAreSkipped) {
  // One sound is taken from the pourings and one from the transition, so both paths meet a missing
  // object.
  for (const char* name : {"pour_liquid2", "magic"}) world.engine().destroy(world.get(name));
  world.frames(1);
  pour_three_and_wait_for_next();
  // Pouring 2 still counts without its sound: the third pouring comes and cuts the first sound.
  EXPECT_FALSE(playing(world, "pour_liquid1"));
  EXPECT_EQ(world.sounds("pour_liquid3"), 1);
  tap_on(world, "NextBtn");
  run_to(world, world.time() + 14.7);
  // The sequence runs on past the missing first sound to its last step.
  EXPECT_EQ(world.sounds("magic2"), 1);
  EXPECT_TRUE(active(world, "NextBtn1"));
}

TEST(Factory1Start, SwitchesToTheGameMusicAndAppliesTheSoundSwitch) {
  TestWorld world;
  // Set before the load, because the scene applies the switch as it starts.
  world.prefs().set(keys::kSoundOff, 1);
  world.load("Factory1Test");
  world.frames(1);
  auto* music = world.get("BgSoundController").get_component<AudioSource>();
  // The clip is changed even with sound off; the switch disables the source and leaves the choice
  // of music alone.
  EXPECT_EQ(music->clip.name(), "game_music");
  EXPECT_FALSE(music->enabled());
  EXPECT_FALSE(world.get("magic").get_component<AudioSource>()->enabled());
}

TEST(Factory1Start, TheCanSlidesAlongWorldXToTheMiddleInTwoSeconds) {
  TestWorld world;
  world.load("Factory1Test");
  world.frames(1);
  // About halfway through the 2 s slide: x lies between -7 and 0 while y keeps its value.
  world.seconds(1);
  const Vec3 mid = world.get("Can").transform().position();
  EXPECT_GT(mid.x, -7);
  EXPECT_LT(mid.x, 0);
  EXPECT_FLOAT_EQ(mid.y, -2);
  world.seconds(1.1);
  EXPECT_NEAR(world.get("Can").transform().position().x, 0, 1e-5);
}

TEST(Factory1Ads, TheStartAsksForAnInterstitial) {
  TestWorld world;
  // The ads must be ready before the scene loads, since its request comes at the start. The helper
  // has checked that the count is 0, so the 1 below belongs to this scene.
  LocalAds& ads = start_ads(world);
  world.load("Factory1Test");
  world.frames(1);
  EXPECT_EQ(ads.count("interstitial.show"), 1);
}

// The game's own scene, as the level selection leads into it.
TEST(Factory1Scene, TheGameSceneIsPlayedThroughToFactoryScene3) {
  TestWorld world;
  world.load("FactoryScene1");
  world.frames(1);
  run_to(world, kArmed + 0.1);
  for (int k = 1; k <= 3; ++k) {
    child_tap(world, "Bunny" + std::to_string(k));
    child_tap(world, "Machine" + std::to_string(k));
    run_to(world, world.time() + 0.3);
  }
  // With the 0.5 s and 0.3 s already spent in the loop, 4.8 s have passed since the third
  // machine's tap, more than the 4 s needed.
  run_to(world, world.time() + 4);
  child_tap(world, "NextBtn");
  run_to(world, world.time() + 14.7);
  EXPECT_EQ(praise_sounds(world), 2);
  child_tap(world, "NextBtn1");
  world.frames(1);
  EXPECT_EQ(world.engine().active_scene_name(), "FactoryScene3");
  // A warning or error anywhere in the play-through fails the test and prints its text.
  for (const LogEntry& e : Log::captured()) EXPECT_EQ(e.level, LogLevel::info) << e.text;
}

TEST(Factory1Items, AnItemNumberOutsideTheRowsIsRefusedWithAnError) {
  TestWorld world;
  world.load("Factory1Test");
  world.frames(1);
  auto& manager = *world.get("Manager").get_component<Factory1Manager>();
  // The values lie just below the range, just above it and under zero.
  for (int bad : {0, 5, -1}) {
    SCOPED_TRACE(bad);
    // A true result means the finger hit the button, so an unchanged count comes from the
    // manager's refusal and not from a missed tap.
    EXPECT_TRUE(tap_stray_button(world, "OnClickBunyBtn", bad, {-7.5f, 4.2f}));
    EXPECT_TRUE(tap_stray_button(world, "OnClickMachineBtn", bad, {-7.5f, 4.2f}));
  }
  EXPECT_EQ(manager.machines_poured(), 0);
  EXPECT_TRUE(world.logged(
      "Factory1Manager.OnClickBunyBtn: item number 5 is not one of 1 to 4; the tap is ignored"));
  EXPECT_TRUE(world.logged(
      "Factory1Manager.OnClickMachineBtn: item number 0 is not one of 1 to 4; the tap is ignored"));
}

}  // namespace
}  // namespace bw::test
