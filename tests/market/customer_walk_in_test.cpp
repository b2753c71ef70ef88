// A customer of the shipped market served by the child while it is still walking in: one visit,
// one outcome. It leaves at once, its arrival never comes, and the pay-out counter serves it.
#include <gtest/gtest.h>

#include "common/keys.h"
#include "game/game_support.h"
#include "input/drag.h"
#include "market/customer_handler.h"
#include "market/market_manager.h"
#include "platform/physics.h"
#include "shell/shell_support.h"

namespace bw::test {
namespace {

constexpr float kWidth = 2.5f;       // a customer's collider is 2 wide, a good about 1
constexpr float kOnScreenX = -7.5f;  // the camera shows x from -8.9

class ServedWhileWalkingIn : public ::testing::TestWithParam<uint64_t> {};

TEST_P(ServedWhileWalkingIn, KeepsItsPurchaseAndThePayOutSeesIt) {
  TestWorld world(game::game_config(GetParam()));
  MarketManager::_ActiveLevel(world.engine()) = 1;
  game::Child child(world);
  // Every customer was served with two goods in an earlier visit.
  for (int k = 1; k <= 9; ++k) {
    const std::string earlier = "Customer" + std::to_string(k);
    world.prefs().set(earlier, 1);
    world.prefs().set(keys::item1(earlier), 5);
    world.prefs().set(keys::item2(earlier), 7);
  }
  world.load("MarketScene");

  // The first customer that has chosen and shows on screen on its way to the stall, clear of
  // the others (they all come in from the same place).
  CustomerHandler* c = nullptr;
  auto apart = [&](const CustomerHandler& k, const std::vector<CustomerHandler*>& all) {
    for (const CustomerHandler* other : all)
      if (other != &k && std::abs(game::xy(other->object()).x - game::xy(k.object()).x) < kWidth)
        return false;
    return true;
  };
  ASSERT_TRUE(child.wait_until(
      [&] {
        std::vector<CustomerHandler*> customers;
        world.engine().find_components(customers);
        for (CustomerHandler* k : customers)
          if (!k->_UserChoiceItem.empty() && game::xy(k->object()).x > kOnScreenX && k->_EmojiBar &&
              !k->_EmojiBar->active_self() && apart(*k, customers))
            c = k;
        return c != nullptr;
      },
      "a customer walking in"));
  const std::string name = c->name();
  const Vec2 stand = game::xy(*c->_StandingPosition);
  // Every good it wants, each as soon as it is on the table, the customer still on its way.
  for (int k = 0; k < c->_HowMuchitemShown; ++k) {
    SceneObject& good = world.get("it-" + std::to_string(c->_UserChoiceItem[k]));
    ASSERT_TRUE(child.wait_until([&] { return good.get_component<Drag>() != nullptr; },
                                 "the good back on the table", 2));
    ASSERT_EQ(world.prefs().get(name), 1) << "arrived before good " << k + 1;
    child.flick(game::xy(good), game::xy(c->object()));
    ASSERT_EQ(c->shown_idea_count(), k + 1);
  }
  ASSERT_TRUE(child.wait_until([&] { return c->leaving(); }, "the customer leaving", 1));
  EXPECT_NE(game::xy(c->object()).x, stand.x);  // it had not arrived

  // Well past the time it would have arrived: nothing of the arrival happened.
  world.seconds(5);
  EXPECT_EQ(world.prefs().get(name), 1);
  EXPECT_EQ(world.prefs().get(keys::item1(name)), c->_UserChoiceItem[0]);
  EXPECT_EQ(world.prefs().get(keys::item2(name)),
            c->_HowMuchitemShown == 2 ? c->_UserChoiceItem[1] : keys::kNoSecondGood);
  EXPECT_FALSE(c->_EmojiBar->active_self());
  EXPECT_EQ(c->_Idea->transform().local_scale().x, 0);
  // Only the way out moved it: it never turned back to its place.
  EXPECT_FLOAT_EQ(c->transform().local_position().x, 600);
  EXPECT_EQ(world.log_count("Customer Move Out"), 1);

  ASSERT_TRUE(game::serve_market(child));
  EXPECT_EQ(world.log_count("call mext"), 2);
  ASSERT_TRUE(game::go_on(child, "NextBtn", "PayOutScene"));
  world.seconds(0.5);
  SceneObject* served = world.find(name);
  EXPECT_NE(served, nullptr) << name << " is not in the pay-out queue";
}

INSTANTIATE_TEST_SUITE_P(Seeds, ServedWhileWalkingIn, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace bw::test
