// The basket-colouring scene played by a child: the basket button brings the grid in, a colour
// and the switch colour every basket and play its animation, and every colouring shows the next
// button with praise.
#include "factory/factory5_manager.h"

#include <gtest/gtest.h>

#include "factory/colour_grid_support.h"
#include "platform/prefs.h"
#include "shell/keys.h"

namespace bw::test {
namespace {

// Unlike the egg scene, the first button takes taps from the first frame, so the tests have no
// arming time to wait for. Each test gets a fresh world with zeroed counts.
class Factory5Test : public ::testing::Test {
 protected:
  void SetUp() override {
    world.load("Factory5Test");
    world.frames(1);
  }
  SceneObject& basket(int k) { return *lookup(world, "Basket" + std::to_string(k)); }
  // The colour picture is found by position, as child 0 of the basket, so the order of the
  // children in the scene matters.
  SpriteRenderer& basket_colour(int k) {
    return *basket(k).child(0)->get_component<SpriteRenderer>();
  }
  // Basket button, a colour, the switch; returns the time of the switch tap.
  double colour_baskets(std::string_view colour) {
    // Needs BasketBtn enabled. It is off from a colour pick until about 5.2 s after the switch
    // tap, so a second call has to wait for the first colouring to end.
    tap_on(world, "BasketBtn");
    run_to(world, world.time() + 0.55);
    tap_on(world, colour);
    run_to(world, world.time() + 0.55);
    tap_on(world, "Switch");
    return world.time();
  }
  TestWorld world;
};

TEST_F(Factory5Test, TheStartShowsTheIndicatorShinesTheEggsAndSlidesTheBelts) {
  EXPECT_TRUE(active(world, "BasketIndicator"));
  // Children 2 to 5 of each basket are eggs, and an egg's shine is its own child 0: 3 baskets with
  // 4 eggs give 12 pictures to check.
  for (int k = 1; k <= 3; ++k)
    for (int egg = 2; egg <= 5; ++egg)
      EXPECT_EQ(basket(k).child(egg)->child(0)->get_component<SpriteRenderer>()->sprite.name(),
                "star")
          << "basket " << k << ", child " << egg;
  run_to(world, 1);
  // Halfway through the slide the piece lies strictly between 5 and its resting place at -0.07.
  // Belt0 is the one piece that comes to rest at 0.
  EXPECT_GT(local_x(world, "Belt2"), -0.07f);
  EXPECT_LT(local_x(world, "Belt2"), 5);
  run_to(world, 2.1);
  EXPECT_NEAR(local_x(world, "Belt0"), 0, 1e-5);
  for (const char* piece : {"Belt1", "Belt2", "Belt3", "Belt4"})
    EXPECT_NEAR(local_x(world, piece), -0.07f, 1e-5) << piece;
}

// A plain TEST, because the fixture would have loaded the scene already, and the sound setting has
// to be stored before the start reads it.
TEST(Factory5Start, AppliesTheSoundSwitch) {
  TestWorld world;
  world.prefs().set(keys::kSoundOff, 1);
  world.load("Factory5Test");
  world.frames(1);
  EXPECT_FALSE(world.get("ClickSound").get_component<AudioSource>()->enabled());
  tap_on(world, "BasketBtn");  // the button takes taps at once; its sound stays silent
  EXPECT_EQ(world.sounds("ClickSound"), 0);
  // The burst proves that the tap was taken, so the zero sound count comes from the setting and
  // not from a missed tap.
  EXPECT_EQ(world.particles("BtnPart2"), 1);
}

TEST_F(Factory5Test, AChildColoursTheBasketsThroughGridColourAndSwitch) {
  tap_on(world, "BasketBtn");  // usable at once
  const double in = world.time();
  EXPECT_FALSE(active(world, "BasketIndicator"));
  EXPECT_EQ(world.particles("BtnPart2"), 1);
  EXPECT_EQ(world.sounds("ClickSound"), 1);
  run_to(world, in + 0.55);
  EXPECT_TRUE(grid_in(world, "Grid"));
  // The button stays on until a colour is picked; the pick below turns it off and arms the switch.
  EXPECT_TRUE(button_enabled(world, "BasketBtn"));

  tap_on(world, "Blue");
  EXPECT_TRUE(button_enabled(world, "Switch"));
  EXPECT_TRUE(active(world, "SwitchHand"));
  EXPECT_FALSE(button_enabled(world, "BasketBtn"));
  EXPECT_EQ(world.sounds("ClickSound"), 2);
  run_to(world, world.time() + 0.55);
  EXPECT_TRUE(grid_out(world, "Grid"));

  tap_on(world, "Switch");
  const double t = world.time();
  EXPECT_EQ(world.particles("BtnPart1"), 1);
  // The three clicks are the basket button, the colour and the switch, one each.
  EXPECT_EQ(world.sounds("ClickSound"), 3);
  EXPECT_FALSE(active(world, "SwitchHand"));
  EXPECT_FALSE(button_enabled(world, "Switch"));
  // The animation waits for the switch to flip: it is still off at the tap and runs by t + 0.25.
  EXPECT_FALSE(animator_of(world, "Basket1").enabled());

  run_to(world, t + 0.25);
  EXPECT_EQ(sprite_of(world, "Switch"), "switch_on");
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(basket_colour(k).sprite.name(), "basket8");
    EXPECT_TRUE(basket(k).get_component<Animator>()->enabled());
  }
  // An enabled animator alone could stand still; a turn of more than 10 degrees shows that the
  // basket really moves.
  run_to(world, t + 2.2);
  EXPECT_GT(basket(2).transform().local_euler_angles().z, 10);

