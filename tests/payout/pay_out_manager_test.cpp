/*
 * Plays the pay-out counter through a whole queue of customers, then checks single parts of it:
 * the empty queue, the button presses, the carrot count and the belt packets. The prefs that mark
 * a customer as served must be written before the scene is loaded, because customers without them
 * are removed at load. After that, time moves on in small steps and the outcome is read from log
 * lines, sounds, prefs and component state. Tests that loop over levels or seeds build a fresh
 * TestWorld for each turn instead of using the fixture's.
 */
#include "payout/pay_out_manager.h"

#include <gtest/gtest.h>

#include "market/market_manager.h"
#include "payout_support.h"
#include "support/praise.h"

namespace bw::test {
namespace {

// Sums the plays of random1 to random14, so a check needs only how many of these sounds were heard
// and not which ones.
int random_sounds(TestWorld& world) {
  int n = 0;
  for (int i = 1; i <= 14; ++i) n += world.sounds("random" + std::to_string(i));
  return n;
}

// Checks and plays what the child sees while the first good of a customer is at the counter.
TEST_F(PayOutTest, AScriptedChildPaysOutTheWholeQueue) {
  // Level 2 is why the finished scene writes the key b-3, which is checked at the end.
  MarketManager::_ActiveLevel(world.engine()) = 2;
  serve("Customer1", 3, 12);  // a chocolate good, then a basket
  serve("Customer3", 7);      // one basket
  serve("Customer4", 5);      // one chocolate good
  load();
  world.frames(1);
  EXPECT_EQ(world.find("Customer2"), nullptr) << "not served: removed at load";
  EXPECT_EQ(world.get("Customers").child_count(), 3);

  world.seconds(0.1);
  // Taken to the counter: its keys say it is paid out; the others wait their turn.
  EXPECT_EQ(world.prefs().get("Customer1"), 0);
  EXPECT_EQ(world.prefs().get("Customer1Item1"), 0);
  // The second good's key goes from 12 to 66 already now, though that good is paid out later, so
  // from here on the keys do not tell what is still waiting.
  EXPECT_EQ(world.prefs().get("Customer1Item2"), 66);
  EXPECT_EQ(world.prefs().get("Customer3"), 1);

  // First good: a chocolate good goes to the second machine.
  world.seconds(2.1);
  EXPECT_NEAR(local_x("Customer1"), 0, 1e-3);
  SceneObject& choco = good("Customer1", 1);
  SceneObject& basket = good("Customer1", 2);
  EXPECT_TRUE(collider_on(choco));
  EXPECT_FALSE(collider_on(basket)) << "the second good waits for the first one's pay-out";
  give_to_intake(choco);
  EXPECT_TRUE(world.logged("choco Trigger"));
  EXPECT_TRUE(button_on("Swtich2"));
  EXPECT_TRUE(hand_shown("Machine2Hand"));
  EXPECT_FALSE(button_on("Swtich1"));

  // The buttons come on one after another, so each press first waits for its own. The belt button
  // shows its second picture while the belt runs and has the first one back when the scanner is
  // ready.
  press("Swtich2");
  ASSERT_TRUE(wait_for([&] { return button_on("BeltBtn"); }));
  EXPECT_TRUE(hand_shown("BeltBtnHand"));
  press("BeltBtn");
  EXPECT_EQ(world.get("BeltBtn").get_component<UIImage>()->sprite, manager()._BeltBtnSprt[1]);
  ASSERT_TRUE(wait_for([&] { return button_on("ScannerBtn"); }));
  EXPECT_EQ(world.get("BeltBtn").get_component<UIImage>()->sprite, manager()._BeltBtnSprt[0]);
  EXPECT_TRUE(hand_shown("ScannerHand"));
  EXPECT_TRUE(hand_shown("BeltPack2")) << "the second machine's packet is on the belt";
  press("ScannerBtn");
  ASSERT_TRUE(wait_for([&] { return !open_carrots().empty(); }));
  EXPECT_TRUE(world.logged("Customer Done"));
  // The number asked differs from run to run of the pop-up, so it is read from the manager, and
  // the visible pieces, the text and the later totals are compared with it.
  const int asked = manager()._totalCarrot;
  EXPECT_GE(asked, 3);
  EXPECT_LE(asked, 7);
  EXPECT_EQ(static_cast<int>(open_carrots().size()), asked);
  EXPECT_EQ(world.get("CarrotText").get_component<UIText>()->text, std::to_string(asked));
  EXPECT_EQ(world.get("CarrotBtn").get_component<UIImage>()->sprite, manager()._CarrotBtnSprt[1]);

  EXPECT_EQ(pay_carrots(), asked);
  // Outlasts the 1.4 s that the pop-up needs to close after the last carrot.
  world.seconds(1.5);
  EXPECT_EQ(world.get("PopUps").child_count(), 0) << "the pop-up is closed and gone";
  EXPECT_EQ(world.get("CarrotBtn").get_component<UIImage>()->sprite, manager()._CarrotBtnSprt[0]);
  EXPECT_FALSE(hand_shown("BeltPack1"));
  EXPECT_FALSE(hand_shown("BeltPack2"));
  EXPECT_TRUE(image_on(world.get("Customer1").child(3)));
  EXPECT_TRUE(image_on(world.get("Customer1").child(4)));
  EXPECT_NEAR(local_x("Customer1"), 332, 1e-3) << "waits at the belt's end for its second good";

  // Second good: a basket goes to the first machine; then the customer leaves.
  int carrots = asked;
  int got = pay_out_good(basket, "Swtich1");
  // pay_out_good returns -1 when a step did not come, so the lower bound also catches a stalled
  // chain, and stopping here keeps the -1 out of the carrot total.
  ASSERT_GE(got, 3);
  carrots += got;
  EXPECT_TRUE(world.logged("Trigger"));
  EXPECT_TRUE(hand_shown("BeltPack1"));
  world.seconds(1.3);  // the pop-up closes 1.4 s after the last carrot
  EXPECT_NEAR(local_x("Customer1"), 332, 1e-3);
  // Checked at 1.3 s and again at 1.5 s, on either side of the closing at 1.4 s: the customer may
  // move out only once the pop-up is gone.
  EXPECT_FALSE(manager().MoveOut);
  world.seconds(0.2);
  EXPECT_TRUE(manager().MoveOut) << "no further good";
  world.seconds(2);
  EXPECT_NEAR(local_x("Customer1"), 655, 1e-3);
  EXPECT_EQ(world.log_count("Call next"), 1);

  // After a two-good customer the next one walks on past 0 without stopping.
  world.seconds(2.1);
  EXPECT_NEAR(local_x("Customer3"), 332, 1e-3);
  got = pay_out_good(good("Customer3", 1), "Swtich1");
  ASSERT_GE(got, 3);
  carrots += got;
  // 1.4 s for the pop-up to close and 2.1 s for the customer to leave; by then the next one is
  // called and its own key is back to 0.
  world.seconds(1.4 + 2.1);
  EXPECT_EQ(world.log_count("Call next"), 2);
  EXPECT_EQ(world.prefs().get("Customer4"), 0);
  world.seconds(2.1);
  got = pay_out_good(good("Customer4", 1), "Swtich2");
  ASSERT_GE(got, 3);
  carrots += got;
  // The last carrot alone does not complete the scene; that comes during the next 3.5 s, while the
  // pop-up closes and the customer leaves.
  EXPECT_FALSE(world.logged("Scene Complete"));
  world.seconds(1.4 + 2.1);

  EXPECT_TRUE(world.logged("Scene Complete"));
  EXPECT_TRUE(any_named(world, "NextBtn")->active_self());
  EXPECT_EQ(praise_sounds(world), 1);
  EXPECT_EQ(world.particles("LevelComplPart"), carrots + 1) << "every carrot, then the praise";
  // Three presses per good, a sound per carrot, and the press of each basket good.
  EXPECT_EQ(random_sounds(world), 3 * 4 + carrots + 2);
  // The key's number is the level's plus one, so level 2 sets b-3 and leaves b-6 alone.
  EXPECT_EQ(world.prefs().get("b-3"), 1);
  EXPECT_FALSE(world.prefs().has("b-6"));
  for (const LogEntry& e : Log::captured()) EXPECT_EQ(e.level, LogLevel::info) << e.text;
}

TEST_F(PayOutTest, WithNoServedCustomerTheSceneIsCompleteAfterATenthOfASecond) {
  struct Case {
    int level;
    const char* key;
  };
  for (Case c : {Case{1, "b-2"}, Case{5, "b-6"}}) {
    SCOPED_TRACE(c.key);
    TestWorld w;
    MarketManager::_ActiveLevel(w.engine()) = c.level;
    w.load_fixture_as("PayOutTest", "PayOutScene");
    // 0.09 s and then 0.11 s lie on either side of the tenth of a second, so a delay that is
    // clearly shorter or longer fails.
    w.seconds(0.09);
    EXPECT_FALSE(w.logged("Scene Complete"));
    EXPECT_FALSE(any_named(w, "NextBtn")->active_self());
    w.seconds(0.02);
    EXPECT_EQ(w.log_count("Scene Complete"), 1);
    EXPECT_TRUE(any_named(w, "NextBtn")->active_self());
    EXPECT_EQ(praise_sounds(w), 1);
    EXPECT_EQ(w.particles("LevelComplPart"), 1);
    EXPECT_EQ(w.prefs().get(c.key), 1);
    EXPECT_EQ(w.get("Customers").child_count(), 0);
  }
}

// Each press disables its button and hides its hand at once, so a second press does nothing.
TEST_F(PayOutTest, EachButtonPressDisablesItsButtonAndHidesItsHandFirst) {
  serve("Customer1", 8);
  load();
  world.seconds(2.2);
  give_to_intake(good("Customer1", 1));
  struct Step {
    const char* button;
    const char* hand;
  };
  for (Step s : {Step{"Swtich1", "Machine1Hand"}, Step{"BeltBtn", "BeltBtnHand"},
                 Step{"ScannerBtn", "ScannerHand"}}) {
    SCOPED_TRACE(s.button);
    ASSERT_TRUE(wait_for([&] { return button_on(s.button); }));
    EXPECT_TRUE(hand_shown(s.hand));
    const int before = random_sounds(world);
    // Read before the first press, as a mark the animation's time must have passed after the
    // second one; a restart would set that time back.
    const double anim_time = world.get("Machine1Anim").get_component<Animator>()->state_time();
    // Pressed and released step by step, so the button and its hand are read right after the
    // click, before the animation can turn on the next ones.
    world.press(at(s.button));
    world.frames(1);
    world.release();
    world.frames(1);  // the click
    EXPECT_FALSE(button_on(s.button));
    EXPECT_FALSE(hand_shown(s.hand));
    press(s.button);  // again: nothing
    EXPECT_EQ(random_sounds(world), before + 1);
    EXPECT_GT(world.get("Machine1Anim").get_component<Animator>()->state_time(), anim_time)
        << "runs on; the second press did not start it again";
  }
}

TEST_F(PayOutTest, TheCarrotCountStartsAgainAtZeroForTheNextPopUp) {
  serve("Customer1", 2, 9);
  load();
  world.seconds(2.2);
  int first = pay_out_good(good("Customer1", 1), "Swtich2");
  ASSERT_GE(first, 3);
  // The count is back at zero as soon as the last carrot is in, before the pop-up has closed.
  EXPECT_EQ(manager()._CarrotCount, 0);
  world.seconds(1.5);
  SceneObject& basket = good("Customer1", 2);
  ASSERT_TRUE(wait_for([&] { return collider_on(basket); }));
  give_to_intake(basket);
  // The chain is played by hand here, because pay_out_good would pay every carrot and this test
  // must stop after the first.
  press("Swtich1");
  ASSERT_TRUE(wait_for([&] { return button_on("BeltBtn"); }));
  press("BeltBtn");
  ASSERT_TRUE(wait_for([&] { return button_on("ScannerBtn"); }));
  press("ScannerBtn");
  ASSERT_TRUE(wait_for([&] { return !open_carrots().empty(); }));
  // In a pop-up, child 1 holds the loose carrots and child 2 is the box, whose own children appear
  // as carrots are paid. If a count of 4 were left over from the first pop-up, the box would not
  // start at its child 0.
  SceneObject* box = world.get("PopUps").child(0)->child(2);
  world.drag(at(*open_carrots()[0]), at(*box), 0.2);
  EXPECT_EQ(manager()._CarrotCount, 1);
  EXPECT_TRUE(box->child(0)->active_self()) << "the first carrot of the new pop-up shows first";
  EXPECT_FALSE(box->child(1)->active_self());
}

TEST_F(PayOutTest, EveryPopUpAsksForThreeToSevenCarrotsAndShowsExactlyThoseMany) {
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    EngineConfig config = TestWorld::default_config();
    // The seed goes into the config before the world is built, so that each turn can draw another
    // number of carrots.
    config.seed = seed;
    TestWorld w(config);
    w.prefs().set("Customer1", 1);
    w.prefs().set("Customer1Item1", 4);
    w.load_fixture_as("PayOutTest", "PayOutScene");
    auto* m = w.get("PayOutManager").get_component<PayOutManager>();
    w.seconds(0.2);
    // Opens the pop-up directly, without machine, belt and scanner. The 0.2 s before it let the
    // first customer be taken to the counter, and the 0.35 s after it let the pop-up appear.
    m->CompleteTheProcess();
    w.seconds(0.35);
    SceneObject* holder = w.get("PopUps").child(0)->child(1);
    int shown = 0;
    for (int i = 0; i < holder->child_count(); ++i) {
      SceneObject* c = holder->child(i);
      bool image = c->get_component<UIImage>()->enabled();
      bool touch = c->get_component<BoxCollider>()->enabled();
      EXPECT_EQ(image, touch) << c->name();
      // The pieces asked for are the first in the holder: for a total of 4, children 0 to 3 have
      // image and collider on and the others have both off.
      EXPECT_EQ(image, i < m->_totalCarrot) << c->name();
      shown += image;
    }
    EXPECT_GE(shown, 3);
    EXPECT_LE(shown, 7);
  }
}

TEST_F(PayOutTest, ItemDoneShowsTheBeltPacketsThenJumpsThemToTheCustomer) {
  load();
  world.frames(1);
  PayOutManager& m = manager();
  // No customer was served, so the packets change through these calls alone: two calls bring both
  // onto the belt, and the third makes them jump.
  m.ItemDone();
  m.ItemDone();
  EXPECT_EQ(world.log_count("Call Item for second Time"), 2);
  EXPECT_TRUE(world.get("BeltPack1").active_self());
  EXPECT_TRUE(world.get("BeltPack2").active_self());
  m.ItemDone();
  EXPECT_TRUE(world.logged("Pack Jump Now"));
  world.seconds(1.1);
  for (int i = 1; i <= 2; ++i) {
    Vec2 pack = at("BeltPack" + std::to_string(i));
    Vec2 target = at("PackJumpPos" + std::to_string(i));
    EXPECT_NEAR(pack.x, target.x, 1e-2);
    EXPECT_NEAR(pack.y, target.y, 1e-2);
  }
  // The packets have landed after 1.1 s, but the next customer is called only later, by 2.1 s
  // after the jump.
  EXPECT_FALSE(world.logged("Call NExt customer"));
  world.seconds(1);
  EXPECT_TRUE(world.logged("Call NExt customer"));
}

}  // namespace
}  // namespace bw::test
