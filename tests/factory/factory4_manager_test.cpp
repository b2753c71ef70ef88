// The egg-colouring scene played by a child: the basket bunny opens the pop-up, a pop-up button
// brings its grid, a colour and the switch cross-fade the four eggs, and every colouring shows
// the next button with praise.
#include "factory/factory4_manager.h"

#include <gtest/gtest.h>

#include "factory/colour_grid_support.h"

namespace bw::test {
namespace {

// The basket bunny takes taps 5.3 s after the start (2 + 0.3 + 3 s of the introduction).
constexpr double kArmed = 5.3;

// GoogleTest builds a new fixture for each TEST_F, so every test starts with its own world, its
// own clock at the scene's start and zeroed sound and particle counts. Times given as plain
// numbers are therefore seconds of the scene itself.
class Factory4Test : public ::testing::Test {
 protected:
  void SetUp() override {
    world.load("Factory4Test");
    world.frames(1);
  }
  // Basket bunny, pop-up button `grid`, then waits until that grid has dropped in.
  void open_grid(int grid) {
    // Needs an enabled basket bunny, so the first call must come after kArmed. The 2.05 s after
    // the pop-up button cover one second in which every grid leaves and one in which the chosen
    // grid drops in, plus a small margin.
    tap_on(world, "BasketBunny");
    run_to(world, world.time() + 1.05);  // the pop-up bounces in
    tap_on(world, "PopBtn" + std::to_string(grid));
    run_to(world, world.time() + 2.05);
  }
  // A whole colouring from the basket bunny on; returns the time of the switch tap.
  double colour_eggs(int grid, std::string_view colour) {
    // The returned time is the zero point for the offsets in the tests: the switch flips by 0.25,
    // the cross-fade is over by 3.35 and the eggs are tidied up by 3.45.
    open_grid(grid);
    tap_on(world, colour);
    run_to(world, world.time() + 0.6);  // the grid leaves
    tap_on(world, "Switch");
    return world.time();
  }
  // The picture and overlay of egg k (children "Old" and "New" of "Egg<k>").
  SceneObject& part(int k, std::string_view name) {
    // Both lookups are dereferenced directly, so the scene has to hold Egg1 to Egg4, each with the
    // child asked for.
    return *lookup(world, "Egg" + std::to_string(k))->find_child(name);
  }
  SpriteRenderer& old_picture(int k) { return *part(k, "Old").get_component<SpriteRenderer>(); }
  SpriteRenderer& overlay(int k) { return *part(k, "New").get_component<SpriteRenderer>(); }
  Animator& sparkle(int k) { return *part(k, "Spark").get_component<Animator>(); }
  float pop_up_scale() { return lookup(world, "PopUp")->transform().local_scale().x; }
  TestWorld world;
};

// Each moment is bracketed by a check shortly before and one shortly after: 1.95 and 2.05 s
// enclose the belt's arrival at 2 s, 5.2 and 5.35 s enclose the arming at 5.3 s.
TEST_F(Factory4Test, TheBeltSlidesInAndTheIntroductionArmsTheBasketBunny) {
  run_to(world, 1);
  EXPECT_GT(local_x(world, "Belt"), -10);
  EXPECT_LT(local_x(world, "Belt"), 0);
  run_to(world, 1.95);
  EXPECT_FALSE(active(world, "InstructionBunny"));
  run_to(world, 2.05);
  EXPECT_NEAR(local_x(world, "Belt"), 0, 1e-5);
  EXPECT_TRUE(active(world, "InstructionBunny"));
  // The bunny is shown before it has any size; Body grows from 0 and has reached full size by 3.4
  // s.
  EXPECT_EQ(lookup(world, "Body")->transform().local_scale().x, 0);
  run_to(world, 3.4);
  EXPECT_FLOAT_EQ(lookup(world, "Body")->transform().local_scale().x, 1);

  run_to(world, kArmed - 0.1);
  tap_on(world, "BasketBunny");  // still disabled
  EXPECT_FALSE(active(world, "PopUp"));
  run_to(world, kArmed + 0.05);
  EXPECT_TRUE(button_enabled(world, "BasketBunny"));
  EXPECT_TRUE(active(world, "BasketHand"));
  EXPECT_FALSE(active(world, "InstructionBunny"));
}

TEST_F(Factory4Test, AChildColoursTheEggsThroughPopUpGridColourAndSwitch) {
  run_to(world, kArmed + 0.1);
  tap_on(world, "BasketBunny");
  EXPECT_TRUE(active(world, "PopUp"));
  EXPECT_FALSE(active(world, "BasketHand"));
  EXPECT_EQ(world.particles("BtnPart1"), 1);
  // Opening the pop-up leaves the bunny enabled, which is what lets a child choose another grid
  // later without colouring first.
  EXPECT_TRUE(button_enabled(world, "BasketBunny"));
  run_to(world, world.time() + 1.05);
  EXPECT_FLOAT_EQ(pop_up_scale(), 1);

  tap_on(world, "PopBtn2");
  const double chosen = world.time();
  EXPECT_FALSE(active(world, "PopUp"));
  EXPECT_EQ(world.sounds("pop_up_close"), 1);
  run_to(world, chosen + 0.95);  // the first second: every grid on its way out
  EXPECT_TRUE(grid_out(world, "Grid2"));
  run_to(world, chosen + 2.05);
  EXPECT_TRUE(grid_in(world, "Grid2"));
  EXPECT_TRUE(grid_out(world, "Grid1"));
  EXPECT_TRUE(grid_out(world, "Grid3"));
  // A grid on screen is not enough to arm the switch; that takes a colour pick.
  EXPECT_FALSE(button_enabled(world, "Switch"));

  tap_on(world, "Blue");
  EXPECT_TRUE(button_enabled(world, "Switch"));
  EXPECT_TRUE(active(world, "SwitchHand"));
  // The count is 1 although three buttons have been tapped by now, so the bunny and the pop-up
  // button do not play this sound. The switch then raises it to 2.
  EXPECT_EQ(world.sounds("BtnSound"), 1);
  run_to(world, world.time() + 0.55);
  EXPECT_TRUE(grid_out(world, "Grid2"));

  tap_on(world, "Switch");
  const double t = world.time();
  EXPECT_EQ(world.sounds("BtnSound"), 2);
  EXPECT_EQ(world.particles("BtnPart2"), 1);
  EXPECT_FALSE(active(world, "SwitchHand"));
  EXPECT_FALSE(button_enabled(world, "Switch"));
  EXPECT_FALSE(button_enabled(world, "BasketBunny"));
  // At the tap the switch still shows its old picture; the flip comes a moment later and is
  // checked at t + 0.25.
  EXPECT_EQ(sprite_of(world, "Switch"), "switch_off");

  run_to(world, t + 0.25);
  EXPECT_EQ(sprite_of(world, "Switch"), "switch_on");
  for (int k = 1; k <= 4; ++k) {
    EXPECT_TRUE(part(k, "Spark").active_self());
    EXPECT_EQ(overlay(k).sprite.name(), "egg_blue");
  }
  // The fade starts about 0.2 s after the tap, so 0.2 + 1.5 = 1.7 s is its middle. The bounds 0.2
  // and 0.8 ask for a fade clearly under way without fixing its exact curve.
  run_to(world, t + 1.7);  // halfway through the 3 s cross-fade
  EXPECT_GT(overlay(1).color.a, 0.2f);
  EXPECT_LT(overlay(1).color.a, 0.8f);
  EXPECT_GT(old_picture(1).color.a, 0.2f);
  EXPECT_EQ(old_picture(1).sprite.name(), "egg");

  // The fade has ended at about 0.2 + 3 = 3.2 s, yet the next button has to wait: it appears
  // between 3.35 and 3.45 s, together with the clean-up.
  run_to(world, t + 3.35);
  EXPECT_FALSE(active(world, "NextBtn"));
  EXPECT_FLOAT_EQ(overlay(4).color.a, 1);
  EXPECT_FLOAT_EQ(old_picture(4).color.a, 0);
  run_to(world, t + 3.45);
  // The clean-up hands the new colour from the overlay to the old picture and empties the overlay.
  // The egg looks the same, but the next colouring can fade from this colour.
  for (int k = 1; k <= 4; ++k) {
    EXPECT_FALSE(part(k, "Spark").active_self());
    EXPECT_EQ(old_picture(k).sprite.name(), "egg_blue");
    EXPECT_FLOAT_EQ(old_picture(k).color.a, 1);
    EXPECT_FALSE(overlay(k).sprite);
    EXPECT_FLOAT_EQ(overlay(k).color.a, 0);
    EXPECT_EQ(world.particles("Part" + std::to_string(k)), 1);
  }
  EXPECT_TRUE(button_enabled(world, "BasketBunny"));
  EXPECT_EQ(sprite_of(world, "Switch"), "switch_off");
  EXPECT_TRUE(active(world, "NextBtn"));
  // Praise follows the button by about a tenth of a second, so it is absent at t + 3.45 and
  // present at t + 3.55.
  EXPECT_EQ(praise_sounds(world), 0);
  run_to(world, t + 3.55);
  EXPECT_EQ(praise_sounds(world), 1);
  EXPECT_EQ(world.particles("LevelComplPart"), 1);

  tap_on(world, "NextBtn");
  // The manager's own next operation has no scene name here; it must stay silent while the
  // button's LoadScene does the work.
  EXPECT_FALSE(world.logged("cannot load a scene with an empty name; staying in 'Factory4Test'"));
  // The requested scene loads in the following frame, so the name is checked after one.
  world.frames(1);
  EXPECT_EQ(world.engine().active_scene_name(), "Factory5Test");
}

// The sparkle starts about 0.2 s after the switch tap. At first + 2 its time is near 1.8 s, and at
// second + 0.3 it must be near 0.1 s; a clock carried over from the first colouring would fail the
// second check.
TEST_F(Factory4Test, ASparkleRestartsFromItsBeginningWithEachColouring) {
  run_to(world, kArmed + 0.1);
  const double first = colour_eggs(1, "Red");
  run_to(world, first + 2);
  EXPECT_GT(sparkle(3).state_time(), 1.5);
  // The bunny is disabled until the colouring ends at about 3.4 s, so the second round cannot
  // begin earlier.
  run_to(world, first + 3.6);
  const double second = colour_eggs(1, "Yellow");
  run_to(world, second + 0.3);
  EXPECT_LT(sparkle(3).state_time(), 0.2);
}

TEST_F(Factory4Test, ASecondGridChosenSendsEveryGridOutAndDropsOnlyTheNewOneIn) {
  run_to(world, kArmed + 0.1);
  open_grid(1);
  EXPECT_TRUE(grid_in(world, "Grid1"));
  tap_on(world, "BasketBunny");
  run_to(world, world.time() + 1.05);
  tap_on(world, "PopBtn3");
  const double chosen = world.time();
  run_to(world, chosen + 0.5);
  // Half a second in, Grid1 must have moved right of its resting place but need not be out yet.
  EXPECT_GT(local_x(world, "Grid1"), factory::kGridIn.x);  // leaving
  EXPECT_TRUE(grid_out(world, "Grid3"));                   // waits its second
  run_to(world, chosen + 2.05);
  EXPECT_TRUE(grid_out(world, "Grid1"));
  EXPECT_TRUE(grid_out(world, "Grid2"));
  EXPECT_TRUE(grid_in(world, "Grid3"));
}

// A pick replaces the one before it: Red from grid 1 is followed by Purple from grid 3, and a
// single switch tap must paint all four eggs purple.
TEST_F(Factory4Test, TheLastColourPickedIsTheOneApplied) {
  run_to(world, kArmed + 0.1);
  open_grid(1);
  tap_on(world, "Red");
  run_to(world, world.time() + 0.6);
  open_grid(3);
  tap_on(world, "Purple");
  run_to(world, world.time() + 0.6);
  tap_on(world, "Switch");
  run_to(world, world.time() + 3.6);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(old_picture(k).sprite.name(), "egg_purple");
}

TEST_F(Factory4Test, ASecondColouringFadesFromTheFirstColourAndShowsTheNextButtonAgain) {
  run_to(world, kArmed + 0.1);
  const double first = colour_eggs(2, "Green");
  run_to(world, first + 3.6);
  EXPECT_EQ(praise_sounds(world), 1);
  lookup(world, "NextBtn")->set_active(false);  // so that showing it again is seen

  const double second = colour_eggs(3, "Pink");
  run_to(world, second + 1.7);
  // During the second fade the old picture carries green from the first round, not the plain egg.
  EXPECT_EQ(old_picture(2).sprite.name(), "egg_green");
  EXPECT_EQ(overlay(2).sprite.name(), "egg_pink");
  EXPECT_GT(old_picture(2).color.a, 0.2f);
  EXPECT_LT(old_picture(2).color.a, 0.8f);
  run_to(world, second + 3.6);
  EXPECT_EQ(old_picture(2).sprite.name(), "egg_pink");
  EXPECT_TRUE(active(world, "NextBtn"));
  // Sounds and particles count over the whole test, so 2 means one more for the second colouring.
  EXPECT_EQ(praise_sounds(world), 2);
  EXPECT_EQ(world.particles("Part1"), 2);
}

TEST_F(Factory4Test, DisabledButtonsIgnoreTaps) {
  run_to(world, kArmed + 0.1);
  tap_on(world, "Switch");  // no colour picked yet
  EXPECT_EQ(world.particles("BtnPart2"), 0);
  EXPECT_EQ(world.sounds("BtnSound"), 0);

  const double t = colour_eggs(1, "Red");
  run_to(world, t + 1);
  tap_on(world, "BasketBunny");  // both are disabled while the eggs are coloured
  tap_on(world, "Switch");
  EXPECT_FALSE(active(world, "PopUp"));
  // The one burst of each comes from colour_eggs; counts that stay at 1 show that the later taps
  // had no effect.
  EXPECT_EQ(world.particles("BtnPart1"), 1);
  EXPECT_EQ(world.particles("BtnPart2"), 1);
  run_to(world, t + 3.6);
  EXPECT_EQ(praise_sounds(world), 1);
  EXPECT_FALSE(button_enabled(world, "Switch"));
  tap_on(world, "Switch");  // off again until the next pick
  EXPECT_EQ(world.particles("BtnPart2"), 1);
}

// The scale-down is requested on the hidden pop-up and waits; the next opening's request takes
// its place, so the pop-up opens at full size and only its first opening bounces in from 0.
TEST_F(Factory4Test, AClosedPopUpOpensAgainAtFullSize) {
  run_to(world, kArmed + 0.1);
  auto& manager = *world.get("Manager").get_component<Factory4Manager>();
  tap_on(world, "BasketBunny");
  run_to(world, world.time() + 0.3);
  EXPECT_GT(pop_up_scale(), 0);
  EXPECT_LT(pop_up_scale(), 1);
  run_to(world, world.time() + 0.8);
  // Called on the manager directly, because the pop-up buttons would also choose a grid.
  manager.ClosePopUp();
  world.frames(1);
  EXPECT_FALSE(active(world, "PopUp"));
  // Two seconds would be ample for a scale-down to run; the size stays 1 because the request waits
  // while the object is hidden.
  run_to(world, world.time() + 2);
  EXPECT_FLOAT_EQ(pop_up_scale(), 1);

  tap_on(world, "BasketBunny");
  // Every frame is checked, since a short dip in size would be missed by one look at the end.
  // ASSERT stops at the first bad frame.
  for (int i = 0; i < 40; ++i) {
    world.frames(1);
    ASSERT_FLOAT_EQ(pop_up_scale(), 1) << "frame " << i;
  }
  EXPECT_TRUE(active(world, "PopUp"));
}

TEST_F(Factory4Test, APopUpButtonWithoutAGridIsRefused) {
  run_to(world, kArmed + 0.1);
  tap_on(world, "BasketBunny");
  EXPECT_TRUE(tap_stray_button(world, "OnClickPopBtn", 4, {-7.5f, 4.2f}));
  EXPECT_TRUE(world.logged(
      "Factory4Manager.OnClickPopBtn: item number 4 is not one of 1 to 3; the tap is ignored"));
  // The number is checked before anything else happens, so the pop-up stays open and its closing
  // sound is not played.
  EXPECT_TRUE(active(world, "PopUp"));
  EXPECT_EQ(world.sounds("pop_up_close"), 0);
}

TEST(Factory4Scene, TheGameSceneIsPlayedThroughToFactoryScene5) {
  TestWorld world;
  world.load("FactoryScene4");
  world.frames(1);
  // Each wait is a little longer than the step it follows, for example 3.7 s after the switch,
  // where the praise comes at about 3.5 s.
  auto tap_and_wait = [&](std::string_view name, double seconds) {
    tap_on(world, name);
    run_to(world, world.time() + seconds);
  };
  run_to(world, kArmed + 0.1);
  tap_and_wait("BasketBunny", 1.2);
  tap_and_wait("PopBtn3", 2.1);
  tap_and_wait("Purple", 0.6);
  tap_and_wait("Switch", 3.7);
  // The egg is looked up and read while scene 4 is still loaded, before the next button replaces
  // the scene.
  SceneObject& egg = *lookup(world, "Egg2");
  EXPECT_EQ(egg.find_child("Old")->get_component<SpriteRenderer>()->sprite.name(), "egg_purple");
  EXPECT_EQ(praise_sounds(world), 1);
  tap_and_wait("NextBtn", 0.1);
  EXPECT_EQ(world.engine().active_scene_name(), "FactoryScene5");
  EXPECT_EQ(world.log_count("error"), 0);
}

}  // namespace
}  // namespace bw::test
