/*
 * Checks what happens when a good is dropped on the intake of the pay-out counter. The good's tag
 * decides the machine: a chocolate good turns on the second machine's switch and a basket the
 * first one's, while the manager's packet takes over the picture and the good itself is switched
 * off. A good with another tag, or an intake object with another name, leaves the switch off and
 * sends the good back.
 */
#include "payout/pay_out_collider.h"

#include <gtest/gtest.h>

#include "input/drag.h"
#include "payout_support.h"

namespace bw::test {
namespace {

TEST_F(PayOutTest, EachKindOfGoodGoesToItsMachine) {
  struct Case {
    int32_t goods;
    const char* log;
    const char* machine_switch;
    const char* other_switch;
    const char* hand;
    Vec3 packet_at;
    bool second_machine;
  };
  // Goods 5 and 6 are neighbours on either side of the split between chocolate and basket. The
  // packet's height is the same for both; only its x differs, 127 against practically 0.
  const Case cases[] = {
      {5, "choco Trigger", "Swtich2", "Swtich1", "Machine2Hand", {127, -8.999994f, 0}, true},
      {6, "Trigger", "Swtich1", "Swtich2", "Machine1Hand", {-2.408028e-05f, -8.999994f, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.goods);
    // Each case gets a world of its own, because the first drop already changes the manager, the
    // switches and the good.
    TestWorld w;
    w.prefs().set("Customer1", 1);
    w.prefs().set("Customer1Item1", c.goods);
    w.load_fixture_as("PayOutTest", "PayOutScene");
    w.seconds(2.2);
    SceneObject& g = *w.get("Customer1").child(1);
    const Vec3 home = g.transform().position();
    const Vec3 intake = w.get("TriggerPack1").transform().position();
    w.drag({home.x, home.y}, {intake.x, intake.y}, 0.2);

    EXPECT_EQ(w.log_count(c.log), 1);
    PayOutManager& m = *w.get("PayOutManager").get_component<PayOutManager>();
    EXPECT_EQ(m._IsPackit2, c.second_machine);
    EXPECT_TRUE(w.get(c.machine_switch).get_component<UIButton>()->enabled());
    EXPECT_FALSE(w.get(c.other_switch).get_component<UIButton>()->enabled());
    EXPECT_NE(w.find(c.hand), nullptr);
    SceneObject& packet = *m._AnimatePacket;
    EXPECT_NEAR(packet.transform().local_position().x, c.packet_at.x, 1e-4);
    EXPECT_NEAR(packet.transform().local_position().y, c.packet_at.y, 1e-4);
    EXPECT_TRUE(packet.get_component<UIImage>()->enabled());
    // Goods numbers start at 1 and the pictures at 0, so good 5 shows picture 4.
    EXPECT_EQ(packet.get_component<UIImage>()->sprite,
              m._ItemSprt[static_cast<size_t>(c.goods - 1)]);
    // The good is taken off the customer: hidden, untouchable, and it stays where it was let go.
    EXPECT_EQ(g.get_component<Drag>(), nullptr);
    EXPECT_FALSE(g.get_component<BoxCollider>()->enabled());
    EXPECT_FALSE(g.get_component<UIImage>()->enabled());
    EXPECT_GT(g.transform().position().y, home.y + 1);
  }
}

TEST_F(PayOutTest, TheIntakeIgnoresOtherTagsAndOtherObjects) {
  serve("Customer1", 5);
  load();
  world.seconds(2.2);
  SceneObject& g = *world.get("Customer1").child(1);
  SceneObject& intake = world.get("TriggerPack1");
  struct Case {
    const char* tag;
    const char* intake_name;
  };
  // Each case breaks one condition only: first the tag with the right intake name, then the intake
  // name with a right tag.
  for (Case c : {Case{"Untagged", "TriggerPack1"}, Case{"Choco", "TriggerPack2"}}) {
    SCOPED_TRACE(c.intake_name);
    g.set_tag(c.tag);
    intake.set_name(c.intake_name);
    // The second drag can start from the good's current place because the first one ended with the
    // good back at its slot.
    world.drag(at(g), at(intake), 0.2);
    EXPECT_FALSE(world.logged("choco Trigger"));
    EXPECT_FALSE(button_on("Swtich2"));
    EXPECT_NE(g.get_component<Drag>(), nullptr);
    EXPECT_NEAR(g.transform().local_position().y, 60, 1e-3) << "back where it was picked up";
  }
}

}  // namespace
}  // namespace bw::test
