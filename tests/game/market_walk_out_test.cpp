// The shipped market: a served customer walks off the stall over its walk, in view for a
// while, rather than leaving in one frame; a finger still finds it.
#include <gtest/gtest.h>

#include "game/game_support.h"
#include "market/customer_handler.h"
#include "market/market_manager.h"
#include "platform/physics.h"
#include "platform/pointer.h"

namespace bw::test::game {
namespace {

TEST(MarketScene, AServedCustomerWalksOffTheStall) {
  TestWorld w(game_config());
  MarketManager::_ActiveLevel(w.engine()) = 1;  // one good each
  Child child(w);
  w.load("MarketScene");
  CustomerHandler* leaving = nullptr;
  ASSERT_TRUE(child.wait_until(
      [&] {
        std::vector<CustomerHandler*> customers;
        w.engine().find_components(customers);
        for (CustomerHandler* c : customers)
          if (c->leaving()) leaving = c;
        if (leaving) return true;
        for (CustomerHandler* c : customers)
          if (c->bubble_open()) {
            // Under its scaled parent it is still where a finger finds it.
            EXPECT_EQ(w.engine().service<Pointer>().collider_at(w.to_screen(xy(c->object()))),
                      c->object().get_component<Collider>());
            SceneObject* good = w.find("it-" + std::to_string(c->asked_good()));
            if (good) child.drag(xy(*good), xy(c->object()), 0.3);
            break;
          }
        return false;
      },
      "a customer served"));
  const float stood = xy(leaving->object()).x;
  w.seconds(1);
  const float x = xy(leaving->object()).x;
  EXPECT_GT(x, stood + 1) << "walking right";
  EXPECT_LT(x, 9) << "still in view a second later";
  w.seconds(4);
  EXPECT_GT(xy(leaving->object()).x, 9) << "gone off the stall by the end of the walk";
}

}  // namespace
}  // namespace bw::test::game
