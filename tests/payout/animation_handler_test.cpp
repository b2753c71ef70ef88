/*
 * Checks that messages sent to the pay-out machine's object reach the counter, and that the
 * machine's animation stops and resumes with the buttons. The first test sends the hooks by name,
 * without playing the animation. The second plays a purchase up to the belt button and watches the
 * animator's own time.
 */
#include "payout/animation_handler.h"

#include <gtest/gtest.h>

#include "payout_support.h"

namespace bw::test {
namespace {

TEST_F(PayOutTest, TheMachineHooksForwardToTheCounter) {
  load();
  world.frames(1);
  SceneObject& machine = world.get("Machine1Anim");
  struct Case {
    const char* hook;
    std::function<bool()> done;
  };
  const Case cases[] = {
      {"ActiveBeltBtn", [&] { return button_on("BeltBtn") && hand_shown("BeltBtnHand"); }},
      {"ScannerBtn", [&] { return button_on("ScannerBtn") && hand_shown("ScannerHand"); }},
      {"ActivePack1", [&] { return hand_shown("BeltPack1"); }},
      {"ActivePack2", [&] { return hand_shown("BeltPack2"); }},
      {"CompleteProcess", [&] { return world.logged("Customer Done") && manager()._MoveNext; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hook);
    // The hooks share one world, so this check shows that no earlier hook has already brought
    // about the effect.
    EXPECT_FALSE(c.done());
    EXPECT_TRUE(send_message(machine, c.hook));
    EXPECT_TRUE(c.done());
  }
  // The other picture is set first, so that the change back to picture 0 can be seen.
  world.get("BeltBtn").get_component<UIImage>()->sprite = manager()._BeltBtnSprt[1];
  send_message(machine, "ChangeBeltBtn");
  EXPECT_EQ(world.get("BeltBtn").get_component<UIImage>()->sprite, manager()._BeltBtnSprt[0]);
}

TEST_F(PayOutTest, StopAnimationPausesTheMachineUntilAButtonResumesIt) {
  serve("Customer1", 9);
  load();
  world.seconds(2.2);
  give_to_intake(good("Customer1", 1));
  press("Swtich1");
  Animator& animator = *world.get("Machine1Anim").get_component<Animator>();
  ASSERT_TRUE(wait_for([&] { return button_on("BeltBtn"); }));
  EXPECT_FALSE(animator.enabled());
  EXPECT_NEAR(animator.state_time(), 0.8, 1e-6);
  world.seconds(1);
  // A whole second passes without moving the state time, which tells a paused animator from a slow
  // one.
  EXPECT_NEAR(animator.state_time(), 0.8, 1e-6);
  press("BeltBtn");
  EXPECT_TRUE(animator.enabled());
  EXPECT_GT(animator.state_time(), 0.8);
}

}  // namespace
}  // namespace bw::test
