// The machine-colouring scene played by a child: a machine, a pop-up button, a colour and the
// switch colour that machine; when all four have been coloured, every colouring shows the next
// button with praise.
#include "factory/factory6_manager.h"

#include <gtest/gtest.h>

#include "factory/colour_grid_support.h"
#include "shell/load_scene.h"

namespace bw::test {
namespace {

// The machines take taps from the first frame, so no test waits for an introduction. The helpers
// follow the order the scene demands: machine, pop-up button, colour, switch.
class Factory6Test : public ::testing::Test {
 protected:
  void SetUp() override {
    world.load("Factory6Test");
    world.frames(1);
  }
  Factory6MAnager& manager() { return *world.get("Manager").get_component<Factory6MAnager>(); }
  std::string machine(int k) { return "Machine" + std::to_string(k); }
  // The painted part is child 1 of the machine, found by position; it shows "machine_grey" until
  // the first colouring.
  std::string paint(int k) {
    return lookup(world, machine(k))->child(1)->get_component<SpriteRenderer>()->sprite.name();
  }
  // Machine k, pop-up button `grid`, a colour on it and the switch; returns the switch's time.
  double colour_machine(int k, int grid, std::string_view colour) {
    // The waits follow the scene's delays: the pop-up opens 0.5 s after the machine tap, the grid
    // needs about 2 s to drop in, and it leaves in about half a second. Machine k must be enabled,
    // so an earlier colouring has to be over.
    tap_on(world, machine(k));
    run_to(world, world.time() + 0.55);
    tap_on(world, "PopBtn" + std::to_string(grid));
    run_to(world, world.time() + 2.05);
    tap_on(world, colour);
    run_to(world, world.time() + 0.55);
    tap_on(world, "Switch");
    return world.time();
  }
  // Colours machine k and waits until the colouring is over.
  void colour_and_wait(int k, int grid, std::string_view colour) {
    // A colouring ends about 1.4 s after the switch tap; 1.45 is just past that, when the machines
    // take taps again.
    run_to(world, colour_machine(k, grid, colour) + 1.45);
  }
  int hands_shown() {
    int n = 0;
    // Each active hand adds 1, as true counts as 1 in the sum.
    for (int k = 1; k <= 4; ++k) n += active(world, "MachineHand" + std::to_string(k));
    return n;
  }
  TestWorld world;
};

TEST_F(Factory6Test, TheBasketsSlideInAndTheMachinesTakeTapsAtOnce) {
  for (int k = 1; k <= 4; ++k) EXPECT_TRUE(button_enabled(world, machine(k)));
  run_to(world, 2.1);
  EXPECT_NEAR(local_x(world, "Basket0"), 0, 1e-5);
  // These four share a resting place at 0.23, while Basket0 rests at 0.
  for (const char* b : {"Basket1", "Basket2", "Basket3", "Basket4"})
    EXPECT_NEAR(local_x(world, b), 0.23f, 1e-5) << b;
}

TEST_F(Factory6Test, AMachineTapHidesEveryHandThenOpensThePopUp) {
  tap_on(world, machine(3));
  const double t = world.time();
  EXPECT_EQ(hands_shown(), 0);
  EXPECT_EQ(world.particles("BtnPart3"), 1);
  EXPECT_EQ(world.sounds("ClickSound"), 1);
  // At the tap the other machines are still enabled; they are turned off together with the opening
  // of the pop-up, half a second later.
  EXPECT_TRUE(button_enabled(world, machine(1)));
  EXPECT_FALSE(active(world, "PopUp"));
  // The checks at 0.45 and 0.55 s enclose the 0.5 s delay before the pop-up opens.
  run_to(world, t + 0.45);
  EXPECT_FALSE(active(world, "PopUp"));
  run_to(world, t + 0.55);
  EXPECT_TRUE(active(world, "PopUp"));
  for (int k = 1; k <= 4; ++k) EXPECT_FALSE(button_enabled(world, machine(k)));
}

TEST_F(Factory6Test, AColouringPaintsTheMachineTappedAndArmsEveryMachineAgain) {
  tap_on(world, machine(2));
  run_to(world, world.time() + 0.55);
  tap_on(world, "PopBtn1");
  const double chosen = world.time();
  EXPECT_FALSE(active(world, "PopUp"));
  run_to(world, chosen + 2.05);
  EXPECT_TRUE(grid_in(world, "Grid1"));
  tap_on(world, "Yellow");
  EXPECT_TRUE(button_enabled(world, "Switch"));
  EXPECT_TRUE(active(world, "SwitchHand"));
  // A colour pick has its own sound here, so ClickSound counts the machine and the switch and
  // reaches 2, not 3.
  EXPECT_EQ(world.sounds("choose"), 1);
  run_to(world, world.time() + 0.55);
  EXPECT_TRUE(grid_out(world, "Grid1"));

  tap_on(world, "Switch");
  const double t = world.time();
  EXPECT_EQ(world.particles("BtnPart244"), 1);
  EXPECT_EQ(world.sounds("ClickSound"), 2);
  EXPECT_FALSE(active(world, "SwitchHand"));
  EXPECT_FALSE(button_enabled(world, "Switch"));
  run_to(world, t + 0.25);
  EXPECT_EQ(sprite_of(world, "Switch"), "switch_on");
  EXPECT_EQ(paint(2), "button_yellow");
  // The colour must go to the machine tapped first, number 2, and leave its neighbour grey with
  // its animator off.
  EXPECT_EQ(paint(1), "machine_grey");
  EXPECT_TRUE(animator_of(world, machine(2)).enabled());
  EXPECT_FALSE(animator_of(world, machine(1)).enabled());
  // The running animation swells the machine, so its scale must be visibly above 1.
  run_to(world, t + 0.7);
  EXPECT_GT(lookup(world, machine(2))->transform().local_scale().x, 1.05f);

  // Nothing is finished at 1.35 s and everything is at 1.45 s: the switch picture returns, the
  // burst plays, and all hands and machines come back.
  run_to(world, t + 1.35);
  EXPECT_EQ(world.particles("MachinePart2"), 0);
  EXPECT_EQ(hands_shown(), 0);
  run_to(world, t + 1.45);
  EXPECT_EQ(sprite_of(world, "Switch"), "switch_off");
  EXPECT_EQ(world.particles("MachinePart2"), 1);
  EXPECT_EQ(hands_shown(), 4);
  for (int k = 1; k <= 4; ++k) EXPECT_TRUE(button_enabled(world, machine(k)));
  EXPECT_EQ(manager().machines_coloured(), 1);
  // One machine of four is not enough for the next button or the praise.
  EXPECT_FALSE(active(world, "NextBtn"));
  EXPECT_EQ(praise_sounds(world), 0);
}

// What counts is different machines, not colourings. The four rounds on machines 1, 1, 3 and 2
// give a count of 3; machine 4 then brings it to 4. The order of the machines does not matter.
TEST_F(Factory6Test, TheNextButtonComesWhenEachMachineHasBeenColouredOnce) {
  colour_and_wait(1, 1, "Red");
  colour_and_wait(1, 2, "Blue");  // the same machine again counts once
  colour_and_wait(3, 3, "Pink");
  colour_and_wait(2, 1, "Yellow");
  EXPECT_EQ(manager().machines_coloured(), 3);
  EXPECT_FALSE(active(world, "NextBtn"));
  EXPECT_EQ(praise_sounds(world), 0);
  // The repeat on machine 1 added nothing to the count, but its new colour was still applied.
  EXPECT_EQ(paint(1), "button_blue");

  const double t = colour_machine(4, 2, "Green");
  run_to(world, t + 1.35);
  EXPECT_FALSE(active(world, "NextBtn"));
  run_to(world, t + 1.45);
  EXPECT_EQ(manager().machines_coloured(), 4);
  EXPECT_TRUE(active(world, "NextBtn"));
  // Praise comes at once with the next button here, without the short gap of the egg and basket
  // scenes.
  EXPECT_EQ(praise_sounds(world), 1);
  EXPECT_EQ(world.particles("LevelComplPart"), 1);

  // After the goal every colouring shows the next button and praises again.
  lookup(world, "NextBtn")->set_active(false);
  colour_and_wait(2, 3, "Purple");
  EXPECT_TRUE(active(world, "NextBtn"));
  EXPECT_EQ(praise_sounds(world), 2);

  tap_on(world, "NextBtn");
  // The next button must lead on without the manager asking for a scene with an empty name.
  EXPECT_FALSE(world.logged("cannot load a scene with an empty name; staying in 'Factory6Test'"));
  world.frames(1);
  EXPECT_EQ(world.engine().active_scene_name(), "Factory7Test");
}

TEST_F(Factory6Test, ASecondGridChosenSendsEveryGridOutAndDropsOnlyTheNewOneIn) {
  tap_on(world, machine(1));
  run_to(world, world.time() + 0.55);
  tap_on(world, "PopBtn2");
  run_to(world, world.time() + 2.05);
  EXPECT_TRUE(grid_in(world, "Grid2"));
  // The pop-up closes only through its grid buttons; bring it back as the machine sequence does.
  lookup(world, "PopUp")->set_active(true);
  world.frames(1);
  tap_on(world, "PopBtn1");
  run_to(world, world.time() + 2.05);
  EXPECT_TRUE(grid_in(world, "Grid1"));
  // Grid2 was in place before the second choice, so this shows that it was sent out again.
  EXPECT_TRUE(grid_out(world, "Grid2"));
  EXPECT_TRUE(grid_out(world, "Grid3"));
}

TEST_F(Factory6Test, MachinesAndTheSwitchIgnoreTapsWhileDisabled) {
  tap_on(world, "Switch");  // no colour picked yet
  EXPECT_EQ(world.particles("BtnPart244"), 0);
  const double t = colour_machine(1, 1, "Red");
  // Tapped right after the switch, while the colouring of machine 1 is running.
  tap_on(world, machine(2));  // all machines are off from the pop-up to the colouring's end
  run_to(world, t + 1);
  // BtnPart2 is the burst of machine 2, so zero means its tap was not taken.
  EXPECT_EQ(world.particles("BtnPart2"), 0);
  run_to(world, t + 1.45);
  EXPECT_EQ(paint(1), "button_red");
  EXPECT_EQ(paint(2), "machine_grey");
  EXPECT_FALSE(button_enabled(world, "Switch"));
}

TEST_F(Factory6Test, AnItemNumberBeyondTheFourMachinesIsRefused) {
  EXPECT_TRUE(tap_stray_button(world, "OnClickMachineBtn", 5, {-7.5f, 4.2f}));
  EXPECT_TRUE(world.logged(
      "Factory6MAnager.OnClickMachineBtn: item number 5 is not one of 1 to 4; the tap is ignored"));
  // All four hands are still there: the number is refused before the hands are hidden.
  EXPECT_EQ(hands_shown(), 4);
  // Longer than the 0.5 s opening delay, so a pop-up started by mistake would show by now.
  run_to(world, world.time() + 0.6);
  EXPECT_FALSE(active(world, "PopUp"));
}

TEST(Factory6Scene, TheGameSceneIsPlayedThroughToItsNextButton) {
  TestWorld world;
  world.load("FactoryScene6");
  world.frames(1);
  auto tap_and_wait = [&](std::string_view name, double seconds) {
    tap_on(world, name);
    run_to(world, world.time() + seconds);
  };
  run_to(world, 2.1);  // the baskets are in
  const char* colours[] = {"Red", "Blue", "Pink", "Green"};
  for (int k = 1; k <= 4; ++k) {
    tap_and_wait("Machine" + std::to_string(k), 0.8);
    // There are three grids for four machines, so the fourth round goes back to grid 2, where
    // Green is.
    tap_and_wait("PopBtn" + std::to_string(k == 4 ? 2 : k), 2.1);
    tap_and_wait(colours[k - 1], 0.6);
    tap_and_wait("Switch", 1.6);
  }
  EXPECT_EQ(lookup(world, "Machine3")->child(1)->get_component<SpriteRenderer>()->sprite.name(),
            "button_pink");
  EXPECT_TRUE(active(world, "NextBtn"));
  EXPECT_EQ(praise_sounds(world), 1);
  // The target is read from the button and not loaded, so this playthrough ends in scene 6.
  EXPECT_EQ(world.get("NextBtn").get_component<LoadScene>()->_SceneName, "FactoryScene7");
}

}  // namespace
}  // namespace bw::test
