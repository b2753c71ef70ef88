#include "market/customer_handler.h"

#include <gtest/gtest.h>

#include "common/keys.h"
#include "input/drag.h"
#include "market/market_manager.h"
#include "market_support.h"
#include "platform/physics.h"

namespace bw::test {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kTolerance = 2.5 * kFrame;
constexpr float kOpen = 0.7187757f;

const std::string& face(const CustomerHandler& c) {
  return c.Emoji->get_component<UIImage>()->sprite.name();
}

UIImage& shown_at(const CustomerHandler& c, int k) {
  return *c._ItemPos[k]->get_component<UIImage>();
}

bool waiting_to_open(const CustomerHandler& c) { return bubble_scale(c) == 0; }
bool open(const CustomerHandler& c) { return std::abs(bubble_scale(c) - kOpen) < 1e-5f; }

// Presses good n on the table and brings it onto the customer; returns the time of the
// hand-over (the customer logs the good's number) and lets go.
double bring(Market& m, int n, const CustomerHandler& c) {
  TestWorld& w = m.world;
  const int before = w.log_count(std::to_string(n));
  w.press(xy(w.get("it-" + std::to_string(n))));
  w.frames(1);
  w.move(xy(c.object()));
  const double at = when(w, [&] { return w.log_count(std::to_string(n)) > before; });
  w.release();
  return at;
}

TEST(CustomerHandler, TimelineOfATwoGoodVisit) {
  Market m(visit(1, 2), 11);
  TestWorld& w = m.world;
  CustomerHandler& c = m.first();
  const std::string name = c.name();
  SceneObject& place = *c._StandingPosition;

  const double chosen = when(w, [&] { return !c._UserChoiceItem.empty(); });
  EXPECT_GE(chosen, 0.5);
  EXPECT_LE(chosen, 1.0 + 2 * kFrame);
  ASSERT_EQ(c._UserChoiceItem.size(), 2u);
  const int first = c._UserChoiceItem[0], second = c._UserChoiceItem[1];

  // Walked in: keys reset, bar started, first good asked for.
  const double arrived = when(w, [&] { return w.prefs().has(name); });
  EXPECT_NEAR(arrived - chosen, 4, kTolerance);
  EXPECT_EQ(m.key(keys::item1(name), -1), 0);
  EXPECT_EQ(m.key(keys::item2(name)), keys::kNoSecondGood);
  EXPECT_NEAR(xy(c.object()).x, xy(place).x, 1e-4);
  EXPECT_NEAR(xy(c.object()).y, xy(place).y, 1e-4);
  EXPECT_TRUE(c._EmojiBar->active_self());
  EXPECT_EQ(w.sounds("Click1"), 1);
  EXPECT_EQ(bubble_good(c), first);
  EXPECT_TRUE(waiting_to_open(c));

  EXPECT_NEAR(when(w, [&] { return !waiting_to_open(c); }) - arrived, 0.2, kTolerance);
  EXPECT_NEAR(when(w, [&] { return open(c); }) - arrived, 0.7, kTolerance);
  EXPECT_NEAR(when(w, [&] { return face(c) == "face_bored"; }) - arrived, 2, kTolerance);
  EXPECT_NEAR(when(w, [&] { return face(c) == "face_angry"; }) - arrived, 5, kTolerance);
  UIImage& bar = *c._FillBar->get_component<UIImage>();
  EXPECT_NEAR(when(w, [&] { return bar.fill_amount() == 1; }) - arrived, 6, kTolerance);
  EXPECT_FLOAT_EQ(c.Emoji->transform().local_position().y, 75);

  // A full bar changes nothing: the customer waits on.
  w.seconds(3);
  EXPECT_FALSE(c.leaving());
  EXPECT_TRUE(open(c));

  const double given1 = bring(m, first, c);
  EXPECT_TRUE(w.logged("Item is Valid"));
  EXPECT_EQ(w.sounds("Click2"), 1);
  EXPECT_TRUE(shown_at(c, 1).enabled());
  EXPECT_EQ(shown_at(c, 1).sprite.name(), "good" + std::to_string(first));
  EXPECT_NEAR(when(w, [&] { return bubble_scale(c) == 0; }) - given1, 0.5, kTolerance);
  EXPECT_NEAR(when(w, [&] { return w.sounds("Click1") == 2; }) - given1, 0.5, kTolerance);
  EXPECT_EQ(bubble_good(c), second);
  EXPECT_NEAR(when(w, [&] { return !waiting_to_open(c); }) - given1, 0.7, kTolerance);
  EXPECT_NEAR(when(w, [&] { return c._ItemPos[1]->active_self(); }) - given1, 1, kTolerance);
  EXPECT_NEAR(when(w, [&] { return open(c); }) - given1, 1.2, kTolerance);

  w.seconds(0.5);  // the first good is back on the table, in case both are the same
  const double given2 = bring(m, second, c);
  EXPECT_EQ(w.sounds("Click2"), 2);
  const double left = when(w, [&] { return w.logged("Customer Move Out"); });
  EXPECT_NEAR(left - given2, 0.5, kTolerance);
  EXPECT_FALSE(c.object().get_component<BoxCollider>()->enabled());
  EXPECT_FALSE(c.object().child(2)->active_self());
  EXPECT_EQ(m.key(name), 1);
  EXPECT_EQ(m.key(keys::item1(name)), first);
  EXPECT_EQ(m.key(keys::item2(name)), second);
  EXPECT_TRUE(w.logged("Value: " + name + " : 1"));
  EXPECT_TRUE(w.logged("Item1: " + name + "Item1 : " + std::to_string(first)));
  EXPECT_TRUE(w.logged("Item2: " + name + "Item2 : " + std::to_string(second)));
  EXPECT_TRUE(c._ItemPos[2]->active_self() || shown_at(c, 2).enabled());
  EXPECT_FALSE(c._ItemPos[0]->active_self());
  EXPECT_FALSE(shown_at(c, 0).enabled());

  EXPECT_NEAR(when(w, [&] { return w.logged("call mext"); }) - left, 1, kTolerance);
  EXPECT_TRUE(m.manager()._NextBtn->active_self());
  EXPECT_NEAR(when(w, [&] { return c.transform().local_position().x == 600; }) - left, 4,
              kTolerance);
}

class CustomerKeys : public ::testing::TestWithParam<int> {};

// What a customer writes at its start, on walking in and on leaving; the customers that do not
// come keep what an earlier visit stored.
TEST_P(CustomerKeys, AreResetOnArrivalAndHoldTheGoodsOnLeaving) {
  const int wanted = GetParam();
  MarketVariant variant(visit(1, wanted));
  TestWorld world(variant.config(5));
  MarketManager::_ActiveLevel(world.engine()) = 1;
  for (int k = 1; k <= 9; ++k) {
    const std::string name = "Customer" + std::to_string(k);
    world.prefs().set(name, 1);
    world.prefs().set(keys::item1(name), 5);
    world.prefs().set(keys::item2(name), 7);
  }
  world.prefs().set(keys::kCustomer, 3);
  world.load("MarketScene");  // the variant
  CustomerHandler& c = *active_customers(world).at(0);
  const std::string name = c.name();
  auto key = [&](std::string_view k) { return world.prefs().get(k, -1); };

  when(world, [&] { return !c._UserChoiceItem.empty(); });
  EXPECT_EQ(key(std::string(keys::kCustomer)), 0);
  EXPECT_EQ(key(keys::customer_item_count(c._CustomerId)), 0);
  EXPECT_EQ(world.prefs().has(keys::customer_item_index(c._CustomerId, 1)), wanted == 2);
  EXPECT_FALSE(world.prefs().has(keys::customer_item_index(c._CustomerId, 2)));
  // Still walking in: the earlier visit's values stand.
  world.seconds(3.9);
  EXPECT_EQ(key(name), 1);
  EXPECT_EQ(key(keys::item1(name)), 5);
  EXPECT_EQ(key(keys::item2(name)), 7);

  world.seconds(0.9);
  EXPECT_EQ(key(name), 0);
  EXPECT_EQ(key(keys::item1(name)), 0);
  EXPECT_EQ(key(keys::item2(name)), keys::kNoSecondGood);

  for (int k = 0; k < wanted; ++k) {
    hand_over(world, c._UserChoiceItem[k], c);
    world.seconds(1.5);
  }
  world.seconds(1);
  ASSERT_TRUE(c.leaving());
  const int32_t second = wanted == 2 ? c._UserChoiceItem[1] : keys::kNoSecondGood;
  EXPECT_EQ(key(name), 1);
  EXPECT_EQ(key(keys::item1(name)), c._UserChoiceItem[0]);
  EXPECT_EQ(key(keys::item2(name)), second);
  EXPECT_TRUE(world.logged("Item2: " + name + "Item2 : " + std::to_string(second)));
  for (int k = 1; k <= 9; ++k) {
    const std::string other = "Customer" + std::to_string(k);
    if (other == name) continue;
    EXPECT_EQ(key(other), 1);
    EXPECT_EQ(key(keys::item1(other)), 5);
    EXPECT_EQ(key(keys::item2(other)), 7);
  }
}

INSTANTIATE_TEST_SUITE_P(Wanted, CustomerKeys, ::testing::Values(1, 2));

// Both goods given within the half second in which the bubble closes: one leave, one report,
// and the manager still waits for the other customer.
TEST(CustomerHandler, LeavesOnceWhenTwoGoodsComeWhileTheBubbleCloses) {
  Market m(visit(2, 2), 21);
  TestWorld& w = m.world;
  CustomerHandler& c = m.first();
  when(w, [&] { return open(c); });
  hand_over(w, c._UserChoiceItem[0], c);
  w.seconds(0.2);
  hand_over(w, c._UserChoiceItem[1], c);
  w.seconds(8);
  EXPECT_EQ(w.log_count("Item is Valid"), 2);
  EXPECT_EQ(w.log_count("Customer Move Out"), 1);
  EXPECT_EQ(w.log_count("Value: " + c.name() + " : 1"), 1);
  EXPECT_EQ(w.log_count("call mext"), 1);
  EXPECT_EQ(m.manager().count_for_next(), 1);
  EXPECT_FALSE(m.manager()._NextBtn->active_self());
  EXPECT_EQ(w.sounds("Click2"), 2);
}

// A good that comes before the customer has chosen, or after it has every good it wanted,
// is wrong, and the visit goes on as before.
TEST(CustomerHandler, AGoodBeforeTheChoiceIsWrong) {
  Market m(visit(1, 1), 3);
  TestWorld& w = m.world;
  CustomerHandler& c = m.first();
  w.frames(1);
  ASSERT_TRUE(c._UserChoiceItem.empty());
  hand_over(w, 4, c);
  EXPECT_TRUE(w.logged("4"));
  EXPECT_TRUE(w.logged("Wrong Item pick"));
  EXPECT_EQ(c.shown_idea_count(), 0);
  when(w, [&] { return open(c); });
  hand_over(w, c._UserChoiceItem[0], c);
  EXPECT_EQ(c.shown_idea_count(), 1);
}

TEST(CustomerHandler, AGoodAfterEveryWantedGoodIsWrong) {
  Market m(visit(1, 1), 4);
  TestWorld& w = m.world;
  CustomerHandler& c = m.first();
  when(w, [&] { return open(c); });
  const int wanted = c._UserChoiceItem[0];
  give(w, wanted, c);
  ASSERT_EQ(w.log_count("Item is Valid"), 1);
  // Still at the stall with its collider on while the bubble closes.
  const int other = wanted % 20 + 1;
  give(w, other, c);
  hand_over(w, wanted, c);
  EXPECT_EQ(w.log_count("Wrong Item pick"), 2);
  EXPECT_EQ(w.log_count("Item is Valid"), 1);
  EXPECT_EQ(c.shown_idea_count(), 1);
  w.seconds(3);
  EXPECT_EQ(w.log_count("Customer Move Out"), 1);
  EXPECT_EQ(w.log_count("call mext"), 1);
}

// The customer's own put-back: the good goes to where its Drag picked it up, without the Drag,
// its collider on.
TEST(CustomerHandler, ResetDragObjectPutsTheGoodBackWithoutItsDrag) {
  Market m(visit(1, 1), 6);
  TestWorld& w = m.world;
  w.frames(1);
  SceneObject& good = w.get("it-9");
  Drag& drag = *good.get_component<Drag>();
  drag._OldPos = {1, -1, 0};
  good.transform().set_position({4, 4, 0});
  BoxCollider& box = *good.get_component<BoxCollider>();
  box.set_enabled(false);
  m.first().ResetDragObject(good.ref());
  EXPECT_EQ(good.get_component<Drag>(), nullptr);
  EXPECT_EQ(xy(good).x, 1);
  EXPECT_EQ(xy(good).y, -1);
  EXPECT_TRUE(box.enabled());
}

}  // namespace
}  // namespace bw::test