  // The checks at 5.15 and 5.25 s enclose the end of the colouring, when the next button, the
  // basket button and the switch picture change together. Praise follows between 5.25 and 5.35 s.
  run_to(world, t + 5.15);
  EXPECT_FALSE(active(world, "NextBtn"));
  EXPECT_FALSE(button_enabled(world, "BasketBtn"));
  run_to(world, t + 5.25);
  EXPECT_TRUE(active(world, "NextBtn"));
  EXPECT_TRUE(button_enabled(world, "BasketBtn"));
  EXPECT_EQ(sprite_of(world, "Switch"), "switch_off");
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(world.particles("Part" + std::to_string(k)), 1);
  EXPECT_EQ(praise_sounds(world), 0);
  run_to(world, t + 5.35);
  EXPECT_EQ(praise_sounds(world), 1);
  EXPECT_EQ(world.particles("LevelComplPart"), 1);

  tap_on(world, "NextBtn");
  world.frames(1);
  EXPECT_EQ(world.engine().active_scene_name(), "Factory6Test");
}

// A repeated tap is allowed and harmless: the grid ends in place, and the switch stays off because
// no colour has been picked. Two bursts show that both taps were taken.
TEST_F(Factory5Test, TappingTheBasketTwiceBeforeAColourOnlyBringsTheGridInAgain) {
  tap_on(world, "BasketBtn");
  run_to(world, world.time() + 0.55);
  tap_on(world, "BasketBtn");
  run_to(world, world.time() + 0.55);
  EXPECT_TRUE(grid_in(world, "Grid"));
  EXPECT_FALSE(button_enabled(world, "Switch"));
  EXPECT_FALSE(active(world, "SwitchHand"));
  EXPECT_EQ(world.particles("BtnPart2"), 2);
}

TEST_F(Factory5Test, DisabledButtonsIgnoreTaps) {
  tap_on(world, "Switch");  // no colour picked yet
  EXPECT_EQ(world.particles("BtnPart1"), 0);
  tap_on(world, "BasketBtn");
  run_to(world, world.time() + 0.55);
  tap_on(world, "Red");
  tap_on(world, "BasketBtn");  // disabled from the pick until the colouring ends
  // Still 1 from the first tap, so the tap after the pick was ignored.
  EXPECT_EQ(world.particles("BtnPart2"), 1);
  run_to(world, world.time() + 0.55);
  tap_on(world, "Switch");
  const double t = world.time();
  // One second in, the colouring is still running and the switch must not start another.
  run_to(world, t + 1);
  tap_on(world, "Switch");
  EXPECT_EQ(world.particles("BtnPart1"), 1);
  run_to(world, t + 5.4);
  // The end of a colouring gives back the basket button but not the switch, which needs a new
  // pick.
  EXPECT_FALSE(button_enabled(world, "Switch"));
  EXPECT_TRUE(button_enabled(world, "BasketBtn"));
}

TEST_F(Factory5Test, EveryColouringRestartsTheAnimationAndShowsTheNextButtonAgain) {
  const double first = colour_baskets("Red");
  run_to(world, first + 5.4);
  EXPECT_EQ(basket_colour(1).sprite.name(), "basket7");
  // The first run has to be finished here, otherwise the check after the second switch tap could
  // not tell a restart from an animation still playing.
  EXPECT_TRUE(animator_of(world, "Basket1").finished());
  lookup(world, "NextBtn")->set_active(false);  // so that showing it again is seen

  const double second = colour_baskets("Green");
  run_to(world, second + 0.3);
  EXPECT_FALSE(animator_of(world, "Basket1").finished());
  // The animation starts about 0.2 s after the tap, so at 0.3 s its time is near 0.1 s.
  EXPECT_LT(animator_of(world, "Basket1").state_time(), 0.2);
  EXPECT_EQ(basket_colour(3).sprite.name(), "basket9");
  run_to(world, second + 5.4);
  EXPECT_TRUE(active(world, "NextBtn"));
  EXPECT_EQ(praise_sounds(world), 2);
  EXPECT_EQ(world.particles("Part4"), 2);
}

// The smallest scene that reaches the shine step: one basket, tied to the manager by its id, with
// Colour and Handle in front so that the egg is child 2. The manager is given no _EggShine list,
// hence "it holds 0".
TEST(Factory5Shine, AMissingShinePictureIsReportedAndTheEggsKeepTheirs) {
  TestWorld world;
  auto result = world.load_text(R"({ "objects": [
    { "name": "Manager", "components": [ { "type": "Factory5Manager", "_BaskitHandler": ["#k"] } ] },
    { "name": "Basket", "id": "k", "children": [ { "name": "Colour" }, { "name": "Handle" },
      { "name": "Egg", "children": [ { "name": "Shine",
        "components": [ { "type": "SpriteRenderer", "sprite": "star" } ] } ] } ] } ] })");
  // Without a loaded scene the checks below would mean nothing, so a failed load ends the test.
  ASSERT_TRUE(result.ok);
  world.frames(1);
  EXPECT_TRUE(
      world.logged("Factory5Manager: _EggShine has no picture 1 (it holds 0); the eggs keep the "
                   "pictures the scene gives them"));
  EXPECT_EQ(sprite_of(world, "Shine"), "star");
}

TEST(Factory5Scene, TheGameSceneIsPlayedThroughToFactoryScene6) {
  TestWorld world;
  world.load("FactoryScene5");
  world.frames(1);
  auto tap_and_wait = [&](std::string_view name, double seconds) {
    tap_on(world, name);
    run_to(world, world.time() + seconds);
  };
  run_to(world, 2.1);  // the belts are in
  tap_and_wait("BasketBtn", 0.7);
  tap_and_wait("Lilac", 0.7);
  // 5.5 s leave room for the colouring of about 5.2 s and the praise a tenth of a second later.
  tap_and_wait("Switch", 5.5);
  EXPECT_EQ(lookup(world, "Basket3")->child(0)->get_component<SpriteRenderer>()->sprite.name(),
            "basket8");
  EXPECT_EQ(praise_sounds(world), 1);
  tap_and_wait("NextBtn", 0.5);
  EXPECT_EQ(world.engine().active_scene_name(), "FactoryScene6");
}

}  // namespace
}  // namespace bw::test
